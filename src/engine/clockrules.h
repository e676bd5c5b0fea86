// clockrules.h: how long a move may take: a fixed time per move ("st"), the
// design's rule for a clock whose time control is unknown ("time" alone),
// and the rule for a known time control ("level" with "time").
#pragma once

// includes

#include <cstdint>

// constants

constexpr int64_t DEFAULT_MOVE_TIME = 750;   // hundredths of a second per move without "st" or "time"
constexpr int64_t CLOCK_RESERVE = 50;        // hundredths kept back from an unknown clock per move
constexpr int64_t SPEND_SHARE = 8;           // a move spends at most this part of the rest of an unknown clock
constexpr int64_t MOVE_OVERHEAD = 3;         // hundredths a move may cost beyond its budget (tables, pipes, the clock's tick)
constexpr int64_t SUDDEN_DEATH_MOVES = 40;   // moves a sudden-death clock is shared out over

// types

struct TimeSetting {
    int64_t budget;   // hundredths of a second meant for the next move
    int64_t extra;    // what the one extension of that move may add
};

// A known time control, as "level" gives it.
struct TimeControl {
    int     movesPerSession;   // 0 = sudden death
    int64_t base;              // hundredths of a second per session
    int64_t increment;         // hundredths added after every move
};

// functions

// "st": arg is the word after the command, or null when there is none.
extern TimeSetting fixedMoveTime(const char* arg);
// "time" without a known time control: arg as above; gameLength and side to move of the game.
extern TimeSetting clockMoveTime(const char* arg, int gameLength, int sideToMove);
// The most a move may cost, budget and extension together, with T hundredths on an unknown clock.
extern int64_t     clockSpendLimit(int64_t clockLeft);
// A move under a known time control with clockLeft hundredths on the clock
// and movesMade moves of the side already played in the game.
extern TimeSetting levelMoveTime(const TimeControl& control, int64_t clockLeft, int movesMade);
// Moves of the side to move already played in the game (the movesMade of
// levelMoveTime).
extern int         movesOfSideToMove();
// Reads "MPS BASE INC" (BASE in minutes or minutes:seconds, INC in seconds,
// possibly with a fraction); 0 when the text is no such triple.
extern int         parseLevel(const char* text, TimeControl* control);
