// evalterms.h: what the files of the evaluation share among themselves: the
// attack sets with the slider records made while building them, the ray
// tables, the working values of one side's walk, and the per-piece terms the
// walk calls. Only src/eval/*.cpp include it; other modules read evaluate.h.
#pragma once

// includes

#include "board/position.h"
#include "eval/scratch.h"
#include "board/tables.h"

// constants

constexpr int LONE_KING = 1000000;       // material of a side that has only its king

// types



// The working values of one side's walk over its pieces.
//
// The fractional terms add onto the side's whole running total and truncate
// it at once: t = truncate(t + x), in double, in exactly the written order.
// Reordering any of those expressions moves results by a point.
struct SideWalk {
    int s, o;              // the side walked and its opponent
    double phase;          // opponent's phaseWeight / 40
    double minorWeight;    // opponent's minor pieces, 0..1
    int t;                 // running positional total
    int hanging;           // hanging pieces so far
    int isolated;          // isolated pawns so far
    int doubled;           // pawns on doubled files so far
    int passed;            // passed pawns so far
    int passedFiles;       // bit per file of the passed pawns seen
    int seventhRooks;      // rooks credited on the seventh rank
    int kingInBase;        // the king's piece-square value in the side's starting score
    const Position* pos;   // the position evaluated
    const EvalScratch* es; // its attack sets and slider records
    const EvalWeights* W;  // the weights scored with
};

// variables


// functions

inline int absolute(int v) { return v < 0 ? -v : v; }

// 1 when the row lies in the half of the board the side advances into.
inline bool inOpponentHalf(int s, int row) { return s == WHITE ? row <= 3 : row >= 4; }

// Fills the scratch's attack sets and slider records for both sides from
// the position; the slider records are scored with W.
extern void   buildAttackSets(const Position& pos, EvalScratch& es, const EvalWeights& W);
// kingSafety with the weights given.
extern int    kingSafetyWith(const Position& pos, const EvalScratch& es, const EvalWeights& W, int side);
// Pawn terms of the side's pawn on sq, passed-pawn extras included, onto w.t.
extern void   pawnTerms(SideWalk& w, int sq);
// Knight terms of the side's knight on sq onto w.t.
extern void   knightTerms(SideWalk& w, int sq);
// Bishop terms, its ray scan included, onto w.t.
extern void   bishopTerms(SideWalk& w, int sq);
// Rook terms, its ray scan and the seventh-rank rule included, onto w.t.
extern void   rookTerms(SideWalk& w, int sq);
// Queen terms, its ray scan included, onto w.t.
extern void   queenTerms(SideWalk& w, int sq);
// The king's phase-weighted table value and its safety onto w.t.
extern void   kingTerms(SideWalk& w, int sq);
