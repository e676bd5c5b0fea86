// evalhash.h: a searcher's table of full evaluations, for a search that
// evaluates every node it enters: a position seen again (a transposition,
// the next iteration) costs one load instead of a new evaluation.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"
#include "eval/scratch.h"

// constants

constexpr int EVAL_HASH_BITS = 15;   // 32768 slots of 8 bytes: 256 KB, at home in the core's cache

// types

// Each slot: the position's key in its upper 48 bits, the score below.
struct EvalHash {
    uint64_t slot[1 << EVAL_HASH_BITS];
};

// functions

// evaluate(), read from and kept in the table: only results the window did
// not decide (the full evaluation, the bare-minor draw) are kept, and a kept
// result is returned whatever the window.
extern int  evaluateHashed(const Position& pos, EvalScratch& es, EvalHash& table, int alpha, int beta);
// Forgets every kept result (a new weight table must come with this).
extern void clearEvalHash(EvalHash& table);
