// turn.cpp: the engine's turn in a WinBoard game: the repetition note, the
// reply and "go" with their move, resignation and mate lines; the hint, the
// judgement of a draw offer and the book listing.
#include "protocol/turn.h"

#include <cstdio>

#include "board/attack.h"
#include "board/movetext.h"
#include "board/notes.h"
#include "board/platform.h"
#include "board/position.h"
#include "board/score.h"
#include "book/bookmove.h"
#include "book/postable.h"
#include "engine/engine.h"
#include "protocol/input.h"
#include "search/state.h"
#include "search/timectl.h"

// constants

static constexpr int REPETITION_SCAN_LIMIT = 100; // reversible moves scanned before the note anyway

static const char* const SideNames[2] = {"white", "black"};

// functions

void checkRepetition() {
    int n = pos.gameLength;
    int side = pos.otherSide;   // the side that made move n - 1
    int matches = 0, steps = 0;
    for (int i = n - 1; i >= 1; --i, side ^= 1) {
        if (isIrreversible(pos.moveHistory[i])) return;
        // keyHistory[i - 1] is the position before move i
        if (side == pos.sideToMove && pos.keyHistory[i - 1] == pos.hashKey && ++matches == 2) break;
        if (++steps > REPETITION_SCAN_LIMIT) break;
    }
    if (matches == 2 || steps > REPETITION_SCAN_LIMIT) printNote("# ---> repetition found    \n");
}

// The game position after the engine's move is mate: the side to move is
// in check and has no legal move. A claim rests on the board alone, never
// on a score, which a learned entry can carry from another distance.
static bool gameIsMate() {
    if (!inCheck(pos)) return false;
    return generateLegalMoves(pos, moveStack) && moveStack.start[0] == moveStack.start[1];
}

// A mating move goes out as a plain move, and the mate is claimed with the
// protocol's result line; the engine's own note is a comment.
static void printMoveLine(const ThinkResult& r, int side) {
    char text[8];
    moveToText(r.bestMove, text);
    std::printf("move %s\n", text);
    if (!gameIsMate()) return;
    std::printf("%s\n", side == WHITE ? "1-0 {White mates}" : "0-1 {Black mates}");
    std::printf("# computer mated\n");
}

// The search stopped because the interface ended or changed the game (or
// SIGTERM came): its move is too late and is dropped.
static bool searchWasAborted() {
    return searchInterrupt.load() == INTERRUPT_ABORT || terminationRequested();
}

Move lineReplyTo(const ThinkResult& r) {
    const SearchState& st = lastSearch();
    return !r.fromBook && st.rootPv[0] == r.bestMove ? st.rootPv[1] : 0;
}

static void noteExpectedReply(Engine& engine, const ThinkResult& r) { engine.turn.expectedReply = lineReplyTo(r); }

// Thinks with the input reader watching; TURN_NONE, TURN_PLAYED (with *r
// filled) or TURN_STOPPED.
static int thinkForMove(Engine& engine, const SearchLimits& limits, ThinkResult* r) {
    beginThinking(false);
    waitWhilePaused();   // a paused engine starts thinking only once resumed
    int ok = engineThink(engine, limits, r);
    endThinking();
    if (searchWasAborted()) return TURN_STOPPED;
    if (!ok) return TURN_NONE;
    noteExpectedReply(engine, *r);
    return TURN_PLAYED;
}

// Notes the score of the move just played, when a search gave it one.
static void noteScore(TurnMemory& t, const ThinkResult& r) {
    t.scoreKnown = r.depth > 0 && !r.fromBook;
    t.scoredScore = r.score;
    t.scoredLength = pos.gameLength;
    t.scoredMove = r.bestMove;
}

void forgetEngineScore(Engine& engine) { engine.turn.scoreKnown = false; }

bool acceptsDraw(const Engine& engine) {
    const TurnMemory& t = engine.turn;
    if (!t.scoreKnown || t.scoredLength < 1 || pos.gameLength < t.scoredLength || pos.gameLength > t.scoredLength + 1)
        return false;
    // an undo and another move would leave the length but not the move
    if (engine.game.moves[t.scoredLength - 1] != t.scoredMove) return false;
    return t.scoredScore >= -DRAW_MARGIN && t.scoredScore <= DRAW_MARGIN;
}

// The move is in the game: its score, the resignation tracking, the lines.
static void playReply(Engine& engine, int side, const ThinkResult& r) {
    noteScore(engine.turn, r);
    int n = pos.gameLength;
    int stage = trackResignation(engine, n, side, r.score);
    if (stage == 1) std::printf("%s thinking about resigning\n", PROGRAM_NAME);
    if (stage == 2) {
        char line[160];
        std::snprintf(line, sizeof line, "%s resigns, score %d; cnt %d\n", SideNames[side & 1], r.score, n / 2);
        appendLogLine(engine.files, line);
        std::printf("%s resigns\n", PROGRAM_NAME);
        std::printf("resign\n");
    }
    printMoveLine(r, side);
}

int engineReply(Engine& engine, const SearchLimits& limits) {
    int side = pos.sideToMove;
    ThinkResult r;
    int outcome = thinkForMove(engine, limits, &r);
    if (outcome != TURN_PLAYED) return outcome;
    if (!gamePlayMove(engine.game, r.bestMove)) return TURN_NONE;
    playReply(engine, side, r);
    return TURN_PLAYED;
}

void playFoundReply(Engine& engine, int side, const ThinkResult& r) {
    noteExpectedReply(engine, r);
    if (gamePlayMove(engine.game, r.bestMove)) playReply(engine, side, r);
}

int engineGo(Engine& engine, const SearchLimits& limits) {
    int side = pos.sideToMove;
    ThinkResult r;
    int outcome = thinkForMove(engine, limits, &r);
    if (outcome != TURN_PLAYED) return outcome;
    if (!gamePlayMove(engine.game, r.bestMove)) return TURN_NONE;
    noteScore(engine.turn, r);
    printMoveLine(r, side);
    return TURN_PLAYED;
}

int engineAnalyze(Engine& engine, const SearchLimits& limits) {
    beginThinking(true);
    waitWhilePaused();
    ThinkResult r;
    engineThink(engine, limits, &r);
    endThinking();
    return lastSearch().searchStopped ? 0 : 1;
}

// 1 when m is a legal move of the current position.
static bool isLegalNow(Move m) {
    if (!m) return false;
    bool found = false;
    if (generateLegalMoves(pos, moveStack))
        for (int i = moveStack.start[0]; i < moveStack.start[1] && !found; i++) found = moveStack.moves[i] == m;
    return found;
}

// The book and learned entries of the root moves of the game position:
// their number, with entries and moves filled.
static int bookCandidatesNow(PositionEntry* entries[], Move moves[]) {
    if (!generateLegalMoves(pos, moveStack)) return 0;
    return collectBookCandidates(pos, moveStack, moveStack.start[0], moveStack.start[1] - 1, entries, moves);
}

Move engineHint(const Engine& engine) {
    PositionEntry* entries[BOOK_CANDIDATE_SLOTS];
    Move moves[BOOK_CANDIDATE_SLOTS];
    int n = bookCandidatesNow(entries, moves);
    // the book move least punished by the games, the first of equals; none
    // while the engine plays without its book
    Move hint = 0;
    int lowest = 0;
    for (int i = 0; i < n && engine.settings.ownBook; i++) {
        if (!entries[i]->isBook || (hint && entries[i]->learnCount >= lowest)) continue;
        hint = moves[i];
        lowest = entries[i]->learnCount;
    }
    if (!hint && isLegalNow(engine.turn.expectedReply)) hint = engine.turn.expectedReply;
    return hint;
}

// The learned score is stored for the side to move after the move; the
// line shows it for the side that makes the move. The chance is the book
// choice's, none while the engine plays without its book.
void printBookMoves(const Engine& engine) {
    PositionEntry* entries[BOOK_CANDIDATE_SLOTS];
    Move moves[BOOK_CANDIDATE_SLOTS];
    double chance[BOOK_CANDIDATE_SLOTS];
    int n = bookCandidatesNow(entries, moves);
    bookMoveChances(pos.gameLength, moveStack.start[1] - moveStack.start[0], entries, n, chance);
    char text[8];
    for (int i = 0; i < n; i++) {
        const PositionEntry* e = entries[i];
        std::printf(" %s", moveToText(moves[i], text));
        if (e->isBook) std::printf(" book");
        else std::printf(" learned score %d depth %d", -e->score, e->depth);
        std::printf(" count %d chance %.1f%%\n", e->learnCount, engine.settings.ownBook ? chance[i] : 0.0);
    }
    if (n == 0) std::printf(" no book or learned moves\n");
    std::printf("\n");
}
