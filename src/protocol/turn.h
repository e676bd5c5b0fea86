// turn.h: the engine's turn in a WinBoard game: repetition note, reply,
// "go", the resignation lines; and what the engine's own moves answer
// beyond them: hints, draw offers, the book moves of the position.
#pragma once

// includes

#include "engine/engine.h"
#include "search/search.h"

// constants

constexpr int TURN_NONE = 0;      // no move: none legal, or the game is full
constexpr int TURN_PLAYED = 1;    // the move was played and printed
constexpr int TURN_STOPPED = 2;   // the interface stopped the search; nothing played

constexpr int DRAW_MARGIN = 15;   // centipawns either side of a draw that make a draw offer welcome

// functions

// Prints the repetition note when the current position occurred twice before.
extern void checkRepetition();
// The engine answers the opponent's move within the limits (nothing printed
// without a move, or when the interface stopped the search to end the game):
// TURN_PLAYED, TURN_NONE or TURN_STOPPED.
extern int  engineReply(Engine& engine, const SearchLimits& limits);
// The reply r that the engine's side found (a ponder search that became the
// engine's own) is played, tracked and printed as engineReply does; the
// reply expected after it is taken from the last search's line.
extern void playFoundReply(Engine& engine, int side, const ThinkResult& r);
// The opponent's move the last search's line expects after r's move; 0 when
// r came from the book or the line ends with it.
extern Move lineReplyTo(const ThinkResult& r);
// "go": TURN_PLAYED when a move was played and printed (the caller then
// leaves force mode), TURN_NONE without a legal move or room in the game,
// TURN_STOPPED when the interface stopped the search.
extern int  engineGo(Engine& engine, const SearchLimits& limits);
// The analysis of the position within the limits: thinking lines only,
// nothing played or learned. 1 when it ended by itself, 0 when stopped.
extern int  engineAnalyze(Engine& engine, const SearchLimits& limits);
// A move to suggest to the opponent: a book move (with OwnBook), else the
// reply the engine's last search expected; 0 when there is none.
extern Move engineHint(const Engine& engine);
// An offer of a draw: true when the engine takes it, its last searched
// score being within DRAW_MARGIN of a draw in the game's current position
// or the one before the opponent's move. Book and forced moves carry no
// score: an offer after them is declined.
extern bool acceptsDraw(const Engine& engine);
// The game changed in a way acceptsDraw cannot see (a new set-up).
extern void forgetEngineScore(Engine& engine);
// "bk": a line per book or learned move of the position, beginning with a
// space: book or learned (with its score and depth), its counter, and the
// chance the book choice plays it; then an empty line.
extern void printBookMoves(const Engine& engine);
