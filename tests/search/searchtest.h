// searchtest.h: shared set-up of the search tests: a clean search state, an
// unlimited clock, finding a move by its squares, and an independent mate
// solver that checks the positions the tests rely on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/movetext.h"
#include "book/postable.h"
#include "board/fen.h"
#include "eval/weights.h"
#include "search/alphabeta.h"
#include "board/platform.h"
#include "search/hash.h"
#include "search/ordering.h"
#include "book/bookmove.h"
#include "search/search.h"
#include "search/state.h"
#include "search/searchpv.h"
#include "search/timectl.h"

// The searcher the tests drive, the one think runs on.
inline SearchWorker& worker = mainSearchWorker();

// Prints each thinking report as "depth score time nodes line", the shape
// parseThinking reads, and nothing for status requests.
struct PrintingReporter final : SearchReporter {
    void thinking(const ThinkingReport& r) override {
        std::printf("%d %d %lld %llu", r.depth, r.score, (long long)(r.elapsed / 10), (unsigned long long)r.nodes);
        char text[8];
        for (int k = 0; k < MAX_PLY && r.pv[k]; k++) std::printf(" %s", moveToText(r.pv[k], text));
        std::printf("\n");
    }
    void status(const StatusReport&) override {}
};
inline PrintingReporter printingReporter;

// One thinking line: depth, score and the first move of its line.
struct ThinkingLine {
    int depth;
    int score;
    std::string firstMove;
};

// The thinking lines of captured output, in order.
inline std::vector<ThinkingLine> parseThinking(const std::string& out) {
    std::vector<ThinkingLine> lines;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        std::string text = out.substr(at, end - at);
        at = end + 1;
        ThinkingLine l;
        char move[16] = "";
        long long elapsed = 0;
        unsigned speed = 0;
        if (std::sscanf(text.c_str(), "%d %d %lld %u %15s", &l.depth, &l.score, &elapsed, &speed, move) >= 4) {
            l.firstMove = move;
            lines.push_back(l);
        }
    }
    return lines;
}

// The table's answer for the current position, empty on a miss.
inline std::optional<TransEntry> probeTable() {
    TransEntry e;
    if (!hashProbe(worker.pos, &e)) return std::nullopt;
    return e;
}

// Limits of a quiet think to `depth`: a clock that never runs out, no book,
// no learning, no thinking lines.
inline SearchLimits quietLimits(int depth) {
    SearchLimits limits{INT64_MAX / 4, 0, depth, false, false, false, false, false, 0, false};
    limits.reporter = &printingReporter;
    return limits;
}

// Thinks quietly (to `depth`) with `limits`, and leaves an empty position
// table and the start position behind.
class QuietThinkTest : public testing::Test {
protected:
    explicit QuietThinkTest(int depth) : limits(quietLimits(depth)) {}
    void TearDown() override {
        worker.st.searchStopped = false;
        clearPositionTable();
        setStartPosition(worker.pos);
    }
    SearchLimits limits;
};

// Sets up fen and a fresh search state: empty tables, no killers or
// history, a clock that never runs out.
inline bool freshSearch(const char* fen) {
    if (!setupFen(worker.pos, fen)) return false;
    worker.pos.ply = 0;
    worker.moves.start[0] = 0;
    resetSearchState(worker, quietLimits(MAX_ITERATION_DEPTH));
    // the hand-made searches are the classic one's, with its table, whatever ran before
    useWeights(worker.eval, &DesignWeights);
    hashClear();
    return true;
}

// Pretends the current position lies `depth` plies below a search root:
// the line behind it is made of knight moves (no en passant, no null-move
// keys) whose positions match nothing, so the repetition walk finds nothing.
inline void pretendPly(int depth) {
    for (int p = 0; p < depth; p++) {
        worker.pos.moveHistory[worker.pos.gameLength + p] = makeMoveWord(KNIGHT, 1, 18);
        worker.pos.keyHistory[worker.pos.gameLength + p] = ~worker.pos.hashKey;
    }
    worker.pos.ply = depth;
    worker.moves.start[depth] = 0;
}

// The generated move from `from` to `to` (first match: queen for promotions).
inline Move findMove(const char* from, const char* to) {
    generateMoves(worker.pos, worker.moves);
    int f = squareFromText(from), t = squareFromText(to);
    for (int i = worker.moves.start[worker.pos.ply]; i < worker.moves.start[worker.pos.ply + 1]; i++)
        if (moveFrom(worker.moves.moves[i]) == f && moveTo(worker.moves.moves[i]) == t) return worker.moves.moves[i];
    return 0;
}

// Slot of m in the current ply's list, -1 if absent.
inline int slotOf(Move m) {
    for (int i = worker.moves.start[worker.pos.ply]; i < worker.moves.start[worker.pos.ply + 1]; i++)
        if (worker.moves.moves[i] == m) return i;
    return -1;
}

inline bool matedWithin(int n);

// The side to move mates within n moves, whatever the defence.
inline bool attackerMates(int n) {
    if (n == 0) return false;
    generateLegalMoves(worker.pos, worker.moves);
    for (int i = worker.moves.start[worker.pos.ply]; i < worker.moves.start[worker.pos.ply + 1]; i++) {
        Move m = worker.moves.moves[i];
        makeMove(worker.pos, m);
        bool mates = matedWithin(n - 1);
        unmakeMove(worker.pos, m);
        if (mates) return true;
    }
    return false;
}

// The side to move is mated now, or within n moves of the opponent.
inline bool matedWithin(int n) {
    generateLegalMoves(worker.pos, worker.moves);
    int first = worker.moves.start[worker.pos.ply], end = worker.moves.start[worker.pos.ply + 1];
    if (first == end) return inCheck(worker.pos);
    if (n == 0) return false;
    for (int i = first; i < end; i++) {
        Move m = worker.moves.moves[i];
        makeMove(worker.pos, m);
        bool mates = attackerMates(n);
        unmakeMove(worker.pos, m);
        if (!mates) return false;
    }
    return true;
}

// The side to move mates in exactly n moves.
inline bool matesInExactly(int n) { return attackerMates(n) && !attackerMates(n - 1); }
