// think.cpp: the think driver and its searcher. Resets the state for the
// move, answers a forced move at once, then deepens iteratively until time,
// a mate or the last depth ends the thinking, and learns the searched root.
#include "search/search.h"

#include <cstddef>
#include <cstring>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/score.h"
#include "board/tables.h"
#include "book/postable.h"
#include "eval/evaluate.h"
#include "eval/weights.h"
#include "search/alphabeta.h"
#include "search/hash.h"
#include "search/modern.h"
#include "search/multipv.h"
#include "search/ordering.h"
#include "search/searchpv.h"
#include "search/skill.h"
#include "search/state.h"
#include "search/tablesearch.h"
#include "search/threads.h"
#include "search/timectl.h"

// constants

// What think learns must stay inside what the learn file's reader accepts.
static_assert(MAX_ITERATION_DEPTH <= ENTRY_DEPTH_LIMIT, "learned depths must load again");
static_assert(INFINITY_SCORE <= ENTRY_SCORE_LIMIT, "learned scores must load again");

// functions

SearchLimits playLimits(int64_t budget, int64_t extra) {
    return SearchLimits{budget, extra, MAX_ITERATION_DEPTH, true, true, true, false, false, 0, false};
}

// Reversible half-moves at the end of the game so far.
static int countRootReversible(const Position& pos) {
    int count = 0;
    for (int i = pos.gameLength - 1; i >= 0 && !isIrreversible(pos.moveHistory[i]); i--) count++;
    return count;
}

// The move scores are written by every scoring before they are read, so the
// reset leaves them.
void resetSearchState(SearchWorker& w, const SearchLimits& limits) {
    SearchState& st = w.st;
    // plain data all through; the limits' default member only makes the type look non-trivial
    std::memset(static_cast<void*>(&st), 0, offsetof(SearchState, moveScores));
    st.limits = limits;
    startClock(w, limits);
    st.latestScore = -INFINITY_SCORE;
    st.previousScore = -INFINITY_SCORE;
}

// Static first order of the root moves, far below the band of best moves.
static void scoreRootStatically(SearchWorker& w, int first, int end) {
    Position& pos = w.pos;
    for (int i = first; i < end; i++) {
        makeMove(pos, w.moves.moves[i]);
        w.st.moveScores[i] = -evaluate(pos, w.eval, -INFINITY_SCORE, INFINITY_SCORE);
        unmakeMove(pos, w.moves.moves[i]);
    }
}

// The first iteration is at depth 2, or at 1 when no deeper one is allowed:
// depth 1 is still a search (one ply and the captures after it), never the
// static order alone.
static int firstIterationDepth(int maxDepth) {
    return maxDepth < FIRST_ITERATION_DEPTH ? 1 : FIRST_ITERATION_DEPTH;
}

// Helpers of odd index run one iteration ahead of the others, so that the
// searchers spread over two depths and fill the table for each other.
static void iterate(SearchWorker& w) {
    Position& pos = w.pos;
    SearchState& st = w.st;
    const int start = firstIterationDepth(st.limits.maxDepth) + (w.index & 1);
    for (int depth = start; depth <= st.limits.maxDepth && depth <= MAX_ITERATION_DEPTH; depth++) {
        st.iterationCount++;
        st.iterationDepth = depth;
        st.rootMovesDone = 0;
        int v = st.limits.search == SearchKind::modern
                    ? modernIteration(w, depth)
                    : searchPv(w, -INFINITY_SCORE, INFINITY_SCORE, depth, inCheck(pos), st.rootPv, nullptr);
        if (st.searchStopped) break;
        if (st.limits.multiPv > 1) {
            searchFurtherLines(w, depth);
            if (st.searchStopped) break;
            if (st.limits.post) reportLines(w, depth);
        } else if (st.limits.everyIteration && st.limits.post) {
            // some interfaces also show where each finished iteration stands
            reportThinking(w, depth, st.rootBestScore, st.rootPv, true);
        }
        // next iteration: this line first, the one before it earns a small bonus
        std::memcpy(st.followPv, st.rootPv, sizeof st.followPv);
        std::memcpy(st.olderPv, st.prevPv, sizeof st.olderPv);
        std::memcpy(st.prevPv, st.rootPv, sizeof st.prevPv);
        if (!iterationMayContinue(w, v, depth)) break;
        if (st.limits.search == SearchKind::modern) continue;
        for (auto& row : st.historyTable)
            for (int& h : row) h /= 2;
    }
}

// Sets w up for a search of root under limits: a copy of its own, a fresh
// state, and the root's legal moves (those the limits allow); false when
// there are none.
static bool openRoot(SearchWorker& w, const Position& root, const SearchLimits& limits) {
    w.pos = root;
    w.pos.ply = 0;
    resetSearchState(w, limits);
    // the modern search scores with its own table; the weakened levels search the classic way
    bool modernTable = limits.search == SearchKind::modern && limits.skill >= FULL_SKILL;
    useWeights(w.eval, modernTable ? ModernWeights : &DesignWeights);
    if (limits.search == SearchKind::modern) resetModern(w);
    w.st.nullMoveEnabled = isNullMoveSafe(w.pos, w.eval);
    w.st.rootReversibleCount = countRootReversible(w.pos);
    if (!generateLegalMoves(w.pos, w.moves)) return false;
    keepAllowedRootMoves(w);
    w.st.rootMoveCount = w.moves.start[1] - w.moves.start[0];
    return w.st.rootMoveCount > 0;
}

// At a root the endgame tables hold, only the moves that keep their result
// are searched: by this searcher, and by the helpers through the limits'
// root moves. Its thinking lines and result then show the tables' score.
static void keepTableMoves(SearchWorker& w) {
    SearchState& st = w.st;
    const int first = w.moves.start[0];
    int n = w.moves.start[1] - first, score;
    if (!keepTableRootMoves(st.limits.tablebases, w.pos, &w.moves.moves[first], &n, &score) || n == 0) return;
    w.moves.start[1] = first + n;
    st.rootMoveCount = n;
    st.tableRoot = true;
    st.tableRootScore = score;
    std::memcpy(st.tableRootMoves, &w.moves.moves[first], size_t(n) * sizeof(Move));
    st.limits.rootMoves = st.tableRootMoves;
    st.limits.rootMoveCount = n;
}

// The root a helper searches: its own copy of the root, the limits without
// clock, report or learning, its own static order, and the iterations until
// the main searcher raises the stop.
void helperSearch(SearchWorker& w, const Position& root, const SearchLimits& limits) {
    SearchLimits helper = limits;
    helper.post = helper.learn = false;
    helper.reporter = nullptr;
    helper.budget = helper.hardLimit = NO_HARD_LIMIT;
    helper.maxNodes = 0;
    helper.ponder = false;
    helper.multiPv = 1;   // the helpers fill the table for the best line
    if (!openRoot(w, root, helper)) return;
    w.st.pollMask = HELPER_POLL_INTERVAL - 1;
    scoreRootStatically(w, w.moves.start[0], w.moves.start[1]);
    iterate(w);
}

int think(const Position& root, const SearchLimits& limits, ThinkResult* result) {
    SearchWorker& w = mainSearchWorker();
    Position& pos = w.pos;
    SearchState& st = w.st;
    bool movesToSearch = openRoot(w, root, limits);
    // the clock is open: the budget pays for the clear
    hashClear();
    clearHelperCounts();
    if (!movesToSearch) return 0;
    if (NODE_CEILING && (!st.limits.maxNodes || st.limits.maxNodes > NODE_CEILING)) st.limits.maxNodes = NODE_CEILING;
    if (st.limits.tablebases.tables) keepTableMoves(w);
    const int first = w.moves.start[0], end = w.moves.start[1];
    if (end - first == 1) {
        // The move is forced, but the interface still shows what it leads
        // to: one iteration of depth 1 gives the line its score.
        if (limits.post) {
            st.limits.maxDepth = 1;
            iterate(w);
        }
        *result = {st.tableRoot ? st.tableRootScore : 0, 0, w.moves.moves[first], false, st.tableRoot};
        return 1;
    }
    scoreRootStatically(w, first, end);
    if (limits.skill < FULL_SKILL) {
        skillThink(w, first, end, result);
        return 1;
    }

    startHelpers(root, st.limits);
    iterate(w);
    stopHelpers();
    // the move that became best last; the best static one if none finished
    pickNextMove(w, first, end);
    *result = {shownScore(st, st.rootBestScore), st.rootBestDepth, w.moves.moves[first], false, st.tableRoot};
    // the tables' verdict is no searched score to learn
    if (limits.learn && !st.tableRoot) learnPosition(pos, st.rootBestScore, st.rootBestDepth);
    return 1;
}
