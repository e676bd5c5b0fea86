// bookmove.h: choosing a book move among the root moves.
#pragma once

// includes

#include "board/position.h"
#include "book/postable.h"

// constants

constexpr int BOOK_CANDIDATE_SLOTS = 512;   // room of the candidate arrays

// functions

// A book move from moveList[first..last], or 0.
extern Move chooseBookMove(int first, int last);
// Root moves of moveList[first..last] whose resulting position is in the table,
// with those entries; entries and moves hold BOOK_CANDIDATE_SLOTS each.
extern int  collectBookCandidates(int first, int last, PositionEntry** entries, Move* moves);
