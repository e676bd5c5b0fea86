// turn.h: the engine's turn: repetition note, reply, "go", resignation and
// the learning pass over a game going badly.
#pragma once

// includes

#include "search/search.h"

// variables

extern int lastEngineLength;   // gameLength just after the engine's previous reply
extern int lastEngineSide;     // side the engine played at that reply
extern int lastEngineScore;    // score of that reply
extern int lossStreak;         // replies in a row at -50 or worse, none better than the last

// functions

// Prints the repetition note when the current position occurred twice before.
extern void checkRepetition();
// The engine answers the opponent's move within the limits (nothing printed
// without a move).
extern void engineReply(const SearchLimits& limits);
// "go": 1 when a move was played and printed; the caller then leaves force mode.
extern int  engineGo(const SearchLimits& limits);
// Tracks a losing game after the engine's reply: n is gameLength after it,
// side the engine's side, score its score. Runs the learning pass when due
// and returns the stage: 1 warn, 2 resign, 0 nothing to say.
extern int  trackResignation(int n, int side, int score);
