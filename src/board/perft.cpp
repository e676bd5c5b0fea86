// perft.cpp: counting the leaves of the legal move tree with the engine's own
// generator, make/unmake and attack tests, so the counts prove all three.
#include "board/perft.h"

#include "board/attack.h"
#include "board/makemove.h"

// functions

// The generator emits queen and knight promotions only; the rook and bishop
// promotions are the queen word with another piece, which makeMove plays.
static inline Move withPiece(Move m, int piece) { return (m & ~Move(7 << 12)) | Move(piece << 12); }

static inline bool isQueenPromotion(Move m) { return (m & PROMOTION) && movePiece(m) == QUEEN; }

// the words a generated move stands for: itself, and for a queen promotion
// the rook and bishop promotions too
int moveVariants(Move m, Move out[3]) {
    out[0] = m;
    if (!isQueenPromotion(m)) return 1;
    out[1] = withPiece(m, ROOK);
    out[2] = withPiece(m, BISHOP);
    return 3;
}

uint64_t perft(int depth) {
    generateLegalMoves();
    int first = moveListStart[ply], end = moveListStart[ply + 1];
    if (depth == 1) {
        uint64_t count = uint64_t(end - first);
        for (int i = first; i < end; i++)
            if (isQueenPromotion(moveList[i])) count += 2;
        return count;
    }
    uint64_t nodes = 0;
    for (int i = first; i < end; i++) {
        Move played[3];
        int variants = moveVariants(moveList[i], played);
        for (int v = 0; v < variants; v++) {
            makeMove(played[v]);
            nodes += perft(depth - 1);
            unmakeMove(played[v]);
        }
    }
    return nodes;
}

