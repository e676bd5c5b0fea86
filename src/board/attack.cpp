// attack.cpp: attack tests, check, castling legality and the legal-move list.
#include "board/attack.h"

#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"

// functions

int pieceReaches(int type, int by, int from, int target, int index) {
    switch (type) {
    case BISHOP:
    case ROOK:
    case QUEEN: {
        int d = RayStep[index];
        int fromX = toX88(from);
        for (int x = toX88(target) + d; !offBoard(x); x += d) {
            if (x == fromX) return 1;
            if (pos.color[fromX88(x)] != NO_COLOR) return 0;
        }
        return 0;
    }
    case PAWN:
        // the table marks all four diagonal steps; a pawn attacks only forwards
        return by == WHITE ? squareRow(from) > squareRow(target) : squareRow(from) < squareRow(target);
    default:
        return 1;
    }
}

int isAttacked(int target, int by) {
    int targetX = toX88(target) - 119;
    for (int slot = pos.listFirst[by]; slot <= pos.listLast[by]; slot++) {
        int q = pos.pieceList[slot];
        if (q < 0) continue;
        int t = pos.board[q];
        int index = toX88(q) - targetX;
        if ((AttackMask[index] & (1 << t)) && pieceReaches(t, by, q, target, index)) return 1;
    }
    return 0;
}

int inCheck() { return isAttacked(pos.kingSquare[pos.sideToMove], pos.otherSide); }

int castleIsLegal(Move m) {
    int s = pos.sideToMove, o = pos.otherSide, k = pos.kingSquare[s];
    int home = s == WHITE ? 60 : 4;
    if (k != home) return 0;
    const int* color = pos.color;
    if (m & CASTLE_SHORT)
        return (pos.castleRights & (2 << (2 * s))) && color[k + 1] == NO_COLOR && color[k + 2] == NO_COLOR
               && color[k + 3] == s && pos.board[k + 3] == ROOK && !isAttacked(k, o)
               && !isAttacked(k + 1, o) && !isAttacked(k + 2, o);
    if (m & CASTLE_LONG)
        // the b-file square must be empty but may be attacked
        return (pos.castleRights & (1 << (2 * s))) && color[k - 1] == NO_COLOR && color[k - 2] == NO_COLOR
               && color[k - 3] == NO_COLOR && color[k - 4] == s && pos.board[k - 4] == ROOK
               && !isAttacked(k, o) && !isAttacked(k - 1, o) && !isAttacked(k - 2, o);
    return 0;
}

int generateLegalMoves() {
    if (!generateMoves()) return 0;
    int first = moveListStart[ply], end = moveListStart[ply + 1], w = first;
    for (int i = first; i < end; i++) {
        Move m = moveList[i];
        if ((m & (CASTLE_SHORT | CASTLE_LONG)) && !castleIsLegal(m)) continue;
        makeMove(m);
        int attacked = isAttacked(pos.kingSquare[pos.otherSide], pos.sideToMove);
        unmakeMove(m);
        if (attacked) continue;
        moveList[i] = moveList[w];
        moveList[w++] = m;
    }
    moveListStart[ply + 1] = w;
    return 1;
}
