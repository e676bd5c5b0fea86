// evaluate.h: the static evaluation and the null-move safety test.
#pragma once

// functions

// Score of the position from the side to move's view, in hundredths of a pawn.
extern int evaluate(int alpha, int beta);
// 1 when the position is rich enough for null-move pruning.
extern int isNullMoveSafe();
