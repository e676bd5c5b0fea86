// modernstate.h: what the modern search keeps per searcher beside the
// classic state: its per-ply stack (static evaluations, moves made, the
// lines), killers, and the history tables that order and reduce its moves.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"
#include "eval/evalhash.h"

// constants

constexpr int MODERN_PIECES = 16;          // side * 8 + piece type
constexpr int MODERN_STACK_OFFSET = 2;     // stack entries below the root, so ply - 2 is always there
constexpr int HISTORY_MAX = 16384;         // every history value stays within +-this (gravity)
constexpr int NO_EVAL = -2000000;          // a node in check has no static evaluation

// types

// One ply of the modern search line.
struct ModernPly {
    int  staticEval;    // NO_EVAL in check
    Move move;          // the move made from this ply (0: a null move)
    int  piece;         // side * 8 + type of the piece that made it
    Move excluded;      // the move a singular test leaves out, else 0
    Move killers[2];
};

struct ModernState {
    ModernPly stack[PLY_ARRAY_SIZE + MODERN_STACK_OFFSET];
    Move pv[PLY_ARRAY_SIZE][PLY_ARRAY_SIZE];           // pv[p] is the line from ply p, 0-terminated
    int16_t history[2][64][64];                        // [side][from][to] of quiet moves
    int16_t contHistory[MODERN_PIECES][64][MODERN_PIECES][64];  // [piece, to of an earlier move][piece, to]
    Move counterMove[MODERN_PIECES][64];               // the quiet move that last refuted [piece, to]
    EvalHash evalHash;                                 // full evaluations of this move's search
    Move* rootPvOut;                                   // where the root writes its line
    int rootDepth;                                     // the iteration running
};

// functions

inline ModernPly& modernPly(ModernState& m, int ply) { return m.stack[ply + MODERN_STACK_OFFSET]; }
inline const ModernPly& modernPly(const ModernState& m, int ply) { return m.stack[ply + MODERN_STACK_OFFSET]; }
