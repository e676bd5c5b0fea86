// searchpv.cpp: the principal-variation search. The expected best move of a
// node gets the open window, every other move a null window first. The
// table never cuts here; it only offers a move to try first. At the root it
// keeps the iteration's bookkeeping and reports the thinking lines.
#include "search/searchpv.h"

#include <cstring>

#include "board/score.h"
#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/hash.h"
#include "search/quiesce.h"
#include "search/threads.h"
#include "search/timectl.h"

// functions

void updatePv(int ply, Move dst[], const Move src[], Move m) {
    dst[ply] = m;
    int k = ply + 1;
    for (; k < MAX_PLY && src[k] != 0; k++) dst[k] = src[k];
    dst[k] = 0;
}

int shownScore(const SearchState& st, int score) {
    return st.tableRoot && !isMateScore(score) ? st.tableRootScore : score;
}

void reportThinking(SearchWorker& w, int depth, int score, const Move pv[], bool iterationDone) {
    const SearchState& st = w.st;
    if (!st.limits.reporter) return;
    // with several lines, the iteration's own search finds the first
    const int line = st.limits.multiPv > 1 ? 1 : 0;
    st.limits.reporter->thinking(ThinkingReport{depth, shownScore(st, score), st.lastClockTime - st.searchStartTime,
                                                totalNodes(w), pv, iterationDone, line, totalTableHits(w)});
}

bool earlierLineTakes(const SearchState& st, Move m) {
    for (int k = 0; k < st.rootLine; k++)
        if (st.linePvs[k][0] == m) return true;
    return false;
}

// A new best root move of a further MultiPV line: its slot of the lines.
static void recordLine(SearchWorker& w, int score, const Move pv[]) {
    SearchState& st = w.st;
    st.lineScores[st.rootLine] = score;
    std::memcpy(st.linePvs[st.rootLine], pv, sizeof st.linePvs[0]);
}

void recordRootBest(SearchWorker& w, int slot, int depth, int score, int legal, const Move pv[]) {
    SearchState& st = w.st;
    // a further MultiPV line leaves the move order and the time rules alone
    if (st.rootLine > 0) {
        recordLine(w, score, pv);
        return;
    }
    if (depth != st.rootBestDepth) st.previousScore = st.latestScore;
    st.latestScore = score;
    st.rootBestScore = score;
    st.rootBestDepth = depth;
    // the newest best move is tried first next time, before all earlier ones
    st.moveScores[slot] = ROOT_BEST_BAND + 100 * st.iterationCount + legal;
    if (st.limits.post) reportThinking(w, depth, score, pv, false);
}

int searchPv(SearchWorker& w, int alpha, int beta, int depth, bool inCheck, Move pvOut[], Move* bestOut) {
    Position& pos = w.pos;
    SearchState& st = w.st;
    const int p = pos.ply;
    Move pvMove, ttMove = 0;
    if (int early; nodeEndsEarly(w, alpha, beta, depth, inCheck, &pvMove, &early)) return early;
    // the table never cuts here; it only offers a move to try first
    if (TransEntry e; p > 0 && hashProbe(pos, &e) && depth <= e.depth) {
        if (e.bound == BOUND_EXACT || (e.bound == BOUND_LOWER && e.score >= beta)) ttMove = e.move;
    }
    if (int tb; p > 0 && tableCutsNode(w, alpha, beta, depth, &tb)) return tb;

    Move childPv[PLY_ARRAY_SIZE];
    // Internal deepening: the first ply below the root without a move from
    // the last iteration asks a shallower search for one (down to depth 2).
    if (pvMove == 0 && p == 1 && depth > 2) {
        childPv[1] = 0;
        searchPv(w, alpha, beta, depth - 1, inCheck, childPv, &ttMove);
        pvMove = ttMove;
    }

    int first, end;
    bool singleReply = false;
    if (p == 0) {
        // the think driver's list, reordered by the earlier iterations
        first = w.moves.start[0];
        end = w.moves.start[1];
    } else {
        int early;
        if (!prepareMoves(w, inCheck, pvMove ? pvMove : ttMove, &first, &end, &early)) return early;
        singleReply = inCheck && end - first == 1;
    }

    const int mover = pos.sideToMove;
    const SquareSet exposers = kingExposers(pos, inCheck);
    int legal = 0;
    Move best = 0;
    for (int i = first; i < end; i++) {
        pickNextMove(w, i, end);
        Move m = w.moves.moves[i];
        if (p == 0 && st.rootLine > 0 && earlierLineTakes(st, m)) continue;
        if (!makeLegalMove(pos, m, exposers)) continue;
        legal++;
        if (p == 0) {
            st.rootMovesDone = legal;
            st.currentRootMove = m;
        }
        bool childInCheck = ::inCheck(pos);
        int ext = (childInCheck || pawnToSeventh(m, mover) || singleReply) ? 1 : 0;
        int newDepth = depth - 1 + ext;
        Move scratch = 0;  // the child's best move, not read
        int v;
        childPv[p + 1] = 0;
        if (m == pvMove || newDepth <= 0) {
            v = -searchPv(w, -beta, -alpha, newDepth, childInCheck, childPv, &scratch);
        } else {
            v = -search(w, -alpha - 1, -alpha, newDepth, childInCheck, false);
            if (v > alpha) {
                childPv[p + 1] = 0;
                v = -searchPv(w, -beta, -alpha, newDepth, childInCheck, childPv, &scratch);
            }
        }
        unmakeMove(pos, m);
        if (st.searchStopped) return 0;
        if (v <= alpha) continue;
        best = m;
        alpha = v;
        if (bestOut) *bestOut = m;
        rewardMove(w, m, v);
        if (v >= beta) break;
        if (p == 0) std::memset(pvOut, 0, PLY_ARRAY_SIZE * sizeof(Move));
        updatePv(pos.ply, pvOut, childPv, m);
        if (p == 0) recordRootBest(w, i, depth, v, legal, pvOut);
    }
    if (legal == 0) return inCheck ? p - MATE_SCORE : 0;
    if (p > 0) hashStore(pos, depth, alpha, best == 0 ? BOUND_UPPER : alpha < beta ? BOUND_EXACT : BOUND_LOWER, best);
    return alpha;
}
