// perft.cpp: counting the leaves of the legal move tree with the engine's own
// generator, make/unmake and attack tests, so the counts prove all three.
#include "board/perft.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/tables.h"
#include "engine/fen.h"
#include "engine/movetext.h"

// constants

static const int MAX_PERFT_DEPTH = 20;

// functions

// The generator emits queen and knight promotions only; the rook and bishop
// promotions are the queen word with another piece, which makeMove plays.
static inline Move withPiece(Move m, int piece) { return (m & ~Move(7 << 12)) | Move(piece << 12); }

static inline bool isQueenPromotion(Move m) { return (m & PROMOTION) && movePiece(m) == QUEEN; }

// the words a generated move stands for: itself, and for a queen promotion
// the rook and bishop promotions too
static inline int moveVariants(Move m, Move out[3]) {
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

static int perftRoot(int depth) {
    generateLegalMoves();
    int first = moveListStart[0], end = moveListStart[1];
    uint64_t total = 0;
    char text[8];
    clock_t start = clock();
    for (int i = first; i < end; i++) {
        Move variant[3];
        int variants = moveVariants(moveList[i], variant);
        for (int v = 0; v < variants; v++) {
            Move played = variant[v];
            uint64_t n = 1;
            if (depth > 1) {
                makeMove(played);
                n = perft(depth - 1);
                unmakeMove(played);
            }
            total += n;
            std::printf("%s: %llu\n", moveToText(played, text), (unsigned long long)n);
        }
    }
    double seconds = double(clock() - start) / CLOCKS_PER_SEC;
    std::printf("\nNodes searched: %llu\n", (unsigned long long)total);
    if (seconds > 0.01)
        std::fprintf(stderr, "Time (s): %.2f  Nodes/second: %.0f\n", seconds, double(total) / seconds);
    return 0;
}

int perftCommand(int argc, char** argv) {
    char* end = nullptr;
    long depth = argc >= 1 ? std::strtol(argv[0], &end, 10) : 0;
    if (argc < 1 || *end != 0 || depth < 1 || depth > MAX_PERFT_DEPTH) {
        std::fprintf(stderr, "perft: depth must be a number from 1 to %d\n", MAX_PERFT_DEPTH);
        return 2;
    }
    initTables();
    char fen[FEN_BUFFER_SIZE] = START_FEN;
    if (argc > 1) {
        size_t used = 0;
        fen[0] = 0;
        for (int i = 1; i < argc; i++) {
            size_t n = std::strlen(argv[i]);
            if (used + n + 2 > sizeof fen) {
                std::fprintf(stderr, "perft: FEN text too long\n");
                return 2;
            }
            if (i > 1) fen[used++] = ' ';
            std::memcpy(fen + used, argv[i], n + 1);
            used += n;
        }
    }
    if (!setupFen(fen)) {
        std::fprintf(stderr, "perft: cannot read FEN: %s\n", fen);
        return 2;
    }
    ply = 0;
    return perftRoot(int(depth));
}
