// searchpv.h: the principal-variation search at the root and along the
// expected line, the root bookkeeping of an iteration, and its report.
#pragma once

// includes

#include <cstddef>
#include <cstdint>

#include "board/position.h"
#include "search/state.h"

// constants

constexpr int ROOT_BEST_BAND = 1000000;  // root moves that became best score above every other

// functions

// Open-window search of the root or of a node on the expected line.
extern int  searchPv(SearchWorker& w, int alpha, int beta, int depth, bool inCheck, Move pvOut[], Move* bestOut);
// dst becomes m followed by src's line from the next ply on.
extern void updatePv(int ply, Move dst[], const Move src[], Move m);
// True when a MultiPV line before the one searched now begins with m.
extern bool earlierLineTakes(const SearchState& st, Move m);
// A new best root move in moveList slot `slot`: the bookkeeping the time
// rules and the next iteration read, and the thinking line.
extern void recordRootBest(SearchWorker& w, int slot, int depth, int score, int legal, const Move pv[]);
// The score a thinking line shows: at a root the endgame tables decided,
// their score, unless the search has found a mate.
extern int  shownScore(const SearchState& st, int score);
// Hands a thinking line of the search to the limits' reporter, if any.
extern void reportThinking(SearchWorker& w, int depth, int score, const Move pv[], bool iterationDone);
