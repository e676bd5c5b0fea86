// bench.h: the `bench` command: a fixed-depth search signature.
#pragma once

// includes

#include <cstdint>

// constants

constexpr int BENCH_DEFAULT_DEPTH = 8;   // iteration depth of a plain `zorvik bench`
constexpr int BENCH_MAX_DEPTH = 30;      // deepest a bench may be asked to go

extern const char* const BenchPositions[]; // the built-in positions, FEN text
extern const int BenchPositionCount;

// functions

// Searches the first `positions` bench positions to `depth` as think would,
// without book, learning, time limit or thinking lines. Returns the nodes;
// *milliseconds gets the time taken. Leaves the last bench position set up.
extern uint64_t runBench(int depth, int positions, uint32_t* milliseconds);
// zorvik bench [DEPTH]
extern int      benchCommand(int argc, char** argv);
