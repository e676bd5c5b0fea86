// evaldebug.h: the evaluation opened up for the tests and the `zorvik eval`
// developer tool: the attack map, the traced evaluation, the cache slot, and
// the single terms the tests work out by hand. The engine itself reads only
// evaluate.h.
#pragma once

// includes

#include "board/position.h"
#include "eval/scratch.h"


// constants


extern const int AttackerBit[8];         // AttackMap type bit by attacking PieceType

// types


// One piece of a traced evaluation: the side's running total after it.
struct EvalTraceEntry {
    int square;
    int type;
    int total;
};

// What `zorvik eval --terms` prints: every piece's effect on its side's total.
struct EvalTrace {
    int early;                   // 1 when the bare-minor draw rule answered
    int base[2];                 // material + pstSum per side
    double phase[2];             // opponent's phaseWeight / 40
    double minorWeight[2];       // opponent's minor-piece weight
    int pieces[2];               // entries used in `entry`
    EvalTraceEntry entry[2][16];
    int closing[2];              // total after the side's closing terms
    int score[2];                // base + total
    int result;                  // side to move's view
};

// variables


// functions

// A full evaluation, bypassing the cache and the lazy exit, recording each term.
extern int    evaluateTraced(const Position& pos, EvalScratch& es, EvalTrace* trace);
// Fills map ([side][square]: attack count and attacker type bits) for both
// sides from the position, with the scratch's attack sets the king and
// slider terms read. The evaluation itself builds only the sets.
extern void   buildAttackMap(const Position& pos, EvalScratch& es, int map[2][64]);
// The side's piece weight 0..40; its share of 40 is the opponent's game phase.
extern int    phaseWeight(const Position& pos, int side);
// King safety and the lone-king endings of the side, added to its total;
// buildAttackMap (or an evaluation) must have filled the scratch.
extern int    kingSafety(const Position& pos, const EvalScratch& es, int side);
// 1 when a long diagonal the king touches is bare and an enemy bishop can use it.
extern int    weakLongDiagonal(const Position& pos, int side);
// Mobility and pin/discovery bonus of the slider on sq (0 for any other
// square); buildAttackMap (or an evaluation) must have filled the scratch.
extern int    sliderRayScan(const Position& pos, const EvalScratch& es, int sq);
// Chebyshev distance of two squares.
extern int    squareDistance(int a, int b);
// 1 when the side has a bishop on a light square.
extern int    hasLightBishop(const Position& pos, int side);
