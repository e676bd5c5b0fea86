// commands.h: the command loop of the WinBoard protocol and the settings its
// commands make (time, depth limit, node clock, thinking lines, force,
// analysis and edit modes); the command layer alone writes them, and builds
// the limits of every engine move from them.
#pragma once

// includes

#include <cstdio>

#include "engine/clockrules.h"
#include "protocol/input.h"

// variables

extern bool forceMode;   // the engine does not answer moves while set

// functions

// The time setting of the next move under "st" or the unknown-clock rule (a
// new game starts from the default).
extern TimeSetting currentTimeSetting();
// The feature lines that tell the interface what the engine understands,
// ending with "feature done=1"; printed once, at start-up.
extern void        printFeatures();
// Runs one input line; 0 when it was "quit".
extern int         runCommandLine(const char* line);
// Runs the first line, then reads and runs lines until "quit", the end of
// input or SIGTERM; input is read while the engine thinks.
extern void        commandLoop(const InputLine* first);
