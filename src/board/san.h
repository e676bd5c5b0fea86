// san.h: moves in standard algebraic notation (Nf3, exd5, e8=Q, O-O, Qxf7#),
// read and written for the current position.
#pragma once

// includes

#include <string_view>

#include "board/position.h"

// constants

constexpr int SAN_BUFFER_SIZE = 12;   // longest SAN ("Qa1xh8=Q+" is 9) and its terminator

// functions

// 1 and *moveOut when text is the SAN of exactly one legal move of the
// position; 0 when it names none (illegal or unreadable) or several
// (ambiguous). Check and mate marks (+ #), annotations (! ?) and an "e.p."
// suffix are ignored; promotions come with or without "=", castling as O-O or
// 0-0. Uses ply 0's move list.
extern int   sanToMove(Position& pos, MoveStack& ms, std::string_view text, Move* moveOut);
// Writes the SAN of m, a legal move of the position, with its check or mate
// mark into buffer (SAN_BUFFER_SIZE bytes) and returns it. Uses the move lists
// of plies 0 and 1; the position is unchanged afterwards.
extern char* moveToSan(Position& pos, MoveStack& ms, Move m, char* buffer);
