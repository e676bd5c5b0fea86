// booktool.h: the owner's book tools: `book build` makes a book file from a
// PGN collection, `book check` reports a book's error lines as the engine
// notes them when it loads the book.
#pragma once

// constants

constexpr int BOOK_DEFAULT_PLIES = 16;   // longest line a built book holds, by default
constexpr int BOOK_MAX_PLIES = 100;      // longest line one may ask for
constexpr int BOOK_DEFAULT_MIN_GAMES = 2;

// functions

// zorvik book build GAMES.pgn [options] | book check FILE | book moves GAMES.pgn
extern int bookCommand(int argc, char** argv);
