// ordering.h: the ordering score of every generated move, the selection step
// that tries moves best-first, and the static exchange on a square.
#pragma once

// includes

#include "board/position.h"
#include "search/state.h"

// constants

constexpr int ORDER_BASE = 10000;        // added to captures, promotions and moves with a bonus
constexpr int HASH_MOVE_SCORE = 12220;   // the move to try first (22220 with the base)
constexpr int EN_PASSANT_SCORE = 200;    // an en-passant capture, whatever the exchange
constexpr int KILLER1_BONUS = 100;
constexpr int KILLER2_BONUS = 30;
constexpr int LINE_BONUS = 20;           // the move of the current principal variation at this ply
constexpr int OLDER_LINE_BONUS = 10;     // the move of the older principal variation at this ply
constexpr int HISTORY_LIMIT = 10000;     // largest historyTable value

// functions

// Scores moveList[first..last] (both included) into the search state's moveScores.
extern void scoreMoves(SearchWorker& w, Move hashMove, Move killer1, Move killer2, Move lineMove, Move olderLineMove,
                       int first, int last);
// Brings the best-scored move of slots i..end-1 (the earliest among equals) to slot i.
extern void pickNextMove(SearchWorker& w, int i, int end);
// Value for side of going on with the captures on target, within alpha..beta.
extern int  staticExchange(const Position& pos, int alpha, int beta, int target, int side, int occupant, int gains[2]);
// Square of side's least valuable piece attacking target with only the
// pieces on `occupied` standing, -1 when none.
extern int  leastAttacker(const Position& pos, int side, int target, SquareSet occupied);
// Material the side to move expects to win by the capture m (not en passant).
extern int  captureExchange(const Position& pos, Move m);
