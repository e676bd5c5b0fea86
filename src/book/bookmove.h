// bookmove.h: choosing a book move among the root moves.
#pragma once

// includes

#include "board/position.h"

// functions

// A book move from moveList[first..last], or 0.
extern Move chooseBookMove(int first, int last);
