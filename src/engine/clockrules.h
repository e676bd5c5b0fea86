// clockrules.h: how long a move may take: a fixed time per move ("st", UCI
// "movetime"), the design's rule for a clock whose time control is unknown
// ("time" alone), and the rule for a known time control ("level" with
// "time", UCI clocks). Every time here is in milliseconds; the protocol's
// hundredths, seconds and minutes are converted where they are read.
#pragma once

// includes

#include <cstdint>

#include "search/search.h"

// constants

constexpr int64_t NUMBER_LIMIT = 1000000000000000LL; // numbers read from the interface saturate at +-10^15
constexpr int64_t DEFAULT_MOVE_TIME = 7500;  // ms per move without "st" or "time"
constexpr int64_t CLOCK_RESERVE = 500;       // ms kept back from an unknown clock per move
constexpr int64_t SPEND_SHARE = 8;           // a move spends at most this part of the rest of an unknown clock
constexpr int64_t MOVE_OVERHEAD = 30;        // ms a move may cost beyond its budget (tables, pipes, a first iteration)
constexpr int64_t MAX_MOVE_OVERHEAD = 5000;  // the most a user may set it to
constexpr int64_t SUDDEN_DEATH_MOVES = 40;   // moves a sudden-death clock is shared out over
constexpr int64_t FIXED_TIME_MARGIN = 50;    // ms a fixed time per move keeps back, at most
constexpr int64_t FIRST_ITERATION_TIME = 10; // ms a clock's hard limit allows at least, a quarter of the clock at most

// types

struct TimeSetting {
    int64_t budget;                      // ms meant for the next move
    int64_t extra;                       // what the one extension of that move may add
    int64_t hardLimit = NO_HARD_LIMIT;   // ms the move never reaches, whatever the extension
};

// A known time control, as "level" gives it.
struct TimeControl {
    int     movesPerSession;   // 0 = sudden death
    int64_t base;              // ms per session
    int64_t increment;         // ms added after every move
};

// functions

// Signed decimal from the start of text (sign, digits), saturated to
// +-NUMBER_LIMIT; text without a number reads 0.
extern int64_t parseNumber(const char* text);

// A clock reading of the protocol ("time", "otim": hundredths) in ms.
extern int64_t     protocolClock(const char* text);
// The most a move may take when it must come within moveTime ms of the
// command: moveTime less a margin for the way out (the poll that stops, the
// move line, the pipe), a twentieth and one ms besides, at most
// FIXED_TIME_MARGIN.
extern int64_t     fixedTimeLimit(int64_t moveTime);
// "st": arg is the word after the command (seconds), or null when there is none.
extern TimeSetting fixedMoveTime(const char* arg);
// "time" without a known time control: arg as "time" gives it (hundredths),
// or null; gameLength and side to move of the game.
extern TimeSetting clockMoveTime(const char* arg, int gameLength, int sideToMove);
// The most a move may cost, budget and extension together, with clockLeft ms on an unknown clock.
extern int64_t     clockSpendLimit(int64_t clockLeft);
// A move under a known time control with clockLeft ms on the clock
// and movesMade moves of the side already played in the game; overhead is
// what every move may cost beyond its budget (the Move Overhead setting).
extern TimeSetting levelMoveTime(const TimeControl& control, int64_t clockLeft, int movesMade, int64_t overhead);
// Moves of the side to move already played in the game (the movesMade of
// levelMoveTime).
extern int         movesOfSideToMove();
// Reads "MPS BASE INC" (BASE in minutes or minutes:seconds, INC in seconds,
// possibly with a fraction); 0 when the text is no such triple.
extern int         parseLevel(const char* text, TimeControl* control);
