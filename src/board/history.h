// history.h: playing moves into the game history, taking back and replaying.
#pragma once

// includes

#include "board/position.h"

// functions

// 1 when m entered the game, 0 when the game already holds MAX_GAME_MOVES.
extern int  playGameMove(Move m);
// Takes back the last game move; 0 when there is none.
extern int  takeBackGameMove();
// Plays again the next taken-back move; 0 when there is none.
extern int  replayGameMove();
