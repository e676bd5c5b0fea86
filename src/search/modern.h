// modern.h: the modern alpha-beta search: principal-variation search with a
// bucketed table whose move is tried first, null move, reverse futility,
// late-move reductions from a logarithmic table, late-move, futility and
// exchange pruning, history with counter-move and continuation history,
// internal iterative reduction and singular extensions; its quiescence
// search; and the aspiration windows of its iterations.
#pragma once

// includes

#include "board/position.h"
#include "search/state.h"

// functions

// Clears the modern search's stack and histories for a new move.
extern void resetModern(SearchWorker& w);
// One iteration of the given depth from the root, inside aspiration windows
// around the last iteration's score; the root score.
extern int  modernIteration(SearchWorker& w, int depth);
// The open-window search of the root (think's root move list), the line
// into pvOut; MultiPV's further lines call it too.
extern int  modernRoot(SearchWorker& w, int alpha, int beta, int depth, Move pvOut[]);
// The quiescence search of the modern search.
extern int  modernQuiesce(SearchWorker& w, int alpha, int beta, bool inCheck);
