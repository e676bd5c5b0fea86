// evaltables.h: the piece-square tables and the recount of pstSum.
#pragma once

// includes

#include "board/position.h"

// variables

extern int       PieceSquareTable[2][8][64]; // [side][type][square]
extern const int PieceTableScale[8];         // largest value of each built table
extern const int PawnSquareValues[64];       // pawn table in Black's orientation

// functions

// Builds every table, then recounts pstSum of both sides from the piece lists.
extern void initEvalTables();
extern void buildPieceTable(int type, int side, int table[64], int scale);
