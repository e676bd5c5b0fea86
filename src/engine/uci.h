// uci.h: the UCI protocol, for interfaces and runners that speak only it. The
// engine switches to it when the first command it reads is "uci"; the same
// search, book, learn file, log and game record serve it by the same rules.
#pragma once

// constants

constexpr int UCI_DEFAULT_HASH_MB = 24;    // the two tables at their start-up size
#ifdef ZORVIK_FUZZ_LIMITS
constexpr int UCI_MAX_HASH_MB = 8;         // the input fuzzer's build keeps its memory small
#else
constexpr int UCI_MAX_HASH_MB = 4096;      // largest Hash a user may set
#endif

// functions

// The answer to "uci": the engine's name, its options, "uciok".
extern void uciHandshake();
// Runs one UCI command line; 0 when it was "quit".
extern int  runUciLine(const char* line);
// Reads and runs UCI lines until "quit", the end of input or SIGTERM (the
// first "uci" has been answered).
extern void uciLoop();
