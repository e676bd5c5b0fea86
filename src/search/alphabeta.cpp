// alphabeta.cpp: the null-window search below the principal variation:
// draw detection over the game and the search line, learned and table
// cut-offs, null move with mate-threat detection, extensions capped at one
// ply, late-move reduction, and the killer and history bookkeeping.
#include "search/alphabeta.h"

#include "eval/evaluate.h"
#include "search/hash.h"
#include "search/quiesce.h"
#include "search/timectl.h"

// functions

int drawnByHistory(SearchWorker& w) {
    Position& pos = w.pos;
    const HashKey key = pos.hashKey;
    const int side = pos.sideToMove;
    int marker = pos.otherSide;  // side to move in the position before move i
    int matches = 0, walked = 0;
    for (int i = pos.gameLength + pos.ply - 1; i > 0; i--, marker ^= 1) {
        if (isIrreversible(pos.moveHistory[i])) break;
        if (marker == side && pos.keyHistory[i - 1] == key) {
            // once on the search line is enough; the game itself must show it twice
            if (i >= pos.gameLength) return 1;
            if (++matches == 2) return 1;
        }
        walked++;
        if (walked > DRAW_HALF_MOVES) return 1;
        if (i == pos.gameLength && w.st.rootReversibleCount + walked > DRAW_HALF_MOVES) return 1;
    }
    return 0;
}

void rewardMove(SearchWorker& w, Move m, int score) {
    Position& pos = w.pos;
    SearchState& st = w.st;
    // a recapture on the square just taken is no killer elsewhere
    if (moveTo(m) != moveTo(lastMoveMade(pos)) && m != st.killer1[pos.ply]) {
        st.killer2[pos.ply] = st.killer1[pos.ply];
        st.killer1[pos.ply] = m;
    }
    int& h = st.historyTable[pos.listIndex[moveFrom(m)]][moveTo(m)];
    h += score > MATE_THRESHOLD ? 5 : 1;
    if (h > HISTORY_LIMIT) h = HISTORY_LIMIT;
}

int search(SearchWorker& w, int alpha, int beta, int depth, bool inCheck, bool noNull) {
    Position& pos = w.pos;
    SearchState& st = w.st;
    const int p = pos.ply;
    Move pvMove;
    if (int early; nodeEndsEarly(w, alpha, beta, depth, inCheck, &pvMove, &early)) return early;
    if (TransEntry e; hashProbe(pos, &e) && depth <= e.depth) {
        if ((e.bound == BOUND_UPPER && e.score <= alpha) || e.bound == BOUND_EXACT
            || (e.bound == BOUND_LOWER && e.score >= beta))
            return e.score;
    }
    if (int tb; tableCutsNode(w, alpha, beta, depth, &tb)) return tb;

    // Null move, only below a reduced move: if passing still holds beta the
    // node is cut; if passing gets us mated, every move is searched deeper.
    bool threat = false;
    if (st.reducedNode && !noNull && st.nullMoveEnabled && !inCheck && p > 2 && evaluate(pos, w.eval, alpha, beta) >= beta) {
        if (depth <= 2 && !st.inNullMove) return beta;
        bool savedNull = st.inNullMove;
        st.inNullMove = true;
        w.moves.start[p + 1] = w.moves.start[p];  // the reply's moves go where this node's will
        makeMove(pos, 0);
        int v = -search(w, -beta, -beta + 1, depth - 1 - NULL_MOVE_REDUCTION, false, true);
        unmakeMove(pos, 0);
        st.inNullMove = savedNull;
        if (st.searchStopped) return 0;
        if (v >= beta) return beta;
        threat = beta > -MATE_THRESHOLD && v < -MATE_THRESHOLD;
    }

    int first, end, early;
    if (!prepareMoves(w, inCheck, pvMove, &first, &end, &early)) return early;
    const bool singleReply = inCheck && end - first == 1;

    const int mover = pos.sideToMove;
    const SquareSet exposers = kingExposers(pos, inCheck);
    int legal = 0;
    Move best = 0;
    for (int i = first; i < end; i++) {
        // Once the first move has not cut, the next one is picked before
        // this one is searched (the children never touch this ply's slots,
        // so the pick is the same), and its child's slot loads meanwhile.
        if (i <= first + 1) pickNextMove(w, i, end);
        if (i > first && i + 1 < end) {
            pickNextMove(w, i + 1, end);
            if (depth > 1) hashPrefetch(pos.otherSide, keyAfterMove(pos, w.moves.moves[i + 1]));
        }
        Move m = w.moves.moves[i];
        if (!makeLegalMove(pos, m, exposers)) continue;
        legal++;
        if (depth > 1) hashPrefetch(pos.sideToMove, pos.hashKey);
        bool childInCheck = ::inCheck(pos);
        int ext = 0;
        bool noReduce = false;
        if (childInCheck) ext++, noReduce = true;
        if (pawnToSeventh(m, mover)) ext++, noReduce = true;
        if (singleReply) ext++;
        if (threat) ext++, noReduce = true;
        int newDepth = depth - 1 + (ext > 0 ? 1 : 0);
        int v;
        if (legal == 1 || newDepth <= 0) {
            v = -search(w, -beta, -alpha, newDepth, childInCheck, false);
        } else {
            int r = (legal > 3 && !noReduce && depth > 2 && !inCheck && st.moveScores[i] < ORDER_BASE) ? 1 : 0;
            bool savedReduced = st.reducedNode;
            st.reducedNode = r;
            v = -search(w, -alpha - 1, -alpha, newDepth - r, childInCheck, false);
            st.reducedNode = savedReduced;
            if (r && v > alpha) v = -search(w, -beta, -alpha, newDepth, childInCheck, false);
        }
        unmakeMove(pos, m);
        if (st.searchStopped) return 0;
        if (v > alpha) {
            best = m;
            alpha = v;
            rewardMove(w, m, v);
            if (v >= beta) break;
        }
    }
    if (legal == 0) return inCheck ? p - MATE_SCORE : 0;
    hashStore(pos, depth, alpha, best ? BOUND_LOWER : BOUND_UPPER, best);
    return alpha;
}
