// think.cpp: the think driver. Resets the per-move search state, answers a
// forced move at once, offers the position to the book with a chance that
// falls as the game goes on, then deepens iteratively until time, a mate or
// the last depth ends the thinking, and learns the searched root.
#include "search/search.h"

#include <cstring>
#include <ctime>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/tables.h"
#include "book/bookmove.h"
#include "book/postable.h"
#include "eval/evaltables.h"
#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/clock.h"
#include "search/hash.h"
#include "search/ordering.h"
#include "search/searchpv.h"
#include "search/timectl.h"

// constants

const int BookPercent[BOOK_PHASES] = {90, 85, 80, 75, 60, 55, 50, 45, 40, 35, 30, 25};

// variables

ThinkSettings thinkSettings = {MAX_ITERATION_DEPTH, true, true};
Move prevPv[PLY_ARRAY_SIZE];
static Move redoMoves[MAX_GAME_MOVES];  // taken-back game moves, kept from the search line


// functions

// Reversible half-moves at the end of the game so far.
static int countRootReversible() {
    int count = 0;
    for (int i = pos.gameLength - 1; i >= 0 && !isIrreversible(pos.moveHistory[i]); i--) count++;
    return count;
}

void resetSearchState() {
    rootBestScore = 0;
    rootBestDepth = 0;
    latestScore = -INFINITY_SCORE;
    previousScore = -INFINITY_SCORE;
    iterationCount = 0;
    inNullMove = false;
    reducedNode = false;
    hashClear();
    std::memset(historyTable, 0, sizeof historyTable);
    std::memset(followPv, 0, sizeof followPv);
    std::memset(killer1, 0, sizeof killer1);
    std::memset(killer2, 0, sizeof killer2);
    std::memset(rootPv, 0, sizeof rootPv);
    std::memset(olderPv, 0, sizeof olderPv);
    std::memset(prevPv, 0, sizeof prevPv);
}

// Static first order of the root moves, far below the band of best moves.
static void scoreRootStatically(int first, int end) {
    for (int i = first; i < end; i++) {
        makeMove(moveList[i]);
        moveScores[i] = -evaluate(-INFINITY_SCORE, INFINITY_SCORE);
        unmakeMove(moveList[i]);
    }
}

// Full moves played pick the threshold; from the twelfth on it stays put.
int bookIsAsked(int gameLength, int r) {
    int phase = gameLength / 2;
    if (phase > BOOK_PHASES - 1) phase = BOOK_PHASES - 1;
    return r <= BookPercent[phase] - 10;
}

// The book is asked with a chance that falls with each full move played.
static Move bookMove(int first, int end) {
    int r = randomNext() % 100;
    if (!bookIsAsked(pos.gameLength, r)) return 0;
    return chooseBookMove(first, end - 1);
}

// The search line is written behind the game moves, where taken-back moves
// wait for a redo; they are kept aside while the search runs.
static int saveRedoMoves() {
    int n = pos.recordedLength - pos.gameLength;
    if (n <= 0 || pos.recordedLength > MAX_GAME_MOVES) return 0;
    std::memcpy(redoMoves, pos.moveHistory + pos.gameLength, size_t(n) * sizeof(Move));
    return n;
}

static void restoreRedoMoves(int n) {
    if (n > 0) std::memcpy(pos.moveHistory + pos.gameLength, redoMoves, size_t(n) * sizeof(Move));
}

static void iterate() {
    for (int depth = FIRST_ITERATION_DEPTH; depth <= thinkSettings.maxDepth && depth <= MAX_ITERATION_DEPTH;
         depth++) {
        iterationCount++;
        int v = searchPv(-INFINITY_SCORE, INFINITY_SCORE, depth, inCheck(), rootPv, nullptr);
        if (searchStopped) break;
        // next iteration: this line first, the one before it earns a small bonus
        std::memcpy(followPv, rootPv, sizeof followPv);
        std::memcpy(olderPv, prevPv, sizeof olderPv);
        std::memcpy(prevPv, rootPv, sizeof prevPv);
        if (!iterationMayContinue(v, depth)) break;
        for (auto& row : historyTable)
            for (int& h : row) h /= 2;
    }
}

int think(ThinkResult* result) {
    // The extension of the budget belongs to this move only: the next move
    // starts again from what the interface set.
    const int64_t budget = timeBudget;
    ply = 0;
    startClock();
    resetSearchState();
    randomSeed(uint32_t(std::time(nullptr)));
    initEvalTables();
    nullMoveEnabled = isNullMoveSafe();
    rootReversibleCount = countRootReversible();

    // every make below writes behind the game moves
    const int redo = saveRedoMoves();
    int ok = generateLegalMoves();
    restoreRedoMoves(redo);
    const int first = moveListStart[0], end = moveListStart[1];
    if (!ok || first == end) return 0;
    if (end - first == 1) {
        *result = {0, 0, moveList[first]};
        return 1;
    }
    scoreRootStatically(first, end);
    restoreRedoMoves(redo);
    randomSeed(uint32_t(std::time(nullptr)));
    if (thinkSettings.useBook) {
        Move m = bookMove(first, end);
        restoreRedoMoves(redo);
        if (m) {
            *result = {0, 0, m};
            return 1;
        }
    }

    iterate();
    restoreRedoMoves(redo);
    timeBudget = budget;
    // the move that became best last; the best static one if none finished
    pickNextMove(first, end);
    *result = {rootBestScore, rootBestDepth, moveList[first]};
    if (thinkSettings.learn) learnPosition(rootBestScore, rootBestDepth);
    return 1;
}
