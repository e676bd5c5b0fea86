// makemove.h: playing a move word on the position and taking it back.
#pragma once

// includes

#include "board/position.h"

// functions

// Plays m (0 = null move) and raises ply; no legality test.
extern void makeMove(Move m);
// Takes back m, which must be the move made last, and lowers ply.
extern void unmakeMove(Move m);
