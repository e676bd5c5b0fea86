// perft.h: counting the leaves of the legal move tree.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"

// constants

constexpr int MAX_PERFT_DEPTH = 20;      // deepest a perft may be asked to go

// functions

// Leaves of the legal tree below the current position, depth >= 1.
extern uint64_t perft(Position& pos, MoveStack& ms, int depth);
// The words a generated move stands for: itself, and for a queen promotion
// the rook and bishop promotions too (the generator emits only the queen
// and the knight). Returns how many went into out.
extern int      moveVariants(Move m, Move out[3]);
// The perft split of the position to depth >= 1 on standard output: a line
// "MOVE: COUNT" per root move (each variant of a promotion on its own), then
// an empty line and "Nodes searched: TOTAL". Returns the total.
extern uint64_t printPerftSplit(Position& pos, MoveStack& ms, int depth);
