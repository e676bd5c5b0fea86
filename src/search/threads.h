// threads.h: the searchers of a move: the main one, which runs on the
// thread that calls think, and the helpers, each on a thread of its own,
// started once and reused for every move. Helpers search the same root on
// their own copies and share only the transposition table with the others.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"
#include "search/search.h"
#include "search/state.h"

// constants

constexpr int MAX_SEARCH_THREADS = 256;
constexpr uint64_t HELPER_POLL_INTERVAL = 1024;  // nodes between a helper's looks at the stop signal

// functions

// Searchers per move from now on (clamped to 1..MAX_SEARCH_THREADS): helper
// threads are started or ended to match. Only between searches.
extern void setSearchThreads(int threads);
extern int  searchThreads();
// Forgets what the helpers counted in the last move (they are idle): a move
// they take no part in, a forced one, sums only the main searcher's.
extern void clearHelperCounts();
// The helpers start on root under limits; returns at once.
extern void startHelpers(const Position& root, const SearchLimits& limits);
// Raises the stop signal and waits until every helper is idle again.
extern void stopHelpers();
// True once the main searcher has raised the stop signal of the move.
extern bool helpersStopped();
// Nodes of every searcher of the move: the main one's own count and each
// helper's count as of its last poll.
extern uint64_t totalNodes(const SearchWorker& main);
// The same for the endgame-table hits; -1 when the move uses no tables.
extern int64_t totalTableHits(const SearchWorker& main);
// One helper's search of the move (think.cpp).
extern void helperSearch(SearchWorker& w, const Position& root, const SearchLimits& limits);
