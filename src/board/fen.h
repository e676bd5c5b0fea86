// fen.h: setting up the position from FEN text, and the start position.
#pragma once

// includes

#include <cstddef>

#include "board/position.h"

// constants

#define START_FEN "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"
constexpr int FEN_BUFFER_SIZE = 256;

// functions

// 1 and the position with an empty line of moves on success; 0 with the
// previous position untouched, also for a position whose side not to move
// is in check. With chess960 the position is Fischer random
// whatever its text (K Q k q name the outermost rooks); without, only a text
// that cannot be standard chess makes it so: a file letter among the
// castling rights, or a right beside a king off the e-file.
extern int setupFen(Position& pos, const char* text, bool chess960 = false);
extern int setStartPosition(Position& pos, bool chess960 = false);
// The castling field of the position into out (9 bytes at least): K Q k q
// in standard chess; in Fischer random X-FEN (K Q k q for the outermost rooks,
// the file letter for an inner one) or, with shredder, file letters only.
// "-" without rights.
extern char* castlingField(const Position& pos, char* out, bool shredder);
// FEN text of the position: placement, side to move, castling rights, and
// "-" for en passant.
extern void positionFen(const Position& pos, char* out, size_t size);
// Square named by the first two characters ("a8" = 0 .. "h1" = 63), or -1.
extern int squareFromText(const char* text);
