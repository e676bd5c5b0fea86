// perft.h: counting the leaves of the legal move tree, and its command.
#pragma once

// includes

#include <cstdint>

// functions

// Leaves of the legal tree below the current position, depth >= 1.
extern uint64_t perft(int depth);
// zorvik perft DEPTH [FEN...]
extern int      perftCommand(int argc, char** argv);
