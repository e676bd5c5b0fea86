// state.h: the search worker: one searcher's position, move lists,
// evaluation scratch and mutable state (the clock of the move, the node
// counter and the stop flag, the per-ply lines and killers, the history,
// the root bookkeeping and the move scores), one record with one reset.
#pragma once

// includes

#include <atomic>
#include <cstdint>

#include "board/position.h"
#include "eval/evaluate.h"
#include "search/modernstate.h"
#include "search/search.h"

// types

struct SearchState {
    SearchLimits limits;              // what this move may do
    // the clock of the move
    int64_t  timeBudget;              // milliseconds meant for this move; grows once by extraTime
    int64_t  extraTime;               // what the one extension may add
    int64_t  hardLimit;               // milliseconds the move never reaches, extension or not
    bool     timeExtended;            // the one extension of this move has been granted
    uint64_t pollMask;                // the clock is polled when the node count has these bits clear
    int64_t  searchStartTime;         // clock value (milliseconds) when the move started
    int64_t  lastClockTime;           // clock value of the most recent poll
    bool     searchStopped;           // set once time is up; every search level returns 0
    bool     ponderWaiting;           // a ponder search still waits for its hit: no clock yet
    uint64_t nodeCount;               // nodes entered since the move started
    // the lines and killers, by ply
    Move followPv[PLY_ARRAY_SIZE];    // previous iteration's line, consumed ply by ply
    Move killer1[PLY_ARRAY_SIZE];     // newest move that raised alpha at each ply
    Move killer2[PLY_ARRAY_SIZE];     // the one before it
    Move rootPv[PLY_ARRAY_SIZE];      // the line the current iteration builds at the root
    Move olderPv[PLY_ARRAY_SIZE];     // the line of the iteration before the last
    Move prevPv[PLY_ARRAY_SIZE];      // the last finished iteration's line
    bool inNullMove;                  // a null-move search runs below the current node
    bool reducedNode;                 // the nearest move loop above reduced this subtree
    bool nullMoveEnabled;             // null moves are sound in this move's position
    int  rootReversibleCount;         // reversible half-moves that end the game before the root
    // the root bookkeeping
    int  rootBestScore;               // score of the latest new best root move
    int  rootBestDepth;               // iteration depth at which it became best
    int  latestScore;                 // the same score, for the time rules
    int  previousScore;               // latestScore when rootBestDepth last changed
    int  iterationCount;              // iterations started in this move
    int  iterationDepth;              // depth of the iteration running now
    int  rootMoveCount;               // legal root moves
    int  rootMovesDone;               // root moves of this iteration taken up so far
    Move currentRootMove;             // the root move being searched
    bool tableRoot;                   // the endgame tables cut the root moves to those that keep their result
    int  tableRootScore;              // the tables' score of the root then
    uint64_t tbHits;                  // endgame-table probes of this searcher that gave a result
    int  rootLine;                    // the MultiPV line the root search looks for now, 0 the best
    // move ordering
    int historyTable[32][64];         // [piece-list slot of the mover][to-square]
    int moveScores[MOVE_LIST_SIZE];   // ordering score of each moveList slot
    Move tableRootMoves[MAX_POSITION_MOVES];  // the root moves the tables keep, for the helpers (when tableRoot)
    // the MultiPV lines of the iteration running (written before they are read)
    int  lineScores[MAX_MULTI_PV];
    Move linePvs[MAX_MULTI_PV][PLY_ARRAY_SIZE];
};

// One searcher: the position it searches (its own copy of the root and the
// line below it), the move lists of that line, the evaluation's working
// memory, and its search state. Nothing in it is touched by another searcher.
struct SearchWorker {
    SearchState st;       // what the search of this move has found and decided so far
    ModernState modern;   // the modern search's stack and histories (unused by the classic one)
    Position pos;         // the root position, then the line being searched
    MoveStack moves;      // the move lists of pos's line
    EvalScratch eval;     // attack sets, slider records and cache of its evaluations
    int index = 0;        // 0: the main searcher, the only one that reads the clock and decides to stop
    std::atomic<uint64_t> nodesShown{0};  // a helper's node count as of its last poll, for the main one to sum
    std::atomic<uint64_t> tbHitsShown{0}; // and its table hits
};

// functions

// Everything one move starts from: the limits, the clock opened now, no
// killers, history or lines, the root bookkeeping at its start.
extern void resetSearchState(SearchWorker& w, const SearchLimits& limits);
