// searchpv.cpp: the principal-variation search. The expected best move of a
// node gets the open window, every other move a null window first. The
// table never cuts here; it only offers a move to try first. At the root it
// keeps the iteration's bookkeeping and prints the thinking lines.
#include "search/searchpv.h"

#include <cstdio>
#include <cstring>

#include "board/movetext.h"
#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/hash.h"
#include "search/quiesce.h"
#include "search/timectl.h"

// functions

void updatePv(Move dst[], const Move src[], Move m) {
    dst[pos.ply] = m;
    int k = pos.ply + 1;
    for (; k < MAX_PLY && src[k] != 0; k++) dst[k] = src[k];
    dst[k] = 0;
}

int interfaceScore(int score) {
    if (score > MATE_THRESHOLD) return INTERFACE_MATE + (MATE_SCORE - score + 1) / 2;
    if (score < -MATE_THRESHOLD) return -INTERFACE_MATE - (MATE_SCORE + score) / 2;
    return score;
}

void formatThinking(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes,
                    const Move pv[]) {
    // the protocol's time field counts hundredths
    int used = std::snprintf(out, size, "%2d %4d %4lld %10llu ", depth, interfaceScore(score),
                             (long long)(elapsed / 10), (unsigned long long)nodes);
    for (int k = 0; k < PV_PRINT_MOVES && k < MAX_PLY && pv[k] != 0 && used >= 0 && size_t(used) < size; k++) {
        Move m = pv[k];
        used += std::snprintf(out + used, size - size_t(used), "%s%s%s ", SquareNames[moveFrom(m)],
                              SquareNames[moveTo(m)], (m & PROMOTION) ? PromotionLetters[movePiece(m)] : "");
    }
}

void formatUciInfo(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes, const Move pv[]) {
    int64_t ms = elapsed > 0 ? elapsed : 0;
    uint64_t nps = ms > 0 ? nodes * 1000 / uint64_t(ms) : 0;
    int used;
    if (isMateScore(score)) {
        int moves = score > 0 ? (MATE_SCORE - score + 1) / 2 : -((MATE_SCORE + score) / 2);
        used = std::snprintf(out, size, "info depth %d score mate %d", depth, moves);
    } else {
        used = std::snprintf(out, size, "info depth %d score cp %d", depth, score);
    }
    if (used >= 0 && size_t(used) < size)
        used += std::snprintf(out + used, size - size_t(used), " time %lld nodes %llu nps %llu pv", (long long)ms,
                              (unsigned long long)nodes, (unsigned long long)nps);
    char text[8];
    for (int k = 0; k < MAX_PLY && pv[k] != 0 && used >= 0 && size_t(used) < size; k++)
        used += std::snprintf(out + used, size - size_t(used), " %s", moveToText(pv[k], text));
}

void printThinking(int depth, int score, int64_t elapsed, uint64_t nodes, const Move pv[]) {
    char line[THINKING_LINE_SIZE];
    if (searchState.limits.uci) formatUciInfo(line, sizeof line, depth, score, elapsed, nodes, pv);
    else formatThinking(line, sizeof line, depth, score, elapsed, nodes, pv);
    std::printf("%s\n", line);
}

// A new best root move: the bookkeeping the time rules and the next
// iteration read, and the thinking line.
static void recordRootBest(int slot, int depth, int score, int legal, const Move pv[]) {
    SearchState& st = searchState;
    if (depth != st.rootBestDepth) st.previousScore = st.latestScore;
    st.latestScore = score;
    st.rootBestScore = score;
    st.rootBestDepth = depth;
    // the newest best move is tried first next time, before all earlier ones
    st.moveScores[slot] = ROOT_BEST_BAND + 100 * st.iterationCount + legal;
    if (st.limits.post) printThinking(depth, score, st.lastClockTime - st.searchStartTime, st.nodeCount, pv);
}

int searchPv(int alpha, int beta, int depth, bool inCheck, Move pvOut[], Move* bestOut) {
    SearchState& st = searchState;
    const int p = pos.ply;
    Move pvMove = st.followPv[p];
    if (pvMove) st.followPv[p] = 0;
    if (p > 0 && beta <= p - MATE_SCORE) return beta;
    Move ttMove = 0;
    if (countNodeStops()) return 0;
    if (depth <= 0) return quiesce(alpha, beta, inCheck);
    if (p > MAX_PLY) return evaluate(alpha, beta);
    if (p > 0) {
        if (drawnByHistory()) return 0;
        if (p > 4 && !st.limits.ignoreLearned) {
            int learned;
            if (learnedProbe(depth, alpha, beta, &learned)) return learned;
        }
        if (TransEntry e; hashProbe(&e) && depth <= e.depth) {
            if (e.bound == BOUND_EXACT || (e.bound == BOUND_LOWER && e.score >= beta)) ttMove = e.move;
        }
    }

    Move childPv[PLY_ARRAY_SIZE];
    // Internal deepening: the first ply below the root without a move from
    // the last iteration asks a shallower search for one (down to depth 2).
    if (pvMove == 0 && p == 1 && depth > 2) {
        childPv[1] = 0;
        searchPv(alpha, beta, depth - 1, inCheck, childPv, &ttMove);
        pvMove = ttMove;
    }

    int first, end;
    bool singleReply = false;
    if (p == 0) {
        // the think driver's list, reordered by the earlier iterations
        first = moveStack.start[0];
        end = moveStack.start[1];
    } else {
        int early;
        if (!prepareMoves(inCheck, pvMove ? pvMove : ttMove, &first, &end, &early)) return early;
        singleReply = inCheck && end - first == 1;
    }

    const int mover = pos.sideToMove;
    const SquareSet exposers = kingExposers(inCheck);
    int legal = 0;
    Move best = 0;
    for (int i = first; i < end; i++) {
        pickNextMove(i, end);
        Move m = moveStack.moves[i];
        if (!makeLegalMove(m, exposers)) continue;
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
            v = -searchPv(-beta, -alpha, newDepth, childInCheck, childPv, &scratch);
        } else {
            v = -search(-alpha - 1, -alpha, newDepth, childInCheck, false);
            if (v > alpha) {
                childPv[p + 1] = 0;
                v = -searchPv(-beta, -alpha, newDepth, childInCheck, childPv, &scratch);
            }
        }
        unmakeMove(pos, m);
        if (st.searchStopped) return 0;
        if (v <= alpha) continue;
        best = m;
        alpha = v;
        if (bestOut) *bestOut = m;
        rewardMove(m, v);
        if (v >= beta) break;
        if (p == 0) std::memset(pvOut, 0, PLY_ARRAY_SIZE * sizeof(Move));
        updatePv(pvOut, childPv, m);
        if (p == 0) recordRootBest(i, depth, v, legal, pvOut);
    }
    if (legal == 0) return inCheck ? p - MATE_SCORE : 0;
    if (p > 0) hashStore(depth, alpha, best == 0 ? BOUND_UPPER : alpha < beta ? BOUND_EXACT : BOUND_LOWER, best);
    return alpha;
}
