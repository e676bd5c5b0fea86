// weights.h: every weight the evaluation scores with, as one table
// (EvalWeights), the hand-set table the engine plays with by default, and
// the list of the table's fields the tuner and its writer walk.
//
// Square tables are in White's orientation (index = square, 0 = a8); Black
// reads square ^ 56. Tables by row are indexed by White's row; Black reads
// 7 - row. Piece values and piece-square values have a middlegame and an
// endgame entry, blended by the side's phase (the opponent's piece weight):
// where the two are equal the blend is exact.
#pragma once

// includes

#include <cstddef>
#include <cstdio>

// types

struct EvalWeights {
    // material and piece-square values, by PieceType (pawn..queen; the king
    // has its own pair of tables below)
    int valueMg[8];
    int valueEg[8];
    int pstMg[8][64];
    int pstEg[8][64];
    // terms every piece gets
    int undefended;               // no own piece guards it
    int defended;                 // guarded by a piece no dearer
    int attacker;                 // per enemy attack on it
    int hanging[8];               // by PieceType
    int secondHanging;            // when a second piece hangs
    int pawnAttacked;             // per attack on a pawn no own pawn guards
    int isolatedSquare;           // closing: times isolated^2 / 2
    int hangingSquare;            // closing: times hanging^2 / 2
    int noPawns;                  // closing: a side without pawns
    // pawns
    int stopUnguarded;            // no own pawn guards the square ahead
    int doubledFirst, doubledMore;
    int unsupportedFront, unsupportedBehind;
    int blocked;                  // anything on the square ahead
    int centreBlocked;            // d2/e2 pawn blocked at home
    int blockedByEnemy[8];        // by file
    int passedBlocked;
    int passedBase;
    int passedValue[8];           // by White's row
    int pathAttacked, pathOccupied;
    int passedFirst, passedRookBehind, passedConnected, passedGuarded;
    int unstoppable;              // times passedValue when the king is outside the square
    int kingAtStop, kingAtStopCentre, edgeKingAhead;
    int frontPawn;
    int advance[8];               // by White's row, times (0.5 - phase)
    // knights
    int knightGuarded, knightNearKing, knightPawnBase, knightOutpost;
    int outpost[8];               // by file
    // bishops
    int bishopSquare[64];
    int bishopPair, bishopOutpost;
    // sliders: mobility for 0, 1-2 and 3+ empty squares, by slider (bishop, rook, queen)
    int mobility[3][3];
    int xrayOwn, xrayEnemy, xrayKing;
    // rooks
    int rookFile[8];
    int rookHalfOpen, rookOpen, rookGuarded, rookBackRank, rookLastRank;
    int seventhBase, seventhMinor, seventhSecond;
    int rookPawnBase;
    // queens
    int queenRookGuard, queenSeventh, queenBishopGuard, queenFar, tropismBase;
    // king
    int kingMg[64];
    int kingEg[64];
    int kingFile[8];              // added to both when the phase is above a half
    int boxedAttacked, boxed, oneFree, twoFree;
    int lonemate, bnBase, bnFree, bnCorner, bnEdge, twoKnights, twoKnightsFree, loneDraw;
    int noQueenOne, noQueenMore;
    int noPawnNear, attackSquare, attackBase;
    int ownFileOpen, sideFileOpen, noLinked, oneLinked;
    int castledA[4];              // no b-pawn, a2 pawn, a3 pawn, neither
    int castledH[4];              // no g-pawn, h2 pawn, h3 pawn, neither
    int aSideLost, hSideLost, bothSidesLost;
    int weakDiagonal;
};

// One field of the table: where its ints are and how many, and the group
// the tuner fits it with (0 = never fitted).
struct WeightField {
    const char* name;
    size_t offset;
    int count;
    int rows;                     // for printing: rows of a two-level array (1 otherwise)
    int group;
};

// variables

// The hand-set table: the scores the engine was designed with. Seen by the
// compiler, so an evaluation with it folds the weights into its code.
inline constexpr EvalWeights DesignWeights =
#include "eval/design_weights.inc"
    ;
// The table fitted to the engine's own games (zorvik datagen, zorvik tune).
inline constexpr EvalWeights TunedWeights =
#include "eval/tuned_weights.inc"
    ;
// Whether the modern search evaluates with the fitted table; the classic
// search always keeps the hand-set one.
inline constexpr bool MODERN_USES_TUNED = true;
inline constexpr const EvalWeights* ModernWeights = MODERN_USES_TUNED ? &TunedWeights : &DesignWeights;
extern const WeightField WeightFields[];
extern const int WeightFieldCount;

// functions

// Prints the table as the braced initializer the build includes, after a
// comment line; 0 when the file could not be written.
extern int    writeWeights(FILE* out, const EvalWeights& w, const char* comment);

// The i-th int of the table, in field order.
inline int* weightInts(EvalWeights& w) { return reinterpret_cast<int*>(&w); }
inline const int* weightInts(const EvalWeights& w) { return reinterpret_cast<const int*>(&w); }
constexpr int WEIGHT_INTS = int(sizeof(EvalWeights) / sizeof(int));
