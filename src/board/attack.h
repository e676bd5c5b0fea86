// attack.h: attack tests, check, castling legality and the legal-move list.
#pragma once

// includes

#include "board/position.h"

// functions

extern int isAttacked(int target, int by);
extern int pieceReaches(int type, int by, int from, int target, int index);
extern int inCheck();
extern int castleIsLegal(Move m);
extern int generateLegalMoves();
