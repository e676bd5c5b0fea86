// attack.cpp: attack tests, check, castling legality and the legal-move list.
#include "board/attack.h"

#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"

// functions

// The candidates come from the sieve, which matched each slider's type to
// the line it shares with the target; pawns, knights and kings on it stand
// next to the target or a jump away, with no square between. So every
// candidate attacks when the squares between it and the target are empty.
int isAttackedThrough(const Position& pos, int target, int by, SquareSet occupied) {
    for (SquareSet c = attackCandidates(pos, by, target) & occupied; c; c &= c - 1)
        if (!(BetweenSquares[__builtin_ctzll(c)][target] & occupied)) return 1;
    return 0;
}

int isAttacked(const Position& pos, int target, int by) {
    return isAttackedThrough(pos, target, by, occupiedSquares(pos));
}

int inCheck(const Position& pos) { return isAttacked(pos, pos.kingSquare[pos.sideToMove], pos.otherSide); }

int sideNotToMoveInCheck(const Position& pos) {
    return isAttacked(pos, pos.kingSquare[pos.otherSide], pos.sideToMove);
}

// No square the king stands on, crosses or lands on may be attacked. The
// test lifts the king and its rook: the rook leaves its square in the same
// move, so it shields nothing, and the king cannot hide behind itself.
static int castleIsLegal960(const Position& pos, Move m) {
    int s = pos.sideToMove, o = pos.otherSide;
    CastlePath c;
    if (!castlePath960(pos, s, (m & CASTLE_SHORT) != 0, &c) || c.move != m) return 0;
    SquareSet occupied = occupiedSquares(pos) & ~squareBit(pos.kingSquare[s]) & ~squareBit(c.rook);
    for (SquareSet p = c.kingPath; p; p &= p - 1)
        if (isAttackedThrough(pos, __builtin_ctzll(p), o, occupied)) return 0;
    return 1;
}

int castleIsLegal(const Position& pos, Move m) {
    if (pos.chess960) return castleIsLegal960(pos, m);
    int s = pos.sideToMove, o = pos.otherSide, k = pos.kingSquare[s];
    int home = s == WHITE ? 60 : 4;
    if (k != home) return 0;
    const int* color = pos.color;
    if (m & CASTLE_SHORT)
        return (pos.castleRights & (2 << (2 * s))) && color[k + 1] == NO_COLOR && color[k + 2] == NO_COLOR
               && color[k + 3] == s && pos.board[k + 3] == ROOK && !isAttacked(pos, k, o)
               && !isAttacked(pos, k + 1, o) && !isAttacked(pos, k + 2, o);
    if (m & CASTLE_LONG)
        // the b-file square must be empty but may be attacked
        return (pos.castleRights & (1 << (2 * s))) && color[k - 1] == NO_COLOR && color[k - 2] == NO_COLOR
               && color[k - 3] == NO_COLOR && color[k - 4] == s && pos.board[k - 4] == ROOK
               && !isAttacked(pos, k, o) && !isAttacked(pos, k - 1, o) && !isAttacked(pos, k - 2, o);
    return 0;
}

SquareSet pinsOnKing(const Position& pos, int s, SquareSet line[64]) {
    int o = s ^ 1, king = pos.kingSquare[s];
    SquareSet enemy = pos.sideBits[o], own = pos.sideBits[s], occupied = own | enemy;
    SquareSet straight = enemy & (pos.typeBits[ROOK] | pos.typeBits[QUEEN]);
    SquareSet diagonal = enemy & (pos.typeBits[BISHOP] | pos.typeBits[QUEEN]);
    SquareSet pinned = 0;
    for (int d = 0; d < 8; d++) {
        SquareSet ray = Lines.ray[king][d], movers = d < 4 ? straight : diagonal;
        if (!(ray & movers)) continue;
        int b = nearestOnRay(ray & occupied, d);
        if (!(own & squareBit(b))) continue;
        SquareSet further = Lines.ray[b][d] & occupied;
        if (!further) continue;
        int c = nearestOnRay(further, d);
        if (!(movers & squareBit(c))) continue;
        pinned |= squareBit(b);
        if (line) line[b] = ray ^ Lines.ray[c][d];
    }
    return pinned;
}

// the full test: play the move and look at the mover's king
static int leavesKingSafe(Position& pos, Move m) {
    makeMove(pos, m);
    int attacked = isAttacked(pos, pos.kingSquare[pos.otherSide], pos.sideToMove);
    unmakeMove(pos, m);
    return !attacked;
}

// A king step is safe when no enemy piece reaches its target once the king
// has left its square (so a slider cannot hide behind the king).
static int kingStepIsSafe(const Position& pos, int from, int to, int s) {
    SquareSet occupied = occupiedSquares(pos) & ~squareBit(from);
    return !isAttackedThrough(pos, to, s ^ 1, occupied);
}

// Only moves that can expose the king get the full test: king steps, en
// passant, pinned pieces, and every move out of check.
int generateLegalMoves(Position& pos, MoveStack& ms) {
    if (!generateMoves(pos, ms)) return 0;
    int s = pos.sideToMove, king = pos.kingSquare[s];
    int checked = isAttacked(pos, king, s ^ 1);
    SquareSet pinned = checked ? 0 : pinsOnKing(pos, s, nullptr);
    int first = ms.start[pos.ply], end = ms.start[pos.ply + 1], w = first;
    for (int i = first; i < end; i++) {
        Move m = ms.moves[i];
        int from = moveFrom(m), legal;
        if (m & (CASTLE_SHORT | CASTLE_LONG)) legal = castleIsLegal(pos, m);
        else if (from == king) legal = kingStepIsSafe(pos, from, moveTo(m), s);
        else if (checked || (m & EN_PASSANT) || (pinned & squareBit(from))) legal = leavesKingSafe(pos, m);
        else legal = 1;
        if (!legal) continue;
        ms.moves[i] = ms.moves[w];
        ms.moves[w++] = m;
    }
    ms.start[pos.ply + 1] = w;
    return 1;
}
