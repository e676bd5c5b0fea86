// movetext.h: moves in coordinate notation, both ways.
#pragma once

// includes

#include "board/position.h"

// variables

extern const char* const SquareNames[64];   // "a8" .. "h1"
extern const char* const PromotionLetters[8]; // by PieceType: "", "p", "n", "b", "r", "q", "k"

// functions

// Writes e2e4 / e7e8q into buffer (6 bytes at least) and returns it.
extern char* moveToText(Move m, char* buffer);
// 1 and *moveOut when text names a legal move of the position; uses ply 0's list.
extern int   textToMove(Position& pos, MoveStack& ms, const char* text, Move* moveOut);
