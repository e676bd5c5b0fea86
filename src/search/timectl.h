// timectl.h: the time control of one move, in milliseconds: the poll of
// the clock that may stop the search, how often it comes, the hard limit and
// the one budget extension per move, and the rule that decides whether
// another iteration may start. Its values live in the search state.
#pragma once

// includes

#include <atomic>
#include <cstdint>

#include "search/state.h"

// constants

// Nodes between two clock readings: a budget of B ms is read every B * 256
// nodes or more often (about a tenth of B at 3 million nodes a second), up
// to 4096; a move with no time at all every 64.
#ifdef ZORVIK_FUZZ_LIMITS
constexpr uint64_t TIME_POLL_INTERVAL = 256;    // the input fuzzer's node ceiling is met at once
#else
constexpr uint64_t TIME_POLL_INTERVAL = 4096;
#endif
constexpr uint64_t POLL_NODES_PER_MS = 256;
constexpr uint64_t MIN_POLL_INTERVAL = 64;
constexpr int STABLE_SCORE_DEPTH = 6;          // a best move from deeper than this may count as settled
constexpr int STABLE_SCORE_DROP = 30;          // largest fall of the score that still counts as settled
constexpr int MODERN_MATE_MARGIN = 6;          // plies past twice a mate's length before the modern search trusts it

// What the interface asked of a running search; read at every clock poll.
enum SearchInterrupt : int {
    INTERRUPT_NONE = 0,
    INTERRUPT_MOVE_NOW = 1,   // stop and play the best move found so far
    INTERRUPT_ABORT = 2,      // stop: the move will not be played
};

// variables

extern std::atomic<int>  searchInterrupt;  // a SearchInterrupt; the input reader raises it, the engine clears it
extern std::atomic<bool> statusRequested;  // the input reader asks the running search for a status line
extern std::atomic<bool> searchPaused;     // "pause" until "resume": the engine thinks no further

// functions

// A ponder search is about to start: no hit has come for it yet. Called
// before the search starts, since the hit may come at any time after.
extern void armPonder();
// The move pondered on was played, at clock value `at`: the ponder search
// becomes the move's own search under its own limits' budget, extension
// and hard limit. The hard limit counts from `at`; the budget from the
// start of the search, so the time pondered counts as spent on the move.
extern void ponderHit(int64_t at);
// The same with the clock rule's values computed when the move came.
extern void ponderHitWith(int64_t at, int64_t budget, int64_t extra, int64_t hardLimit);
// A hit has come since armPonder.
extern bool ponderHitCame();

// Nodes between two clock readings for a move whose first time limit
// (budget or hard limit, the smaller) lies this many ms away: a power of two.
extern uint64_t pollIntervalFor(int64_t ms);
// Opens the clock of a move: start time, node count, stop flag, extension,
// budget, hard limit and poll interval from the limits.
extern void startClock(SearchWorker& w, const SearchLimits& limits);
// Stops the search on an interrupt or SIGTERM, prints a requested status
// line, then reads the clock and decides whether time is up (the hard limit
// always; the budget once the first iteration is done); returns
// searchStopped.
extern bool pollTime(SearchWorker& w);
// Where the main searcher's search stands (running, or last run), with the
// clock reading given; the nodes of every searcher.
extern StatusReport statusOf(const SearchWorker& w, int64_t now);
// Waits while the engine is paused, until "resume", an interrupt or SIGTERM;
// returns the ms waited (which the move that runs does not count).
extern int64_t  waitWhilePaused();
// pollTime with the clock reading given (the tests drive it with made-up times).
extern bool pollTimeAt(SearchWorker& w, int64_t now);
// After a finished iteration of the given depth and score: may the next one start?
extern bool iterationMayContinue(SearchWorker& w, int score, int depth);

// Counts the node being entered and polls the clock every pollMask + 1
// nodes; true when the search has been stopped.
inline bool countNodeStops(SearchWorker& w) {
    if ((++w.st.nodeCount & w.st.pollMask) == 0) pollTime(w);
    return w.st.searchStopped;
}
