// ordering.cpp: move scores and the static exchange evaluation. The
// exchange runs on the live position: it lifts pieces by marking their
// squares empty in `color` and puts them back before it returns.
#include "search/ordering.h"

#include "board/attack.h"
#include "board/tables.h"
#include "search/state.h"

// functions

// The least valuable attacker; among pieces of that type the one in the
// earliest piece-list slot, which is the order the slot walk would find.
int leastAttacker(int side, int target) {
    int best = -1, bestType = KING + 1, bestSlot = 32;
    const int targetX = toX88(target) - 119;
    for (SquareSet c = attackCandidates(side, target); c; c &= c - 1) {
        int q = __builtin_ctzll(c);
        if (pos.color[q] != side) continue;  // lifted by the exchange
        int t = pos.board[q], slot = pos.listIndex[q];
        if (t > bestType || (t == bestType && slot > bestSlot)) continue;
        int index = toX88(q) - targetX;
        if (!(AttackMask[index] & (1 << t)) || !pieceReaches(t, side, q, target, index)) continue;
        best = q;
        bestType = t;
        bestSlot = slot;
    }
    return best;
}

int staticExchange(int alpha, int beta, int target, int side, int occupant, int gains[2]) {
    int standPat = gains[side] - gains[side ^ 1];
    if (standPat > alpha) alpha = standPat;
    if (alpha >= beta) return beta;
    int a = leastAttacker(side, target);
    if (a < 0) return alpha;
    pos.color[a] = NO_COLOR;
    // each level makes one capture; nobody reads the gains afterwards
    gains[side] += PieceValue[occupant];
    int v = -staticExchange(-beta, -alpha, target, side ^ 1, pos.board[a], gains);
    pos.color[a] = side;
    if (v > alpha) alpha = v;
    return alpha < beta ? alpha : beta;
}

int captureExchange(Move m) {
    int from = moveFrom(m), to = moveTo(m);
    int s = pos.sideToMove, o = pos.otherSide;
    int arriving = movePiece(m);
    int vc = PieceValue[pos.board[to]], vm = PieceValue[arriving];
    int gains[2];
    gains[s] = vc;
    gains[o] = 0;
    pos.color[from] = NO_COLOR;
    // the opponent may stand pat at -vc or recapture, winning at most vm - vc
    int r = staticExchange(-vc, vm - vc, to, o, arriving, gains);
    pos.color[from] = s;
    return -r;
}

void scoreMoves(Move hashMove, Move killer1, Move killer2, Move lineMove, Move olderLineMove,
                int first, int last) {
    for (int i = first; i <= last; i++) {
        Move m = moveList[i];
        int f = 0;
        if (m & CAPTURE) {
            // among equal exchanges the cheaper capturer comes first
            f = (m & EN_PASSANT) ? EN_PASSANT_SCORE : captureExchange(m) + 7 - movePiece(m);
        }
        if (m & PROMOTION) f += PieceValue[movePiece(m)];
        if (m == hashMove) f = HASH_MOVE_SCORE;
        else if (m == killer1) f += KILLER1_BONUS;
        else if (m == killer2) f += KILLER2_BONUS;
        else if (m == lineMove) f += LINE_BONUS;
        else if (m == olderLineMove) f += OLDER_LINE_BONUS;
        if (f > 0 || (m & (CAPTURE | PROMOTION))) f += ORDER_BASE;
        else f = searchState.historyTable[pos.listIndex[moveFrom(m)]][moveTo(m)];
        searchState.moveScores[i] = f;
    }
}

void pickNextMove(int i, int end) {
    int* moveScores = searchState.moveScores;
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
    Move m = moveList[best];
    moveList[best] = moveList[i];
    moveList[i] = m;
}
