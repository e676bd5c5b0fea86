// evalterms.h: what the files of the evaluation share among themselves: the
// attack sets with the slider records made while building them, the ray
// tables, the working values of one side's walk, and the per-piece terms the
// walk calls. Only src/eval/*.cpp include it; other modules read evaluate.h.
#pragma once

// includes

#include "board/position.h"
#include "board/tables.h"

// constants

constexpr int LONE_KING = 1000000;       // material of a side that has only its king

// types

// One slider's mobility and pin/discovery terms as far as the position
// alone decides them, recorded while the attack sets are built. A target no
// dearer than the slider counts only when undefended, which needs the other
// side's attacks complete: those wait in two sets, by whose piece stands between.
struct SliderRays {
    int known;             // mobility term plus the bonuses already certain
    SquareSet viaOwn;      // such targets behind an own piece (4 if undefended)
    SquareSet viaEnemy;    // such targets behind an enemy piece (6 if undefended)
};

// What one side attacks, as square sets: what the evaluation reads instead
// of AttackMap entries.
struct SideAttacks {
    SquareSet type[8];     // by PieceType: squares its pieces of the type attack directly
    SquareSet upTo[5];     // attacked by a pawn, then also minor, rook, queen (0 = none)
    SquareSet any;         // squares with a nonzero AttackMap entry
    SquareSet count[4];    // bit planes of the attack count, modulo 16 like the entry's count bits
};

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
};

// variables

extern SliderRays        SliderRecord[64]; // by slider square, filled with the attack sets
extern SideAttacks       Attacks[2];     // by side, rebuilt by every full evaluation

// functions

inline int absolute(int v) { return v < 0 ? -v : v; }

// 1 when the row lies in the half of the board the side advances into.
inline bool inOpponentHalf(int s, int row) { return s == WHITE ? row <= 3 : row >= 4; }

// Fills Attacks and SliderRecord for both sides from the current position;
// AttackMap is left alone.
extern void   buildAttackSets();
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
