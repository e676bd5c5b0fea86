// makemove.cpp: playing and taking back move words. Every redundant form of
// the position is updated incrementally; nothing is recounted.
#include "board/makemove.h"

#include <cassert>

#include "board/tables.h"

// functions

// the castling rights a rook of side s stands for on this square (the
// corners in standard chess), 0 elsewhere
static inline int rookRight(const Position& pos, int s, int sq) {
    int i = castleIndex(s, false);
    return (pos.castleRook[i] == sq ? 1 << i : 0) | (pos.castleRook[i + 1] == sq ? 2 << i : 0);
}

// Fischer random castling: king and rook may land on each other's squares,
// so both are lifted before either is put down, each keeping its slot.
static void placeCastlers(Position& pos, int s, int kingFrom, int kingTo, int rookFrom, int rookTo) {
    int kingSlot = pos.listIndex[kingFrom], rookSlot = pos.listIndex[rookFrom];
    removePiece(pos, s, KING, kingFrom);
    removePiece(pos, s, ROOK, rookFrom);
    putPiece(pos, s, KING, kingTo, kingSlot);
    putPiece(pos, s, ROOK, rookTo, rookSlot);
}

// Moves the piece of side s, type t from one square to another in its own
// slot: the end state of removePiece then putPiece, without the counts and
// the material that the pair would take away and give back.
static inline void shiftPiece(Position& pos, int s, int t, int from, int to) {
    SquareSet both = squareBit(from) | squareBit(to);
    int slot = pos.listIndex[from];
    pos.board[from] = NONE;
    pos.color[from] = NO_COLOR;
    pos.listIndex[from] = -1;
    pos.board[to] = t;
    pos.color[to] = s;
    pos.listIndex[to] = slot;
    pos.pieceList[slot] = to;
    if (t == PAWN) {
        pos.pawnFileCount[s][squareFile(from)]--;
        pos.pawnFileCount[s][squareFile(to)]++;
        pos.pawnBits[s] ^= both;
    } else if (t == KING) {
        pos.kingSquare[s] = to;
    }
    pos.sideBits[s] ^= both;
    pos.typeBits[t] ^= both;
    pos.hashKey ^= ZobristKeys[s][t][from] ^ ZobristKeys[s][t][to];
    pos.pstSum[s] += PieceSquareTable[s][t][to] - PieceSquareTable[s][t][from];
}

void makeMove(Position& pos, Move m) {
    int s = pos.sideToMove, o = s ^ 1, h = pos.gameLength + pos.ply;
    if (m == 0) {
        pos.hashKey ^= NullMoveKey;
    } else {
        int from = moveFrom(m), to = moveTo(m), piece = movePiece(m), mover = moverType(m);
        UndoRecord& undo = pos.undoHistory[h];
        undo.castleRightsBefore = pos.castleRights;
        // the updates commute: the capture goes first, so the mover can
        // shift onto its square in one step
        if (m & CAPTURE) {
            int c = (m & EN_PASSANT) ? to - PawnPush[s] : to;
            undo.captureSquare = c;
            undo.capturedType = pos.board[c];
            undo.capturedSlot = pos.listIndex[c];
            if (undo.capturedType == ROOK) pos.castleRights &= ~rookRight(pos, o, c);
            removePiece(pos, o, undo.capturedType, c);
        }
        if (m & (CASTLE_SHORT | CASTLE_LONG)) {
            pos.castled[s]++;
            RookStep rook = castlingRookStep(pos, m);
            if (pos.chess960) {
                placeCastlers(pos, s, from, to, rook.from, rook.to);
            } else {
                shiftPiece(pos, s, ROOK, rook.from, rook.to);
                shiftPiece(pos, s, KING, from, to);
            }
        } else if (piece == mover) {
            shiftPiece(pos, s, mover, from, to);
        } else {
            int slot = pos.listIndex[from];
            removePiece(pos, s, mover, from);
            putPiece(pos, s, piece, to, slot);
        }
        if (mover == KING) pos.castleRights &= ~(3 << (2 * s));
        else if (mover == ROOK) pos.castleRights &= ~rookRight(pos, s, from);
    }
    pos.moveHistory[h] = m;
    pos.keyHistory[h] = pos.hashKey;
    pos.sideToMove = o;
    pos.otherSide = s;
    pos.ply++;
#ifdef ZORVIK_CHECKS
    assert(positionIsOk(pos));
#endif
}

HashKey keyAfterMove(const Position& pos, Move m) {
    int s = pos.sideToMove, from = moveFrom(m), to = moveTo(m);
    HashKey key = pos.hashKey ^ ZobristKeys[s][moverType(m)][from] ^ ZobristKeys[s][movePiece(m)][to];
    if (m & CAPTURE) {
        int c = (m & EN_PASSANT) ? to - PawnPush[s] : to;
        key ^= ZobristKeys[s ^ 1][pos.board[c]][c];
    }
    if (m & (CASTLE_SHORT | CASTLE_LONG)) {
        RookStep rook = castlingRookStep(pos, m);
        key ^= ZobristKeys[s][ROOK][rook.from] ^ ZobristKeys[s][ROOK][rook.to];
    }
    return key;
}

void unmakeMove(Position& pos, Move m) {
    pos.sideToMove ^= 1;
    pos.otherSide ^= 1;
    pos.ply--;
    int s = pos.sideToMove, o = s ^ 1, h = pos.gameLength + pos.ply;
    if (m == 0) {
        pos.hashKey ^= NullMoveKey;
    } else {
        int from = moveFrom(m), to = moveTo(m);
        UndoRecord& undo = pos.undoHistory[h];
        pos.castleRights = undo.castleRightsBefore;
        int piece = movePiece(m), mover = moverType(m);
        if (m & (CASTLE_SHORT | CASTLE_LONG)) {
            pos.castled[s]--;
            RookStep rook = castlingRookStep(pos, m);
            if (pos.chess960) {
                placeCastlers(pos, s, to, from, rook.to, rook.from);
            } else {
                shiftPiece(pos, s, KING, to, from);
                shiftPiece(pos, s, ROOK, rook.to, rook.from);
            }
        } else if (piece == mover) {
            shiftPiece(pos, s, mover, to, from);
        } else {
            int slot = pos.listIndex[to];
            removePiece(pos, s, piece, to);
            putPiece(pos, s, mover, from, slot);
        }
        if (m & CAPTURE) putPiece(pos, o, undo.capturedType, undo.captureSquare, undo.capturedSlot);
        undo = UndoRecord{0, 0, 0, 0};
    }
#ifdef ZORVIK_CHECKS
    assert(positionIsOk(pos));
#endif
}
