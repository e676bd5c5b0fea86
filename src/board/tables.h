// tables.h: the static lookup tables of move generation, attack tests and
// evaluation, the Zobrist keys, and the program's one random generator.
#pragma once

// includes

#include <cstdint>

#include "board/types.h"

// constants

extern const int PieceValue[8];        // by PieceType, hundredths of a pawn
extern const int RayOffsets[16];       // 0x88 steps: 4 straight, 4 diagonal, 8 knight jumps
extern const int RayFirst[7];          // first RayOffsets index by PieceType
extern const int RayLast[7];           // last RayOffsets index by PieceType
extern const int PawnPush[2];          // square step of a pawn move
extern const int PromotionRow[2];      // row a pawn promotes on
extern const int PawnStartRow[2];      // row a pawn starts on
extern const int SlideDirections[2][8][9]; // per side and type, ray steps ending in 0
extern const int PieceTableScale[8];   // largest value of each built piece-square table
extern const int PawnSquareValues[64]; // pawn table in Black's orientation

// types

// Squares along each ray as square sets, origin excluded, by square and
// direction index (the order of RayOffsets: 0..3 straight, 4..7 diagonal).
// Built at compile time so that sliders find their blockers by bit scan.
struct SquareLines {
    SquareSet ray[64][8];
};

// square sets of files and rows (square 0 = a8, 63 = h1)
constexpr SquareSet NOT_FILE_A = 0xfefefefefefefefeULL;  // every square off the a-file
constexpr SquareSet NOT_FILE_H = 0x7f7f7f7f7f7f7f7fULL;  // every square off the h-file
constexpr SquareSet ROW_0 = 0x00000000000000ffULL;       // the eighth rank
constexpr SquareSet ROW_2 = 0x0000000000ff0000ULL;       // the sixth rank
constexpr SquareSet ROW_5 = 0x0000ff0000000000ULL;       // the third rank
constexpr SquareSet ROW_7 = 0xff00000000000000ULL;       // the first rank

// variables

extern const SquareLines Lines;        // ray squares, built at compile time

extern SquareSet PassedMask[2][64];    // own and adjacent files strictly ahead
extern SquareSet SupportMask[2][64];   // adjacent files, same row and behind
extern SquareSet FileAhead[2][64];     // own file strictly ahead
extern SquareSet KnightAttacks[64];
extern SquareSet KingAttacks[64];
extern SquareSet DiagonalA1H8[64];     // the a1-h8 direction diagonal through the square
extern SquareSet DiagonalA8H1[64];     // the a8-h1 direction diagonal through the square
extern SquareSet DarkSquares;
extern SquareSet LightSquares;
extern HashKey ZobristKeys[2][8][64];  // [side][type][square]
extern SquareSet StraightLines[64];    // rank and file through the square, square excluded
extern SquareSet DiagonalLines[64];    // both diagonals through the square, square excluded
// squares strictly between two squares of one rank, file or diagonal; 0 for
// squares on no common line (and for neighbours)
extern SquareSet BetweenSquares[64][64];
extern SquareSet PawnAttackers[2][64]; // where a pawn of the side stands to attack the square
// [side][type][square]: the position keeps their sum per side (pstSum)
// through every make and unmake; the evaluation reads both
extern int PieceSquareTable[2][8][64];

// a key no real piece uses: a white pawn never stands on a8
#define NullMoveKey (ZobristKeys[WHITE][PAWN][0])

// functions

// The nearest square of a non-empty set along direction d: directions that
// raise the square number take the lowest bit, the others the highest.
inline int nearestOnRay(SquareSet set, int d) {
    return (0x33 >> d) & 1 ? __builtin_ctzll(set) : 63 - __builtin_clzll(set);
}


// The squares a slider on sq reaches along directions first..last: each ray
// up to and including its first piece.
inline SquareSet slidingReach(int sq, SquareSet occupied, int first, int last) {
    SquareSet reach = 0;
    for (int d = first; d <= last; d++) {
        SquareSet ray = Lines.ray[sq][d], blockers = ray & occupied;
        reach |= blockers ? ray ^ Lines.ray[nearestOnRay(blockers, d)][d] : ray;
    }
    return reach;
}

// Fills every table, draws the keys and builds the piece-square tables.
// Called once at start-up, before any position is set up; a second call
// does nothing.
extern void     initTables();
// One reach-weighted piece-square table of a piece type for a side, scaled
// so that its largest value is `scale`.
extern void     buildPieceTable(int type, int side, int table[64], int scale);
// The one linear congruential generator of the program: 0..32767 per draw.
extern int      randomNext();
extern void     randomSeed(uint32_t seed);
