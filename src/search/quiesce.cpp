// quiesce.cpp: the quiescence search. Out of check it stands pat on the
// evaluation and tries only captures the exchange does not expect to lose,
// and promotions; in check it tries every legal evasion, so mates at the
// horizon are seen. Captures are pseudo-legal: one that leaves the own king
// en prise is refuted by the king capture found one ply down.
#include "search/quiesce.h"

#include "board/attack.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/score.h"
#include "eval/evaluate.h"
#include "search/ordering.h"
#include "search/state.h"
#include "search/timectl.h"

// functions

int quiesce(SearchWorker& w, int alpha, int beta, bool inCheck) {
    Position& pos = w.pos;
    if (countNodeStops(w)) return 0;
    const int p = pos.ply;
    if (beta <= p - MATE_SCORE) return beta;
    if (p > MAX_PLY) return evaluate(pos, w.eval, alpha, beta);
    if (inCheck) {
        if (!generateLegalMoves(pos, w.moves)) return INFINITY_SCORE - p;
        if (w.moves.start[p + 1] == w.moves.start[p]) return p - MATE_SCORE;
    } else {
        int e = evaluate(pos, w.eval, alpha, beta);
        if (e >= alpha) alpha = e;
        if (e >= beta) return alpha;
        if (!generateCaptures(pos, w.moves)) return INFINITY_SCORE - p;
    }
    const int first = w.moves.start[p], end = w.moves.start[p + 1];
    scoreMoves(w, 0, 0, 0, 0, 0, first, end - 1);
    for (int i = first; i < end; i++) {
        pickNextMove(w, i, end);
        Move m = w.moves.moves[i];
        // Every promotion scores above the base, so once the best remaining
        // move is a capture at or below it, nothing left is worth a look.
        if (!inCheck && !(m & PROMOTION) && !((m & CAPTURE) && w.st.moveScores[i] > ORDER_BASE)) break;
        makeMove(pos, m);
        int v = -quiesce(w, -beta, -alpha, ::inCheck(pos));
        unmakeMove(pos, m);
        if (w.st.searchStopped) return 0;
        if (v >= alpha) alpha = v;
        if (alpha >= beta) return alpha;
    }
    return alpha;
}
