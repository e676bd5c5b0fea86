// timectl.h: the clock of one engine move, the node counter and the stop
// flag that every search level tests, the one budget extension per move, and
// the rule that decides whether another iteration may start.
#pragma once

// includes

#include <cstdint>

// constants

constexpr uint64_t TIME_POLL_INTERVAL = 4096;  // nodes between two clock readings
constexpr int STABLE_SCORE_DEPTH = 6;          // a best move from deeper than this may count as settled
constexpr int STABLE_SCORE_DROP = 30;          // largest fall of the score that still counts as settled

// variables

extern int64_t  searchStartTime;  // clock value (hundredths of a second) when think started
extern int64_t  lastClockTime;    // clock value of the most recent poll
extern bool     timeExtended;     // the one extension of this move has been granted
extern bool     searchStopped;    // set by a poll once time is up; every search level returns 0
extern uint64_t nodeCount;        // nodes entered since think started

// functions

// Opens the clock of an engine move: start time, node count, stop flag, extension.
extern void startClock();
// Reads the clock and decides whether the search must stop; returns searchStopped.
extern bool pollTime();
// pollTime with the clock reading given (the tests drive it with made-up times).
extern bool pollTimeAt(int64_t now);
// After a finished iteration of the given depth and score: may the next one start?
extern bool iterationMayContinue(int score, int depth);

// Counts the node being entered and polls the clock every TIME_POLL_INTERVAL
// nodes; true when the search has been stopped.
inline bool countNodeStops() {
    if ((++nodeCount & (TIME_POLL_INTERVAL - 1)) == 0) pollTime();
    return searchStopped;
}
