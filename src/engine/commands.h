// commands.h: the command loop of the WinBoard protocol subset and the time
// settings it makes; the command layer alone writes them, and builds the
// limits of every engine move from them.
#pragma once

// includes

#include <cstdint>
#include <cstdio>

// constants

constexpr int64_t DEFAULT_MOVE_TIME = 750;      // hundredths of a second per move without "st" or "time"
constexpr int LINE_BUFFER_SIZE = 1024;          // one read takes at most 1022 characters
constexpr int64_t NUMBER_LIMIT = 1000000000000000LL; // numbers saturate at +-10^15
constexpr int64_t CLOCK_RESERVE = 50;           // hundredths kept back from the clock per move
constexpr int64_t SPEND_SHARE = 8;              // a move spends at most this part of the rest

// types

struct TimeSetting {
    int64_t budget;   // timeBudget for the next move, hundredths of a second
    int64_t extra;    // extraTime, what one extension may add
};

// variables

extern bool forceMode;   // the engine does not answer moves while set

// functions

// Reads one line (at most 1022 characters; the rest of a longer line is the
// next line) into buffer (LINE_BUFFER_SIZE bytes). A carriage return before
// the newline ends the line like the newline. 0 at the end of input.
extern int         readInputLine(FILE* in, char* buffer);
// Signed decimal from the start of text (sign, digits), saturated to
// +-NUMBER_LIMIT; text without a number reads 0.
extern int64_t     parseNumber(const char* text);
// "st": arg is the word after the command, or null when there is none.
extern TimeSetting fixedMoveTime(const char* arg);
// "time": arg as above; gameLength and side to move of the game.
extern TimeSetting clockMoveTime(const char* arg, int gameLength, int sideToMove);
// The most a move may cost, budget and extension together, with T hundredths on the clock.
extern int64_t     clockSpendLimit(int64_t clockLeft);
// The time setting of the next engine move (a new game starts from the default).
extern TimeSetting currentTimeSetting();
// Runs one input line; 0 when it was "quit".
extern int         runCommandLine(const char* line);
// Reads and runs lines until "quit" or the end of input.
extern void        commandLoop(FILE* in);
