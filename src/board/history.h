// history.h: playing moves into the line of game moves and taking them back.
#pragma once

// includes

#include "board/position.h"

// functions

// 1 when m entered the game, 0 when the game already holds MAX_GAME_MOVES.
extern int playGameMove(Position& pos, Move m);
// Takes back the last game move; 0 when there is none.
extern int takeBackGameMove(Position& pos);
