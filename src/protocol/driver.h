// driver.h: start-up and shutdown around the command loop, and the usage
// and version lines of the command line.
#pragma once

// includes

#include <cstdio>

// functions

// Start-up, the command loop, shutdown; dir is the folder of the executable
// (with its separator, or "" for the working directory).
extern void runEngine(const char* dir);
// The conversation with the interface on `in`, from the first command to
// "quit" or the end of input; readFiles false leaves the book, learn file
// and log alone (the input fuzzer talks to the engine that way).
extern void converse(FILE* in, bool readFiles);
// zorvik --version: the name and version on one line.
extern void printVersion();
// zorvik --help: how to start the program and where its files live.
extern void printUsage();
