// evaltables.cpp: the piece-square tables. The piece tables are computed
// from how much of the board, weighted towards the far side, a piece reaches
// from each square; the pawn table is fixed.
#include "eval/evaltables.h"

#include "board/tables.h"

// constants

const int PieceTableScale[8] = {0, 0, 32, 32, 32, 32, 36, 0};

// Black's orientation: row 0 is Black's back rank.
const int PawnSquareValues[64] = {
     0,  0,  0,  0,  0,  0,  0,  0,
     4,  4,  4,  0,  0,  4,  4,  4,
     6,  8,  2, 10, 10,  2,  8,  6,
     6,  8, 12, 16, 16, 12,  8,  6,
     8, 12, 16, 24, 24, 16, 12,  8,
    12, 16, 24, 32, 32, 24, 16, 12,
    12, 16, 24, 32, 32, 24, 16, 12,
     0,  0,  0,  0,  0,  0,  0,  0,
};

// variables

int PieceSquareTable[2][8][64];

// functions

void buildPieceTable(int type, int side, int table[64], int scale) {
    // The starting weight is the number of rows advanced: for White row 6 counts 1 and row 0
    // counts 7, for Black the row itself.
    int base[64], value[64] = {};
    for (int sq = 0; sq < 64; sq++) base[sq] = side == WHITE ? 7 - squareRow(sq) : squareRow(sq);
    bool slider = type == BISHOP || type == ROOK || type == QUEEN;
    int best = 0;
    for (int pass = 0; pass < 3; pass++) {
        for (int sq = 0; sq < 64; sq++)
            for (int i = RayFirst[type]; i <= RayLast[type]; i++) {
                int d = RayOffsets[i];
                for (int x = toX88(sq) + d; !offBoard(x); x += d) {
                    // value is not cleared between passes, so each pass adds the reach over the
                    // previous pass's results to what is there.
                    value[sq] += base[fromX88(x)];
                    if (value[sq] >= best) best = value[sq];
                    // Knights and kings take one step per direction; sliders run on to the edge,
                    // as no pieces are considered.
                    if (!slider) break;
                }
            }
        // Copied only after the whole pass, so the result does not depend on the order of squares.
        for (int sq = 0; sq < 64; sq++) base[sq] = value[sq];
    }
    // The best square gets exactly scale, and the rest are truncated: half of best at scale 32
    // gives 16.
    for (int sq = 0; sq < 64; sq++) table[sq] = best > 0 ? value[sq] * scale / best : 0;
}

void initEvalTables() {
    for (int side = WHITE; side <= BLACK; side++)
        for (int t = KNIGHT; t <= KING; t++)
            buildPieceTable(t, side, PieceSquareTable[side][t], PieceTableScale[t]);
    // These additions do not pile up on repeated calls, because buildPieceTable has just
    // overwritten the tables.
    PieceSquareTable[WHITE][BISHOP][49] += 2;  // b2
    PieceSquareTable[WHITE][BISHOP][54] += 2;  // g2
    PieceSquareTable[BLACK][BISHOP][9] += 2;   // b7
    PieceSquareTable[BLACK][BISHOP][14] += 2;  // g7
    for (int sq = 0; sq < 64; sq++) {
        PieceSquareTable[BLACK][PAWN][sq] = PawnSquareValues[sq];
        // 63 - sq turns the board round. The files are mirrored too, which is harmless only while
        // each row of PawnSquareValues is symmetric.
        PieceSquareTable[WHITE][PAWN][sq] = PawnSquareValues[63 - sq];
    }
    for (int side = WHITE; side <= BLACK; side++) {
        int sum = 0;
        for (int slot = pos.listFirst[side]; slot <= pos.listLast[side]; slot++) {
            int sq = pos.pieceList[slot];
            // A negative entry is an empty slot and must not index the board.
            if (sq >= 0) sum += PieceSquareTable[side][pos.board[sq]][sq];
        }
        pos.pstSum[side] = sum;
    }
}
