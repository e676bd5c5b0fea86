// evaluate.cpp: placeholder evaluation (material and table sums) until the
// full evaluation lands.
#include "eval/evaluate.h"

#include "board/position.h"

int evaluate(int, int) {
    int s = pos.sideToMove, o = pos.otherSide;
    return pos.material[s] + pos.pstSum[s] - pos.material[o] - pos.pstSum[o];
}

int isNullMoveSafe() { return 0; }
