// makemove.h: playing a move word on the position and taking it back.
#pragma once

// includes

#include "board/position.h"
#include "board/tables.h"

// functions

// The two elementary updates of every redundant form; set-up places its
// pieces with putPiece too, so the two can never disagree.
// takes the piece of side s, type t off square q (the slot is emptied)
inline void removePiece(Position& pos, int s, int t, int q) {
    SquareSet bit = squareBit(q);
    pos.pieceList[pos.listIndex[q]] = -1;
    pos.board[q] = NONE;
    pos.color[q] = NO_COLOR;
    pos.listIndex[q] = -1;
    pos.material[s] -= PieceValue[t];
    pos.pieceCount[s][t]--;
    if (t == PAWN) {
        pos.pawnFileCount[s][squareFile(q)]--;
        pos.pawnBits[s] &= ~bit;
    }
    pos.sideBits[s] &= ~bit;
    pos.typeBits[t] &= ~bit;
    pos.hashKey ^= ZobristKeys[s][t][q];
    pos.pstSum[s] -= PieceSquareTable[s][t][q];
}

// puts a piece of side s, type t on square q, held in the given slot
inline void putPiece(Position& pos, int s, int t, int q, int slot) {
    SquareSet bit = squareBit(q);
    pos.board[q] = t;
    pos.color[q] = s;
    pos.listIndex[q] = slot;
    pos.pieceList[slot] = q;
    pos.material[s] += PieceValue[t];
    pos.pieceCount[s][t]++;
    if (t == PAWN) {
        pos.pawnFileCount[s][squareFile(q)]++;
        pos.pawnBits[s] |= bit;
    } else if (t == KING) {
        pos.kingSquare[s] = q;
    }
    pos.sideBits[s] |= bit;
    pos.typeBits[t] |= bit;
    pos.hashKey ^= ZobristKeys[s][t][q];
    pos.pstSum[s] += PieceSquareTable[s][t][q];
}

// The rook's squares of a castling move m. Standard chess keeps the corner
// rook's step; by the Fischer random rule the rook comes from the file its
// right names and ends beside the king's target, on the f- or d-file.
struct RookStep { int from, to; };
inline RookStep castlingRookStep(const Position& pos, Move m) {
    int from = moveFrom(m);
    bool kingSide = (m & CASTLE_SHORT) != 0;
    if (!pos.chess960) return kingSide ? RookStep{from + 3, from + 1} : RookStep{from - 4, from - 1};
    int back = from & ~7, s = back == 56 ? WHITE : BLACK;
    return RookStep{pos.castleRook[castleIndex(s, kingSide)], back + (kingSide ? 5 : 3)};
}

// Plays m (0 = null move) and raises ply; no legality test.
extern void makeMove(Position& pos, Move m);
// Takes back m, which must be the move made last, and lowers ply.
extern void unmakeMove(Position& pos, Move m);
// The hashKey the position would have after m (not the null move), without
// playing it: what the search prefetches a child's table slot with.
extern HashKey keyAfterMove(const Position& pos, Move m);
