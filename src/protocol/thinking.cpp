// thinking.cpp: the thinking lines of both protocols from the search's
// reports, and the status line.
#include "protocol/thinking.h"

#include <cstdio>

#include "board/movetext.h"
#include "board/score.h"
#include "board/tables.h"
#include "search/state.h"
#include "search/timectl.h"

// functions

void WinboardReporter::thinking(const ThinkingReport& r) {
    char line[THINKING_LINE_SIZE];
    formatThinking(line, sizeof line, r.depth, r.score, r.elapsed, r.nodes, r.pv);
    std::printf("%s\n", line);
}

void WinboardReporter::status(const StatusReport& r) { printStatus(r); }

// Unlike the WinBoard form, this one also passes on the MultiPV rank and the table hits.
void UciReporter::thinking(const ThinkingReport& r) {
    char line[THINKING_LINE_SIZE];
    formatUciInfo(line, sizeof line, r.depth, r.score, r.elapsed, r.nodes, r.pv, r.line, r.tbHits);
    std::printf("%s\n", line);
}

// The ponder search starts from the position after the pondered move, so its own line begins with
// the engine's answer. The hit signal is read once per line, so a hit that arrives midway cannot
// mix the two layouts.
void WinboardPonderReporter::thinking(const ThinkingReport& r) {
    Move pv[PLY_ARRAY_SIZE];
    // after the hit the move is on the board: the line starts after it
    const int first = ponderHitCame() ? 0 : 1;
    // After a hit, first is 0 and the copy, or the closing 0, overwrites this entry.
    pv[0] = pondered;
    int k = 0;
    // Stopping at PLY_ARRAY_SIZE - 1 keeps the last entry free for the closing 0, even when the
    // line is shifted by one.
    for (; k + first < PLY_ARRAY_SIZE - 1 && r.pv[k] != 0; k++) pv[k + first] = r.pv[k];
    pv[k + first] = 0;
    char line[THINKING_LINE_SIZE];
    formatThinking(line, sizeof line, r.depth, r.score, r.elapsed, r.nodes, pv);
    std::printf("%s\n", line);
}

// A table win p plies away shows as INTERFACE_TABLE_WIN - p centipawns.
static int tableCentipawns(int score) {
    // With TABLE_WIN_SCORE - 12 the distance is 12 and the result 49988; the matching loss gives
    // -49988.
    if (score > 0) return INTERFACE_TABLE_WIN - (TABLE_WIN_SCORE - score);
    return -INTERFACE_TABLE_WIN + (TABLE_WIN_SCORE + score);
}

int interfaceScore(int score) {
    // Plies become full moves, rounded up for the winner, who also makes the last ply: 3 plies
    // give 100002. Being mated in 4 plies gives -100002.
    if (score > MATE_THRESHOLD) return INTERFACE_MATE + (MATE_SCORE - score + 1) / 2;
    if (score < -MATE_THRESHOLD) return -INTERFACE_MATE - (MATE_SCORE + score) / 2;
    if (isTableScore(score)) return tableCentipawns(score);
    return score;
}

void formatThinking(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes,
                    const Move pv[]) {
    // the protocol's time field counts hundredths
    int used = std::snprintf(out, size, "%2d %4d %4lld %10llu ", depth, interfaceScore(score),
                             (long long)(elapsed / 10), (unsigned long long)nodes);
    // snprintf returns the length it wanted, so used can pass size once the text is cut. Testing
    // used < size first keeps size - used from wrapping round to a huge value.
    for (int k = 0; k < PV_PRINT_MOVES && k < MAX_PLY && pv[k] != 0 && used >= 0 && size_t(used) < size; k++) {
        Move m = pv[k];
        used += std::snprintf(out + used, size - size_t(used), "%s%s%s ", SquareNames[moveFrom(m)],
                              SquareNames[moveTo(m)], (m & PROMOTION) ? PromotionLetters[movePiece(m)] : "");
    }
}

void formatUciInfo(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes, const Move pv[],
                   int line, int64_t tbHits) {
    int64_t ms = elapsed > 0 ? elapsed : 0;
    // A search under one millisecond reports 0 rather than dividing by zero; 50000 nodes in 250 ms
    // give 200000.
    uint64_t nps = ms > 0 ? nodes * 1000 / uint64_t(ms) : 0;
    char rank[24] = "";
    if (line > 0) std::snprintf(rank, sizeof rank, " multipv %d", line);
    int used;
    if (isMateScore(score)) {
        // UCI wants moves with a sign: a win in 3 plies is 2, a loss in 4 plies is -2.
        int moves = score > 0 ? (MATE_SCORE - score + 1) / 2 : -((MATE_SCORE + score) / 2);
        used = std::snprintf(out, size, "info depth %d%s score mate %d", depth, rank, moves);
    } else {
        used = std::snprintf(out, size, "info depth %d%s score cp %d", depth, rank, interfaceScore(score));
    }
    if (used >= 0 && size_t(used) < size)
        used += std::snprintf(out + used, size - size_t(used), " time %lld nodes %llu nps %llu", (long long)ms,
                              (unsigned long long)nodes, (unsigned long long)nps);
    if (tbHits >= 0 && used >= 0 && size_t(used) < size)
        used += std::snprintf(out + used, size - size_t(used), " tbhits %lld", (long long)tbHits);
    if (used >= 0 && size_t(used) < size) used += std::snprintf(out + used, size - size_t(used), " pv");
    char text[8];
    // No PV_PRINT_MOVES limit here: the line runs until its closing 0, MAX_PLY or a full buffer.
    for (int k = 0; k < MAX_PLY && pv[k] != 0 && used >= 0 && size_t(used) < size; k++)
        used += std::snprintf(out + used, size - size_t(used), " %s", moveToText(pv[k], text));
}

void printStatus(const StatusReport& r) {
    char text[8] = "";
    if (r.current) moveToText(r.current, text);
    // the protocol counts this time in hundredths; with tables in use their
    // hits follow the move (an interface reads the fields it knows)
    char hits[40] = "";
    // Without a current move the hits are left out, as they would stand in the move's place.
    if (r.tbHits >= 0 && r.current) std::snprintf(hits, sizeof hits, " tbhits %lld", (long long)r.tbHits);
    std::printf("stat01: %lld %llu %d %d %d %s%s\n", (long long)(r.elapsed / 10), (unsigned long long)r.nodes,
                r.depth, r.movesLeft, r.movesTotal, text, hits);
}

// Uses the last clock value the search stored instead of reading the clock anew, so idle time
// since then is not counted.
void printLastStatus() {
    const SearchWorker& w = mainSearchWorker();
    printStatus(statusOf(w, w.st.lastClockTime));
}
