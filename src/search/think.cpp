// think.cpp: placeholder think driver (first legal move) until the search lands.
#include "search/search.h"

#include "board/attack.h"

int think(ThinkResult* result) {
    ply = 0;
    generateLegalMoves();
    if (moveListStart[1] == moveListStart[0]) return 0;
    result->score = 0;
    result->depth = 0;
    result->bestMove = moveList[moveListStart[0]];
    return 1;
}
