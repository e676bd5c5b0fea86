// modernq.cpp: the modern search's quiescence search. It reads and writes
// the bucketed table (its move tried first), stands pat out of check, and
// tries only captures and promotions the exchange does not lose and that
// can still lift the score to alpha; in check every evasion. Captures are
// pseudo-legal, as in the classic horizon search: one that leaves the own
// king en prise is refuted by the king capture one ply down.
#include "board/attack.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/score.h"
#include "board/tables.h"
#include "eval/evalhash.h"
#include "eval/evaluate.h"
#include "search/hash.h"
#include "search/modern.h"
#include "search/moderntt.h"
#include "search/ordering.h"
#include "search/timectl.h"

// constants

constexpr int QS_TT_ORDER = 1 << 30;
constexpr int DELTA_MARGIN = 200;   // a capture that cannot lift the score this near alpha is not tried

// functions

// Victim first, then the cheaper capturer; promotions by the piece made.
static void scoreCaptures(SearchWorker& w, Move ttMove, int first, int end) {
    const Position& pos = w.pos;
    for (int i = first; i < end; i++) {
        const Move m = w.moves.moves[i];
        int f = 0;
        if (m == ttMove) f = QS_TT_ORDER;
        else if (m & (CAPTURE | PROMOTION)) {
            const int victim = (m & EN_PASSANT) ? PAWN : pos.board[moveTo(m)];
            f = PieceValue[victim] * 8 - moverType(m) + ((m & PROMOTION) ? PieceValue[movePiece(m)] : 0);
        }
        w.st.moveScores[i] = f;
    }
}

int modernQuiesce(SearchWorker& w, int alpha, int beta, bool inCheck) {
    Position& pos = w.pos;
    if (countNodeStops(w)) return 0;
    const int p = pos.ply;
    if (beta <= p - MATE_SCORE) return beta;
    if (p > MAX_PLY) return evaluate(pos, w.eval, alpha, beta);
    const HashKey key = modernKey(pos);
    ModernEntry tt{};
    Move ttMove = 0;
    if (modernProbe(pos, key, &tt)) {
        if (tt.bound == BOUND_EXACT || (tt.bound == BOUND_LOWER && tt.score >= beta)
            || (tt.bound == BOUND_UPPER && tt.score <= alpha))
            return tt.score;
        ttMove = tt.move;
    }
    const int alphaIn = alpha;
    int best = -INFINITY_SCORE, standPat = 0;
    if (inCheck) {
        if (!generateLegalMoves(pos, w.moves)) return INFINITY_SCORE - p;
        if (w.moves.start[p + 1] == w.moves.start[p]) return p - MATE_SCORE;
    } else {
        best = standPat = evaluateHashed(pos, w.eval, w.modern.evalHash, alpha, beta);
        if (standPat >= beta) return standPat;
        if (standPat > alpha) alpha = standPat;
        if (!generateCaptures(pos, w.moves)) return INFINITY_SCORE - p;
    }
    const int first = w.moves.start[p], end = w.moves.start[p + 1];
    scoreCaptures(w, ttMove, first, end);
    Move bestMove = 0;
    for (int i = first; i < end; i++) {
        pickNextMove(w, i, end);
        const Move m = w.moves.moves[i];
        if (!inCheck) {
            const int victim = (m & EN_PASSANT) ? PAWN : pos.board[moveTo(m)];
            if (!(m & PROMOTION) && standPat + PieceValue[victim] + DELTA_MARGIN <= alpha) continue;
            if (!(m & (EN_PASSANT | PROMOTION)) && captureExchange(pos, m) < 0) continue;
        }
        hashPrefetch(pos.otherSide, keyAfterMove(pos, m));
        makeMove(pos, m);
        const int v = -modernQuiesce(w, -beta, -alpha, ::inCheck(pos));
        unmakeMove(pos, m);
        if (w.st.searchStopped) return 0;
        if (v > best) {
            best = v;
            if (v > alpha) {
                bestMove = m;
                if (v >= beta) break;
                alpha = v;
            }
        }
    }
    if (best > -MATE_THRESHOLD || inCheck)
        modernStore(pos, key, QSEARCH_DEPTH, best,
                    best >= beta ? BOUND_LOWER : best > alphaIn ? BOUND_EXACT : BOUND_UPPER, bestMove);
    return best;
}
