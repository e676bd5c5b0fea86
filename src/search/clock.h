// clock.h: the millisecond tick counter and the time settings the interface
// gives (per-move budget and the one extension it may grow by).
#pragma once

// includes

#include <cstdint>

// constants

constexpr int64_t DEFAULT_MOVE_TIME = 750;   // hundredths of a second

// variables

extern int64_t timeBudget;   // hundredths of a second meant for this move
extern int64_t extraTime;    // what one extension may add to it

// functions

// Monotonic milliseconds since an arbitrary start, wrapping at 2^32.
extern uint32_t tickCount();
// The tick counter in hundredths of a second.
extern int64_t  clockNow();
