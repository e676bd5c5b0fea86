// search.h: the think driver, which chooses the engine's move within the
// limits the caller gives.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"

// constants

constexpr int FIRST_ITERATION_DEPTH = 2;  // iterative deepening starts here
constexpr int MAX_ITERATION_DEPTH = 90;   // and never goes deeper
constexpr int BOOK_PHASES = 12;           // entries of BookPercent
constexpr int64_t NO_HARD_LIMIT = INT64_MAX / 4;  // a move without a hard time limit

extern const int BookPercent[BOOK_PHASES]; // book chance (+10) by full moves played

// The input fuzzer's build keeps every search small, whatever its commands
// ask for, so that each input runs in milliseconds.
#ifdef ZORVIK_FUZZ_LIMITS
constexpr uint64_t NODE_CEILING = 1024;
#else
constexpr uint64_t NODE_CEILING = 0;       // none
#endif

// types

// What one think may do: built by the caller for every move and handed over
// as a value, so nothing of it outlives the move.
struct SearchLimits {
    int64_t budget;  // milliseconds meant for this move
    int64_t extra;   // what the one extension of this move may add to it
    int  maxDepth;   // last iteration depth, MAX_ITERATION_DEPTH in play
    bool useBook;    // offer the position to the opening book
    bool learn;      // record the searched root in the position table
    bool post;       // print a thinking line at each new best root move
    // beyond play in a WinBoard interface (all off when left out)
    bool ignoreLearned;   // do not probe the book and learned positions
    bool uci;             // thinking lines as UCI "info" lines, one more after every iteration
    uint64_t maxNodes;    // stop after about this many nodes (at the next clock poll); 0: no limit
    bool fixedTime;       // spend the budget whole: no iteration is given up for lack of time
    // Milliseconds after which the clock poll stops the move whatever the
    // budget and its extension say: what a fixed time per move or the clock
    // left allows. Last, so the limits written out above may leave it.
    int64_t hardLimit = NO_HARD_LIMIT;
    // Nodes a second the time is counted in ("nps"): the clock of the move is
    // its node count, so a move of N ms searches about N * nodeRate / 1000
    // nodes on any machine. 0: the wall clock.
    uint64_t nodeRate = 0;
};

struct ThinkResult {
    int score;      // engine's view; MATE_AT_ONCE = the move mates at once
    int depth;      // iteration depth behind score; 0 for forced and book moves
    Move bestMove;  // the move to play
    bool fromBook;  // the move came from the opening book
};

// functions

// Limits of a move in play: the budget and extension given, full depth,
// book, learning and thinking lines.
extern SearchLimits playLimits(int64_t budget, int64_t extra);
// 0 when the side to move has no legal move, else 1 with *result filled.
extern int          think(const SearchLimits& limits, ThinkResult* result);
// 1 when a draw r (0..99) asks the book after gameLength half-moves.
extern int          bookIsAsked(int gameLength, int r);
