// movetext.h: moves in coordinate notation, both ways.
#pragma once

// includes

#include "board/position.h"

// variables

extern const char* const SquareNames[64];   // "a8" .. "h1"
extern const char* const PromotionLetters[8]; // by PieceType: "", "p", "n", "b", "r", "q", "k"

// types

// How a Fischer random castling is written: as the king taking its own rook
// (e1h1, the UCI form) or as O-O / O-O-O (the WinBoard form). Standard chess
// writes the king's step (e1g1) either way.
enum CastlingNotation { KING_TAKES_ROOK, CASTLING_LETTERS };

extern CastlingNotation castlingNotation;   // KING_TAKES_ROOK unless the protocol says otherwise

// functions

// Writes e2e4 / e7e8q into buffer (6 bytes at least) and returns it. A
// castling is written by the rules and rooks of pos (without it, of the game
// position: every position of one game castles with the same rooks).
extern char* moveToText(const Position& pos, Move m, char* buffer);
extern char* moveToText(Move m, char* buffer);
// 1 and *moveOut when text names a legal move of the position; uses ply 0's
// list. A Fischer random position reads its castlings in both notations
// (O-O, o-o, 0-0 and the long forms; the king taking its rook), and the
// king's step to its target when that is no other move.
extern int   textToMove(Position& pos, MoveStack& ms, const char* text, Move* moveOut);
