// setup.h: the set-up commands of protocol version 1, for interfaces that do
// not use setboard: the board of "edit" mode, built one piece at a time, and
// the current position with the other side to move ("white", "black"). Both
// end in FEN text, which the command layer sets up as a new game.
#pragma once

// includes

#include <cstddef>

// types

// The board being edited: a piece letter per square ('P' White, 'p' Black,
// 0 empty), a8 first, and the colour the next piece gets.
struct EditBoard {
    char squares[64];
    bool black;   // "c" switches the colour; White at first
};

// functions

// The board of the current position, White's pieces next.
extern void editBegin(EditBoard* b);
// One edit command: "c", "#" (clear the board), a piece and square ("Pa4",
// placed in the current colour) or "x" and a square (emptied). False when
// the word is none of these; the board is then as it was.
extern bool editCommand(EditBoard* b, const char* word);
// FEN text of the edited board with the given side to move. A king and rook
// on their home squares may castle; no en passant.
extern void editedFen(const EditBoard& b, int sideToMove, char* out, size_t size);
// FEN text of the current position with the given side to move, its castling
// rights kept and no en passant.
extern void positionFenWithSide(int sideToMove, char* out, size_t size);
