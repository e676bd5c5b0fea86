// movegen.h: the two pseudo-legal generators. Both fill the current ply's
// section of moveList and return 0 when the enemy king can be captured.
#pragma once

// includes

#include "board/position.h"

// functions

extern int generateMoves(const Position& pos, MoveStack& ms);     // every pseudo-legal move
extern int generateCaptures(const Position& pos, MoveStack& ms);  // captures and promotions only, no en passant
// A Fischer random castling of side s on one wing, where its right, its
// rook and empty squares allow it (attacks not looked at): the move word,
// the rook's square, and the squares the king stands on, crosses and lands
// on. 0 when the castling is not there.
struct CastlePath {
    Move move;
    int rook;
    SquareSet kingPath;
};
extern int castlePath960(const Position& pos, int s, bool kingSide, CastlePath* out);

// The square a pawn of side s (to move) may take en passant, 0 for none.
extern int enPassantTarget(const Position& pos, int s);
