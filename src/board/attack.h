// attack.h: attack tests, check, castling legality and the legal-move list.
#pragma once

// includes

#include "board/position.h"
#include "board/tables.h"

// functions

// Squares of side's pieces that could attack target on an empty board: a
// sieve of one AND per type before the exact test of each candidate.
inline SquareSet attackCandidates(const Position& pos, int side, int target) {
    const SquareSet* type = pos.typeBits;
    SquareSet c = (PawnAttackers[side][target] & type[PAWN]) | (KnightAttacks[target] & type[KNIGHT])
                  | (KingAttacks[target] & type[KING])
                  | (DiagonalLines[target] & (type[BISHOP] | type[QUEEN]))
                  | (StraightLines[target] & (type[ROOK] | type[QUEEN]));
    return c & pos.sideBits[side];
}

// 1 when a piece of side `by` attacks target.
extern int isAttacked(const Position& pos, int target, int by);
// The same with only the pieces on `occupied` standing (a lifted piece
// neither attacks nor blocks).
extern int isAttackedThrough(const Position& pos, int target, int by, SquareSet occupied);
extern int inCheck(const Position& pos);
// 1 when the side not to move is in check: its king could be taken, which
// no legal game reaches.
extern int sideNotToMoveInCheck(const Position& pos);
extern int castleIsLegal(const Position& pos, Move m);
extern int generateLegalMoves(Position& pos, MoveStack& ms);
// Pieces of side s pinned to its king by an enemy slider; with `line`, each
// one's pin line too: the squares from the king to the pinner, the pinner
// included (line[sq] is written only for pinned squares).
extern SquareSet pinsOnKing(const Position& pos, int s, SquareSet line[64]);
