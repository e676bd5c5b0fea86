// search.h: the think driver, which chooses the engine's move.
#pragma once

// includes

#include "board/position.h"

// constants

constexpr int FIRST_ITERATION_DEPTH = 2;  // iterative deepening starts here
constexpr int MAX_ITERATION_DEPTH = 90;   // and never goes deeper
constexpr int BOOK_PHASES = 12;           // entries of BookPercent

extern const int BookPercent[BOOK_PHASES]; // book chance (+10) by full moves played

// types

struct ThinkResult {
    int score;      // engine's view; 999998 = the move mates at once
    int depth;      // iteration depth behind score; 0 for forced and book moves
    Move bestMove;  // the move to play
};

// What a think may do beyond choosing its move. Play always uses the
// defaults; the bench turns the extras off for a reproducible signature.
struct ThinkSettings {
    int  maxDepth;  // last iteration depth, MAX_ITERATION_DEPTH in play
    bool useBook;   // offer the position to the opening book
    bool learn;     // record the searched root in the position table
};

// variables

extern ThinkSettings thinkSettings;          // settings of the next think
extern Move          prevPv[PLY_ARRAY_SIZE]; // the last finished iteration's line

// functions

// 0 when the side to move has no legal move, else 1 with *result filled.
extern int  think(ThinkResult* result);
// Everything one engine move starts without: tables, killers, history, the
// principal variations and the root bookkeeping.
extern void resetSearchState();
// 1 when a draw r (0..99) asks the book after gameLength half-moves.
extern int  bookIsAsked(int gameLength, int r);
