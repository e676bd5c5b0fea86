// clock.cpp: the monotonic tick counter and the interface's time settings.
#include "search/clock.h"

#include <ctime>

// variables

int64_t timeBudget = DEFAULT_MOVE_TIME;
int64_t extraTime = 3 * DEFAULT_MOVE_TIME;

// functions

uint32_t tickCount() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec / 1000000);
    return uint32_t(ms);  // wraps like a 32-bit tick counter; the poll handles the wrap
}

int64_t clockNow() { return int64_t(tickCount() / 10u); }
