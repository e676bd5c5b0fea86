// perft.h: counting the leaves of the legal move tree.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"

// functions

// Leaves of the legal tree below the current position, depth >= 1.
extern uint64_t perft(Position& pos, MoveStack& ms, int depth);
// The words a generated move stands for: itself, and for a queen promotion
// the rook and bishop promotions too (the generator emits only the queen
// and the knight). Returns how many went into out.
extern int      moveVariants(Move m, Move out[3]);
