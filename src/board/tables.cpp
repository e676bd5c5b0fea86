// tables.cpp: the static lookup tables, the Zobrist keys and the random
// generator. Everything here is filled once at start-up and read-only after.
// The piece tables are computed from how much of the board, weighted towards
// the far side, a piece reaches from each square; the pawn table is fixed.
#include "board/tables.h"

// constants

const int PieceValue[8] = {0, 100, 350, 360, 540, 1110, 1000000, 0};
const int RayOffsets[16] = {1, 16, -1, -16, 15, 17, -15, -17,
                            14, -14, 18, -18, 31, -31, 33, -33};
const int RayFirst[7] = {6, 4, 8, 4, 0, 0, 0};
const int RayLast[7] = {7, 5, 15, 7, 3, 7, 7};
const int PawnPush[2] = {-8, 8};
const int PromotionRow[2] = {0, 7};
const int PawnStartRow[2] = {6, 1};
// forward rays first for each side
const int SlideDirections[2][8][9] = {
    {{0}, {0}, {0},
     {-17, -15, 17, 15, 0},
     {-1, -16, 1, 16, 0},
     {-17, -15, -16, -1, 1, 17, 15, 16, 0},
     {0}, {0}},
    {{0}, {0}, {0},
     {17, 15, -17, -15, 0},
     {1, 16, -1, -16, 0},
     {17, 15, 16, 1, -1, -17, -15, -16, 0},
     {0}, {0}},
};

static constexpr int squareOfX88(int y) { return ((y & ~7) >> 1) | (y & 7); }

// Walks every ray once, at compile time, with the steps of RayOffsets.
static constexpr SquareLines makeSquareLines() {
    constexpr int steps[8] = {1, 16, -1, -16, 15, 17, -15, -17};
    SquareLines l{};
    for (int sq = 0; sq < 64; sq++) {
        int x = (sq >> 3) * 16 + (sq & 7);
        for (int d = 0; d < 8; d++)
            for (int y = x + steps[d]; !(y & 0x88); y += steps[d])
                l.ray[sq][d] |= SquareSet(1) << squareOfX88(y);
    }
    return l;
}

constexpr SquareLines Lines = makeSquareLines();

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

// Asked once, while the program starts; the count of every square set then
// tests the answer.
static bool detectPopcount() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt");
#else
    return false;
#endif
}
const bool CpuHasPopcount = detectPopcount();

SquareSet PassedMask[2][64];
SquareSet SupportMask[2][64];
SquareSet FileAhead[2][64];
SquareSet KnightAttacks[64];
SquareSet KingAttacks[64];
SquareSet DiagonalA1H8[64];
SquareSet DiagonalA8H1[64];
SquareSet DarkSquares;
SquareSet LightSquares;
HashKey ZobristKeys[2][8][64];
SquareSet StraightLines[64];
SquareSet DiagonalLines[64];
SquareSet BetweenSquares[64][64];
SquareSet PawnAttackers[2][64];
int PieceSquareTable[2][8][64];

static uint32_t randomState = 1;  // generator state; the keys are its first draws

// functions

int randomNext() {
    randomState = randomState * 214013u + 2531011u;
    return int((randomState >> 16) & 0x7fff);
}

void randomSeed(uint32_t seed) { randomState = seed; }

// squares reached by the given 0x88 steps, one step each
static SquareSet stepTargets(int sq, int first, int last) {
    SquareSet set = 0;
    for (int i = first; i <= last; i++) {
        int x = toX88(sq) + RayOffsets[i];
        if (!offBoard(x)) set |= squareBit(fromX88(x));
    }
    return set;
}

// the whole line through sq along +step and -step, sq included
static SquareSet lineThrough(int sq, int step) {
    SquareSet set = squareBit(sq);
    for (int dir = -1; dir <= 1; dir += 2)
        for (int x = toX88(sq) + dir * step; !offBoard(x); x += dir * step)
            set |= squareBit(fromX88(x));
    return set;
}

static void initSquareSets() {
    DarkSquares = LightSquares = 0;
    for (int sq = 0; sq < 64; sq++) {
        int row = squareRow(sq), file = squareFile(sq);
        if ((row + file) & 1) DarkSquares |= squareBit(sq);
        else LightSquares |= squareBit(sq);
        KnightAttacks[sq] = stepTargets(sq, RayFirst[KNIGHT], RayLast[KNIGHT]);
        KingAttacks[sq] = stepTargets(sq, RayFirst[KING], RayLast[KING]);
        DiagonalA1H8[sq] = lineThrough(sq, 15);
        DiagonalA8H1[sq] = lineThrough(sq, 17);
        for (int side = WHITE; side <= BLACK; side++) {
            SquareSet passed = 0, support = 0, ahead = 0;
            for (int s = 0; s < 64; s++) {
                int r = squareRow(s), f = squareFile(s);
                bool isAhead = side == WHITE ? r < row : r > row;
                int fileGap = f > file ? f - file : file - f;
                if (isAhead && fileGap <= 1) passed |= squareBit(s);
                if (isAhead && fileGap == 0) ahead |= squareBit(s);
                if (!isAhead && fileGap == 1) support |= squareBit(s);
            }
            PassedMask[side][sq] = passed;
            SupportMask[side][sq] = support;
            FileAhead[side][sq] = ahead;
        }
    }
}

// the lines the attack test sieves its candidates with
static void initAttackLines() {
    for (int sq = 0; sq < 64; sq++)
        for (int q = 0; q < 64; q++) {
            if (q == sq) continue;
            int dr = squareRow(q) - squareRow(sq), df = squareFile(q) - squareFile(sq);
            SquareSet bit = squareBit(q);
            if (dr == 0 || df == 0) StraightLines[sq] |= bit;
            if (dr == df || dr == -df) DiagonalLines[sq] |= bit;
            // a White pawn attacks from the row nearer rank 1, a Black one from the row nearer rank 8
            if (dr == 1 && (df == 1 || df == -1)) PawnAttackers[WHITE][sq] |= bit;
            if (dr == -1 && (df == 1 || df == -1)) PawnAttackers[BLACK][sq] |= bit;
        }
    // the ray from sq holds q and all beyond it, the ray from q only what lies beyond
    for (int sq = 0; sq < 64; sq++)
        for (int d = 0; d < 8; d++)
            for (SquareSet r = Lines.ray[sq][d]; r; r &= r - 1) {
                int q = __builtin_ctzll(r);
                BetweenSquares[sq][q] = (Lines.ray[sq][d] ^ Lines.ray[q][d]) & ~squareBit(q);
            }
}

void buildPieceTable(int type, int side, int table[64], int scale) {
    int base[64], value[64] = {};
    for (int sq = 0; sq < 64; sq++) base[sq] = side == WHITE ? 7 - squareRow(sq) : squareRow(sq);
    bool slider = type == BISHOP || type == ROOK || type == QUEEN;
    int best = 0;
    for (int pass = 0; pass < 3; pass++) {
        for (int sq = 0; sq < 64; sq++)
            for (int i = RayFirst[type]; i <= RayLast[type]; i++) {
                int d = RayOffsets[i];
                for (int x = toX88(sq) + d; !offBoard(x); x += d) {
                    value[sq] += base[fromX88(x)];
                    if (value[sq] >= best) best = value[sq];
                    if (!slider) break;
                }
            }
        for (int sq = 0; sq < 64; sq++) base[sq] = value[sq];
    }
    for (int sq = 0; sq < 64; sq++) table[sq] = best > 0 ? value[sq] * scale / best : 0;
}

static void initPieceSquareTables() {
    for (int side = WHITE; side <= BLACK; side++)
        for (int t = KNIGHT; t <= KING; t++)
            buildPieceTable(t, side, PieceSquareTable[side][t], PieceTableScale[t]);
    PieceSquareTable[WHITE][BISHOP][49] += 2;  // b2
    PieceSquareTable[WHITE][BISHOP][54] += 2;  // g2
    PieceSquareTable[BLACK][BISHOP][9] += 2;   // b7
    PieceSquareTable[BLACK][BISHOP][14] += 2;  // g7
    for (int sq = 0; sq < 64; sq++) {
        PieceSquareTable[BLACK][PAWN][sq] = PawnSquareValues[sq];
        PieceSquareTable[WHITE][PAWN][sq] = PawnSquareValues[63 - sq];
    }
}

// The learn file stores keys, so they must be the same in every run: they
// are the generator's first draws after process start, in a fixed order.
static void initHashKeys() {
    for (int side = WHITE; side <= BLACK; side++) {
        for (int t = PAWN; t <= KING; t++)
            for (int sq = 0; sq < 64; sq++) {
                HashKey r1 = randomNext(), r2 = randomNext(), r3 = randomNext();
                HashKey r4 = randomNext(), r5 = randomNext();
                ZobristKeys[side][t][sq] = (r1 << 60) ^ (r2 << 45) ^ (r3 << 30) ^ (r4 << 15) ^ r5;
            }
    }
}

void initTables() {
    static bool done = false;
    if (done) return;
    done = true;
    initSquareSets();
    initAttackLines();
    initHashKeys();
    initPieceSquareTables();
}
