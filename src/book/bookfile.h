// bookfile.h: reading the opening book file into the position table.
#pragma once

// constants

constexpr int BOOK_LINE_SIZE = 65534;   // line buffer, terminator included; longer lines come in pieces

// functions

// Plays every line of the book from the start position and adds each position
// reached by a book move; the game in progress is put back afterwards. A
// line with a byte no text holds (a NUL, a control character) is an error
// line and is not played; lines are numbered as in the file.
// Returns the number of error lines noted, -1 when the file cannot be opened
// or is no regular file (a folder, a device, a pipe).
extern int  loadBook(const char* path);
