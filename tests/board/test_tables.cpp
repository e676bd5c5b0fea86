// Static tables, keys and the random generator.
#include <gtest/gtest.h>

#include "board/tables.h"

static SquareSet squares(std::initializer_list<int> list) {
    SquareSet s = 0;
    for (int sq : list) s |= squareBit(sq);
    return s;
}

TEST(Tables, SquareSetExamples) {
    // a2 = 48, e4 = 36, e7 = 12, a1 = 56
    EXPECT_EQ(PassedMask[WHITE][48], squares({40, 32, 24, 16, 8, 0, 41, 33, 25, 17, 9, 1}));
    EXPECT_EQ(SupportMask[WHITE][36], squares({35, 43, 51, 59, 37, 45, 53, 61}));
    EXPECT_EQ(FileAhead[BLACK][12], squares({20, 28, 36, 44, 52, 60}));
    EXPECT_EQ(DiagonalA1H8[56], squares({56, 49, 42, 35, 28, 21, 14, 7}));
    EXPECT_EQ(DiagonalA8H1[56], squares({56}));
    EXPECT_EQ(PassedMask[WHITE][3], 0u);  // nothing ahead of the last row
    EXPECT_EQ(KnightAttacks[56], squares({41, 50}));
    EXPECT_TRUE(DarkSquares & squareBit(56));   // a1 is dark
    EXPECT_TRUE(LightSquares & squareBit(63));  // h1 is light
}

TEST(Tables, KeysAreTheGeneratorsFirstDraws) {
    EXPECT_EQ(NullMoveKey, 0x9904662fb3c24ae1ULL);
    EXPECT_EQ(ZobristKeys[WHITE][PAWN][1], 0xc59adcabb4a95f90ULL);
    EXPECT_EQ(ZobristKeys[WHITE][NONE][5], 0u);
    EXPECT_EQ(ZobristKeys[BLACK][7][5], 0u);
    randomSeed(1);
    int first[5] = {41, 18467, 6334, 26500, 19169};
    for (int draw : first) EXPECT_EQ(randomNext(), draw);
}

TEST(Tables, PieceSquareTablesMatchTheirPrintedValues) {
    const auto& w = PieceSquareTable[WHITE];
    EXPECT_EQ(w[KNIGHT][27], 32);  // d5
    EXPECT_EQ(w[KNIGHT][28], 32);  // e5
    EXPECT_EQ(w[KNIGHT][56], 4);   // a1
    EXPECT_EQ(w[KING][19], 36);    // d6
    EXPECT_EQ(w[KING][56], 1);
    EXPECT_EQ(w[KING][63], 1);
    EXPECT_EQ(w[BISHOP][49], 24);  // b2 with the fianchetto bonus
    EXPECT_EQ(w[BISHOP][0], 19);
    EXPECT_EQ(w[QUEEN][27], 32);
    EXPECT_EQ(w[QUEEN][48], 22);
    const int rookByRank[8] = {32, 31, 30, 29, 28, 28, 27, 26};
    for (int sq = 0; sq < 64; sq++) EXPECT_EQ(w[ROOK][sq], rookByRank[squareRow(sq)]);
    EXPECT_EQ(w[PAWN][51], 0);   // d2
    EXPECT_EQ(w[PAWN][50], 4);   // c2
    EXPECT_EQ(w[PAWN][11], 32);  // d7
    EXPECT_EQ(PieceSquareTable[BLACK][PAWN][11], 0);
    // Black's tables mirror White's top to bottom
    for (int t = PAWN; t <= KING; t++)
        for (int sq = 0; sq < 64; sq++) EXPECT_EQ(PieceSquareTable[BLACK][t][sq], w[t][sq ^ 56]) << t << " " << sq;
}
