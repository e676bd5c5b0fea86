// bookmove.h: choosing a book move among the root moves.
#pragma once

// includes

#include "board/position.h"
#include "book/postable.h"

// constants

constexpr int BOOK_CANDIDATE_SLOTS = 512;   // room of the candidate arrays
constexpr int BOOK_PHASES = 12;             // entries of BookPercent

extern const int BookPercent[BOOK_PHASES]; // book chance (+10) by full moves played

// functions

// 1 when a draw r (0..99) asks the book after gameLength half-moves.
extern int  bookIsAsked(int gameLength, int r);
// The book's move for the position, asked with the chance the game's length
// gives (one draw of randomNext), or 0: never for a position with fewer than
// two legal moves. Uses ply 0's move list.
extern Move askBook(Position& pos, MoveStack& ms);
// A book move from moveList[first..last], or 0.
extern Move chooseBookMove(Position& pos, MoveStack& ms, int first, int last);
// Root moves of moveList[first..last] whose resulting position is in the table,
// with those entries; entries and moves hold BOOK_CANDIDATE_SLOTS each.
extern int  collectBookCandidates(Position& pos, MoveStack& ms, int first, int last, PositionEntry** entries, Move* moves);
// The chance in percent that askBook plays each of the count candidates
// collectBookCandidates found, after gameLength half-moves in a position of
// legalMoves legal moves: the chance the book is asked, shared among the
// least punished book moves; 0 for the others.
extern void bookMoveChances(int gameLength, int legalMoves, PositionEntry* const* entries, int count, double* percent);
