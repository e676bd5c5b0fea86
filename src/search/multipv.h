// multipv.h: the root's lines beyond the best one. The iteration's own
// search finds the best line as it always does; each further line is then
// the best of the root moves that no line before it begins with, searched
// with the open window at the same depth. Also the choice of the root
// moves a search may take at all ("searchmoves", "exclude").
#pragma once

// includes

#include "board/position.h"
#include "search/state.h"

// functions

// Keeps of the root list only the moves the limits allow; with none of
// them legal the list stays whole. Call before the root is scored.
extern void keepAllowedRootMoves(SearchWorker& w);
// Lines the iteration looks for: MultiPV, at most one per root move.
extern int  rootLineCount(const SearchWorker& w);
// After the iteration's own search at depth: lines 2.. of it (the root
// search skips the moves earlier lines begin with and records its best in
// the line's slot). The search
// may stop in between (st.searchStopped); the lines are then incomplete.
extern void searchFurtherLines(SearchWorker& w, int depth);
// Reports every line of the finished iteration, the best score first.
extern void reportLines(SearchWorker& w, int depth);
