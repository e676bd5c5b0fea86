// tablesearch.h: what the searches take from the endgame tables: the
// score of a table result, the probe of a node inside the search, and the
// root moves that keep the tables' result. Each takes the tables as the
// search's limits hand them over, so any search can call them.
#pragma once

// includes

#include "board/position.h"
#include "search/search.h"

// constants

constexpr int TABLE_STORE_DEPTH_BONUS = 6;  // a table result stands for a search this much deeper

// functions

// The score of a TableResult at ply: a win or loss near the table-win
// score, a draw 0; with the 50-move rule a cursed win and a blessed loss
// are draws, without it a win and a loss.
extern int tableScore(int result, int ply, bool fiftyMoveRule);
// The probe of a node below the root: when the move that reached it was a
// capture or a pawn move, the depth is at least the probe depth and the
// tables hold the position, true with its score and what that score bounds
// (BOUND_LOWER for a win, which a mate may beat; BOUND_UPPER for a loss;
// BOUND_EXACT for a draw).
extern bool probeTablesInSearch(const TablebaseUse& use, const Position& pos, int depth, int* score, int* bound);
// The n root moves in moves (legal moves of pos), cut down to those that
// keep the tables' result: a win goes the quickest way to the next capture
// or pawn move (so the 50-move rule never draws it), a draw is not lost, a
// loss takes the longest way. *n gets the number kept, *score the root's table
// score. False, and the moves untouched, when the tables do not hold pos.
// One caller at a time.
extern bool keepTableRootMoves(const TablebaseUse& use, const Position& pos, Move* moves, int* n, int* score);
