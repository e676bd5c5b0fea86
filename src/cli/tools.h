// tools.h: the developer tools of the command line: perft, bench (the
// search signature), eval and evalbench. The engine itself never runs them.
// The cli folder holds every tool `zorvik WORD ...` runs instead of a
// conversation: these, the book tools (booktool.h: book build, check,
// moves), the learn file tools (learntool.h: learn show, merge) and the
// test-suite solver (epdtool.h: epd). It stands beside the protocols, above
// the engine folder, and includes neither protocol.
#pragma once

// includes

#include <cstdint>

#include "search/search.h"

// constants

constexpr int BENCH_DEFAULT_DEPTH = 8;   // iteration depth of a plain `zorvik bench`
constexpr int BENCH_MAX_DEPTH = 30;      // deepest a bench may be asked to go

// variables

extern const char* const BenchPositions[]; // the built-in positions, FEN text
extern const int         BenchPositionCount;

// functions

// Searches the first `positions` bench positions to `depth` as a move in play
// would, without book, learning, time limit or thinking lines. Returns the
// nodes; *milliseconds gets the time taken. Leaves the last position set up.
// The modern search starts from an empty table, so its count is the same
// however many benches ran before.
extern uint64_t runBench(int depth, int positions, uint32_t* milliseconds, SearchKind kind = SearchKind::classic);
// zorvik bench [DEPTH [THREADS [classic|modern]]]
extern int      benchCommand(int argc, char** argv);
// zorvik perft DEPTH [FEN...]
extern int      perftCommand(int argc, char** argv);
// zorvik eval [--terms] FEN...
extern int      evalCommand(int argc, char** argv);
// zorvik evalbench
extern int      evalBenchCommand(int argc, char** argv);
