// quiesce.h: the horizon search over captures and promotions, and over every
// evasion when in check.
#pragma once

// includes

#include "search/state.h"

// functions

// Score of the current position from the side to move's view; inCheck must
// tell whether the side to move is in check.
extern int quiesce(SearchWorker& w, int alpha, int beta, bool inCheck);
