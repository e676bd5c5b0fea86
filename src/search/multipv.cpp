// multipv.cpp: the further lines of a MultiPV search and the root moves a
// search may choose from. A further line costs a full search of the root
// without the moves already taken, so MultiPV k costs about k times the
// nodes of one line at the deeper iterations; with MultiPV 1 nothing here
// runs and the search is the plain one.
#include "search/multipv.h"

#include <algorithm>
#include <cstring>

#include "board/attack.h"
#include "board/score.h"
#include "search/modern.h"
#include "search/searchpv.h"
#include "search/threads.h"

// functions

static bool listHolds(const Move* list, int count, Move m) {
    for (int i = 0; i < count; i++)
        if (list[i] == m) return true;
    return false;
}

void keepAllowedRootMoves(SearchWorker& w) {
    const SearchLimits& l = w.st.limits;
    if (!l.rootMoves || l.rootMoveCount <= 0) return;
    const int first = w.moves.start[0], end = w.moves.start[1];
    int kept = first;
    for (int i = first; i < end; i++)
        if (listHolds(l.rootMoves, l.rootMoveCount, w.moves.moves[i])) w.moves.moves[kept++] = w.moves.moves[i];
    // a list without a legal move of this position is no choice: all stay
    if (kept > first) w.moves.start[1] = kept;
}

int rootLineCount(const SearchWorker& w) {
    const int asked = std::clamp(w.st.limits.multiPv, 1, MAX_MULTI_PV);
    const int moves = w.moves.start[1] - w.moves.start[0];
    return asked < moves ? asked : moves;
}

void searchFurtherLines(SearchWorker& w, int depth) {
    SearchState& st = w.st;
    const int lines = rootLineCount(w);
    st.lineScores[0] = st.rootBestScore;
    std::memcpy(st.linePvs[0], st.rootPv, sizeof st.linePvs[0]);
    Move pv[PLY_ARRAY_SIZE];
    for (int k = 1; k < lines && !st.searchStopped; k++) {
        st.rootLine = k;
        st.lineScores[k] = -INFINITY_SCORE;
        st.linePvs[k][0] = 0;
        std::memset(pv, 0, sizeof pv);
        if (st.limits.search == SearchKind::modern) modernRoot(w, -INFINITY_SCORE, INFINITY_SCORE, depth, pv);
        else searchPv(w, -INFINITY_SCORE, INFINITY_SCORE, depth, inCheck(w.pos), pv, nullptr);
    }
    st.rootLine = 0;
}

void reportLines(SearchWorker& w, int depth) {
    const SearchState& st = w.st;
    if (!st.limits.reporter) return;
    const int lines = rootLineCount(w);
    int order[MAX_MULTI_PV];
    for (int k = 0; k < lines; k++) order[k] = k;
    // a later line may score above an earlier one when the search is unstable
    std::stable_sort(order, order + lines, [&](int a, int b) { return st.lineScores[a] > st.lineScores[b]; });
    for (int r = 0; r < lines; r++) {
        const int k = order[r];
        st.limits.reporter->thinking(ThinkingReport{depth, shownScore(st, st.lineScores[k]),
                                                    st.lastClockTime - st.searchStartTime, totalNodes(w),
                                                    st.linePvs[k], true, r + 1, totalTableHits(w)});
    }
}
