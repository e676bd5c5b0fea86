// ponder.h: thinking on the opponent's time in a WinBoard game. After its
// move the engine searches the reply it expects, on a copy of the game and
// on a thread of its own, while the command loop goes on reading: the
// clock commands and "ping" are taken beside it, the expected move turns
// it into the engine's own search (a ponder hit), and every other command
// stops it first.
#pragma once

// includes

#include <cstdint>

#include "engine/engine.h"
#include "protocol/thinking.h"
#include "search/search.h"

// constants

constexpr uint64_t PONDER_CHOICE_NODES = 20000;  // the short search that names a reply when nothing else does

// functions

// The opponent's move to ponder on in the game position: the hint (a book
// move, or the reply the last search expected), else the best move of a
// short search; 0 when the opponent has no legal move.
extern Move choosePonderMove(const Engine& engine);
// Starts pondering on the chosen move under limits (the depth limit, the
// probes of the game), its thinking lines told by lines, which lives as long
// as the search; nothing when there is no move.
extern void startPondering(Engine& engine, const SearchLimits& limits, WinboardPonderReporter* lines);
extern bool isPondering(const Engine& engine);
// The opponent's move the ponder search assumes.
extern Move ponderedMove(const Engine& engine);
// Stops the ponder search and waits for it; what it found is dropped.
// Nothing when none runs.
extern void stopPondering(Engine& engine);
// The opponent played the pondered move, which is in the game now; it came
// at clock value `arrived`. The ponder search goes on as the engine's own
// under limits (the clock rule as it stands now), with the input reader
// watching; then the reply is played and printed as engineReply does.
// TURN_PLAYED, TURN_NONE or TURN_STOPPED.
extern int  replyAfterPonderHit(Engine& engine, const SearchLimits& limits, int64_t arrived);
