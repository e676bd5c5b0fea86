// movegen.h: the two pseudo-legal generators. Both fill the current ply's
// section of moveList and return 0 when the enemy king can be captured.
#pragma once

// includes

#include "board/position.h"

// functions

extern int generateMoves(const Position& pos, MoveStack& ms);     // every pseudo-legal move
extern int generateCaptures(const Position& pos, MoveStack& ms);  // captures and promotions only, no en passant
// The square a pawn of side s (to move) may take en passant, 0 for none.
extern int enPassantTarget(const Position& pos, int s);
