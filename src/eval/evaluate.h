// evaluate.h: the static evaluation with its one-slot cache, and the
// null-move safety test. The evaluation's inner
// parts, for the tests and the `eval` tool, are in evaldebug.h.
#pragma once

// includes

#include "board/position.h"
#include "eval/scratch.h"

// functions

// Score of the position from the side to move's view, in hundredths of a pawn.
extern int    evaluate(const Position& pos, EvalScratch& es, int alpha, int beta);
// Forgets the cached result, so the next call evaluates again.
extern void   clearEvalCache(EvalScratch& es);
// Evaluates with the table w from now on (the cache forgotten when it changes).
extern void   useWeights(EvalScratch& es, const EvalWeights* w);
// 1 when the position is rich enough for null-move pruning.
extern int    isNullMoveSafe(const Position& pos, EvalScratch& es);
