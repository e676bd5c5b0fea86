// search.h: the think driver, which chooses the engine's move.
#pragma once

// includes

#include "board/position.h"

// types

struct ThinkResult {
    int score;      // engine's view; 999998 = the move mates at once
    int depth;      // iteration depth behind score; 0 for forced and book moves
    Move bestMove;  // the move to play
};

// functions

// 0 when the side to move has no legal move, else 1 with *result filled.
extern int think(ThinkResult* result);
