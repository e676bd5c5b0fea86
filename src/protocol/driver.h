// driver.h: start-up and shutdown around the command loop, and the usage
// and version lines of the command line.
// The protocol folder holds the conversation with an interface: this
// driver, which makes the engine record, reads the first command and hands
// the engine to the loop it names; the WinBoard loop and its session
// (commands.h), its options (wboptions.h), the engine's WinBoard turn
// (turn.h) and its pondering (ponder.h); the UCI loop and its session
// (uci.h); and what both loops share: the input reader thread (input.h)
// and the thinking lines (thinking.h). Below it is the engine folder
// (engine/engine.h), which knows no protocol.
#pragma once

// includes

#include <cstdio>

#include "engine/engine.h"

// functions

// Start-up, the command loop, shutdown; dir is the folder of the executable
// (with its separator, or "" for the working directory).
extern void runEngine(const char* dir);
// The conversation of the engine with the interface on `in`, from the
// first command to "quit" or the end of input; the files are placed from
// dir, the folder of the executable, and read; a null dir leaves the book,
// learn file and log alone (the input fuzzer talks to the engine that way).
extern void converse(Engine& engine, FILE* in, const char* dir);
// zorvik --version: the name and version on one line.
extern void printVersion();
// zorvik --help: how to start the program and where its files live.
extern void printUsage();
