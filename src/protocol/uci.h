// uci.h: the UCI protocol, for interfaces and runners that speak only it. The
// engine switches to it when the first command it reads is "uci"; the same
// search, book, learn file, log and game record serve it by the same rules.
#pragma once

// includes

#include "engine/settings.h"   // the options, shared with the WinBoard protocol

// functions

// The answer to "uci": the engine's name, its options, "uciok".
extern void uciHandshake();
// Runs one UCI command line; 0 when it was "quit".
extern int  runUciLine(const char* line);
// Reads and runs UCI lines until "quit", the end of input or SIGTERM (the
// first "uci" has been answered).
extern void uciLoop();
