// ordering.cpp: move scores and the static exchange evaluation. The
// exchange reads the live position and lifts its capturers off a square set
// of its own.
#include "search/ordering.h"

#include "board/attack.h"
#include "board/tables.h"
#include "search/state.h"

// functions

// The least valuable attacker; among pieces of that type the one in the
// earliest piece-list slot, which is the order the slot walk would find.
int leastAttacker(const Position& pos, int side, int target, SquareSet occupied) {
    int best = -1, bestType = KING + 1, bestSlot = 32;
    for (SquareSet c = attackCandidates(pos, side, target) & occupied; c; c &= c - 1) {
        int q = __builtin_ctzll(c);
        int t = pos.board[q], slot = pos.listIndex[q];
        if (t > bestType || (t == bestType && slot > bestSlot)) continue;
        if (BetweenSquares[q][target] & occupied) continue;
        best = q;
        bestType = t;
        bestSlot = slot;
    }
    return best;
}

// The exchange lifts each capturer off `occupied`, which uncovers the
// sliders behind it; the position itself is never touched.
static int exchangeOn(const Position& pos, int alpha, int beta, int target, int side, int occupant, int gains[2],
                      SquareSet occupied) {
    int standPat = gains[side] - gains[side ^ 1];
    if (standPat > alpha) alpha = standPat;
    if (alpha >= beta) return beta;
    int a = leastAttacker(pos, side, target, occupied);
    if (a < 0) return alpha;
    // each level makes one capture; nobody reads the gains afterwards
    gains[side] += PieceValue[occupant];
    int v = -exchangeOn(pos, -beta, -alpha, target, side ^ 1, pos.board[a], gains, occupied & ~squareBit(a));
    if (v > alpha) alpha = v;
    return alpha < beta ? alpha : beta;
}

int staticExchange(const Position& pos, int alpha, int beta, int target, int side, int occupant, int gains[2]) {
    return exchangeOn(pos, alpha, beta, target, side, occupant, gains, occupiedSquares(pos));
}

int captureExchange(const Position& pos, Move m) {
    int from = moveFrom(m), to = moveTo(m);
    int s = pos.sideToMove, o = pos.otherSide;
    int arriving = movePiece(m);
    int vc = PieceValue[pos.board[to]], vm = PieceValue[arriving];
    int gains[2];
    gains[s] = vc;
    gains[o] = 0;
    SquareSet occupied = occupiedSquares(pos) & ~squareBit(from);
    // the opponent may stand pat at -vc or recapture, winning at most vm - vc
    int r = exchangeOn(pos, -vc, vm - vc, to, o, arriving, gains, occupied);
    return -r;
}

void scoreMoves(SearchWorker& w, Move hashMove, Move killer1, Move killer2, Move lineMove, Move olderLineMove,
                int first, int last) {
    Position& pos = w.pos;
    for (int i = first; i <= last; i++) {
        Move m = w.moves.moves[i];
        int f = 0;
        if (m & CAPTURE) {
            // among equal exchanges the cheaper capturer comes first
            f = (m & EN_PASSANT) ? EN_PASSANT_SCORE : captureExchange(pos, m) + 7 - movePiece(m);
        }
        if (m & PROMOTION) f += PieceValue[movePiece(m)];
        if (m == hashMove) f = HASH_MOVE_SCORE;
        else if (m == killer1) f += KILLER1_BONUS;
        else if (m == killer2) f += KILLER2_BONUS;
        else if (m == lineMove) f += LINE_BONUS;
        else if (m == olderLineMove) f += OLDER_LINE_BONUS;
        if (f > 0 || (m & (CAPTURE | PROMOTION))) f += ORDER_BASE;
        else f = w.st.historyTable[pos.listIndex[moveFrom(m)]][moveTo(m)];
        w.st.moveScores[i] = f;
    }
}

void pickNextMove(SearchWorker& w, int i, int end) {
    int* moveScores = w.st.moveScores;
    int best = i, bestScore = moveScores[i];
    for (int j = i + 1; j < end; j++) {
        if (moveScores[j] > bestScore) {
            bestScore = moveScores[j];
            best = j;
        }
    }
    if (best == i) return;
    moveScores[best] = moveScores[i];
    moveScores[i] = bestScore;
    Move m = w.moves.moves[best];
    w.moves.moves[best] = w.moves.moves[i];
    w.moves.moves[i] = m;
}
