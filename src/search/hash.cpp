// hash.cpp: store and probe of the transposition tables, and the probe of
// the position table of book and learned positions. Castling rights are not
// part of the key; one table per side to move keeps the two sides apart.
#include "search/hash.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/postable.h"

// variables

TransEntry* hashTable[2];

// functions

void hashInit() {
    for (int side = WHITE; side <= BLACK; side++) {
        if (hashTable[side]) continue;
        hashTable[side] = static_cast<TransEntry*>(std::calloc(HASH_ENTRIES, sizeof(TransEntry)));
        if (!hashTable[side]) {
            std::fprintf(stderr, "# cannot allocate the transposition tables\n");
            std::abort();
        }
    }
}

void hashClear() {
    std::memset(hashTable[WHITE], 0, HASH_TABLE_BYTES);
    std::memset(hashTable[BLACK], 0, HASH_TABLE_BYTES);
}

// one slot per position, no buckets
static inline TransEntry* currentSlot() {
    return &hashTable[pos.sideToMove][uint32_t(pos.hashKey) & HASH_INDEX_MASK];
}

TransEntry* hashProbe() {
    TransEntry* e = currentSlot();
    if (e->keyLow != uint32_t(pos.hashKey) || e->keyHigh != uint32_t(pos.hashKey >> 32)) return nullptr;
    return e;
}

void hashStore(int depth, int score, int bound, Move move) {
    TransEntry* e = currentSlot();
    // depth alone decides, whatever position the slot held
    if (depth < e->depth) return;
    e->keyLow = uint32_t(pos.hashKey);
    e->keyHigh = uint32_t(pos.hashKey >> 32);
    e->score = score;
    e->bound = bound;
    e->depth = depth;
    e->move = move;
}

int learnedProbe(int depth, int alpha, int beta, int* score) {
    PositionEntry* e = findPosition();
    if (!e) return 0;
    if (depth <= e->depth) {
        *score = e->score;
        return 1;
    }
    if (!e->isBook) return 0;
    // A book position stands for a score near 0, shifted by what the games
    // taught: one point per ten learning steps.
    int d = e->learnCount / 10;
    if (d < -BOOK_SHIFT_LIMIT) d = -BOOK_SHIFT_LIMIT;
    if (d > BOOK_SHIFT_LIMIT) d = BOOK_SHIFT_LIMIT;
    if (alpha >= d + BOOK_WINDOW) {
        *score = alpha;
        return 1;
    }
    if (beta <= d - BOOK_WINDOW) {
        *score = beta;
        return 1;
    }
    return 0;
}
