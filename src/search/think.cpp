// think.cpp: the think driver and the search state. Resets the state for the
// move, answers a forced move at once, offers the position to the book with a
// chance that falls as the game goes on, then deepens iteratively until time,
// a mate or the last depth ends the thinking, and learns the searched root.
#include "search/search.h"

#include <cstddef>
#include <cstring>
#include <ctime>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/score.h"
#include "board/tables.h"
#include "book/bookmove.h"
#include "book/postable.h"
#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/hash.h"
#include "search/ordering.h"
#include "search/searchpv.h"
#include "search/state.h"
#include "search/timectl.h"

// constants

const int BookPercent[BOOK_PHASES] = {90, 85, 80, 75, 60, 55, 50, 45, 40, 35, 30, 25};

// What think learns must stay inside what the learn file's reader accepts.
static_assert(MAX_ITERATION_DEPTH <= ENTRY_DEPTH_LIMIT, "learned depths must load again");
static_assert(INFINITY_SCORE <= ENTRY_SCORE_LIMIT, "learned scores must load again");

// variables

SearchState searchState;

// functions

SearchLimits playLimits(int64_t budget, int64_t extra) {
    return SearchLimits{budget, extra, MAX_ITERATION_DEPTH, true, true, true, false, false, 0, false};
}

// Reversible half-moves at the end of the game so far.
static int countRootReversible() {
    int count = 0;
    for (int i = pos.gameLength - 1; i >= 0 && !isIrreversible(pos.moveHistory[i]); i--) count++;
    return count;
}

// The move scores are written by every scoring before they are read, so the
// reset leaves them; the clock opens before the tables are cleared, which
// the budget pays for.
void resetSearchState(const SearchLimits& limits) {
    SearchState& st = searchState;
    // plain data all through; the limits' default member only makes the type look non-trivial
    std::memset(static_cast<void*>(&st), 0, offsetof(SearchState, moveScores));
    st.limits = limits;
    startClock(limits);
    st.latestScore = -INFINITY_SCORE;
    st.previousScore = -INFINITY_SCORE;
    hashClear();
}

// Static first order of the root moves, far below the band of best moves.
static void scoreRootStatically(int first, int end) {
    for (int i = first; i < end; i++) {
        makeMove(pos, moveStack.moves[i]);
        searchState.moveScores[i] = -evaluate(-INFINITY_SCORE, INFINITY_SCORE);
        unmakeMove(pos, moveStack.moves[i]);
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

// The first iteration is at depth 2, or at 1 when no deeper one is allowed:
// depth 1 is still a search (one ply and the captures after it), never the
// static order alone.
static int firstIterationDepth(int maxDepth) {
    return maxDepth < FIRST_ITERATION_DEPTH ? 1 : FIRST_ITERATION_DEPTH;
}

static void iterate() {
    SearchState& st = searchState;
    for (int depth = firstIterationDepth(st.limits.maxDepth); depth <= st.limits.maxDepth && depth <= MAX_ITERATION_DEPTH;
         depth++) {
        st.iterationCount++;
        st.iterationDepth = depth;
        st.rootMovesDone = 0;
        int v = searchPv(-INFINITY_SCORE, INFINITY_SCORE, depth, inCheck(pos), st.rootPv, nullptr);
        if (st.searchStopped) break;
        // UCI interfaces also show where each finished iteration stands
        if (st.limits.uci && st.limits.post)
            printThinking(depth, st.rootBestScore, st.lastClockTime - st.searchStartTime, st.nodeCount, st.rootPv);
        // next iteration: this line first, the one before it earns a small bonus
        std::memcpy(st.followPv, st.rootPv, sizeof st.followPv);
        std::memcpy(st.olderPv, st.prevPv, sizeof st.olderPv);
        std::memcpy(st.prevPv, st.rootPv, sizeof st.prevPv);
        if (!iterationMayContinue(v, depth)) break;
        for (auto& row : st.historyTable)
            for (int& h : row) h /= 2;
    }
}

int think(const SearchLimits& limits, ThinkResult* result) {
    SearchState& st = searchState;
    pos.ply = 0;
    resetSearchState(limits);
    if (NODE_CEILING && (!st.limits.maxNodes || st.limits.maxNodes > NODE_CEILING)) st.limits.maxNodes = NODE_CEILING;
    randomSeed(uint32_t(std::time(nullptr)));
    st.nullMoveEnabled = isNullMoveSafe();
    st.rootReversibleCount = countRootReversible();

    int ok = generateLegalMoves(pos, moveStack);
    const int first = moveStack.start[0], end = moveStack.start[1];
    if (!ok || first == end) return 0;
    st.rootMoveCount = end - first;
    if (end - first == 1) {
        // The move is forced, but the interface still shows what it leads
        // to: one iteration of depth 1 gives the line its score.
        if (limits.post) {
            st.limits.maxDepth = 1;
            iterate();
        }
        *result = {0, 0, moveStack.moves[first], false};
        return 1;
    }
    scoreRootStatically(first, end);
    randomSeed(uint32_t(std::time(nullptr)));
    if (limits.useBook) {
        Move m = bookMove(first, end);
        if (m) {
            *result = {0, 0, m, true};
            return 1;
        }
    }

    iterate();
    // the move that became best last; the best static one if none finished
    pickNextMove(first, end);
    *result = {st.rootBestScore, st.rootBestDepth, moveStack.moves[first], false};
    if (limits.learn) learnPosition(st.rootBestScore, st.rootBestDepth);
    return 1;
}
