// fen.h: setting up the position from FEN text, and the start position.
#pragma once

// includes

#include "board/position.h"

// constants

#define START_FEN "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"
constexpr int FEN_BUFFER_SIZE = 256;

// functions

// 1 and the position with an empty line of moves on success; 0 with the
// previous position untouched.
extern int setupFen(Position& pos, const char* text);
extern int setStartPosition(Position& pos);
// Square named by the first two characters ("a8" = 0 .. "h1" = 63), or -1.
extern int squareFromText(const char* text);
