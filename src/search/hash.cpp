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
uint32_t hashIndexMask = HASH_ENTRIES - 1;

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

int hashResize(uint64_t bytes) {
    uint64_t entries = HASH_MIN_ENTRIES;
    while (entries * 2 * 2 * sizeof(TransEntry) <= bytes && entries < (uint64_t(1) << 31)) entries *= 2;
    TransEntry* fresh[2];
    for (int side = WHITE; side <= BLACK; side++) {
        fresh[side] = static_cast<TransEntry*>(std::calloc(size_t(entries), sizeof(TransEntry)));
        if (!fresh[side]) {
            if (side == BLACK) std::free(fresh[WHITE]);
            return 0;
        }
    }
    for (int side = WHITE; side <= BLACK; side++) {
        std::free(hashTable[side]);
        hashTable[side] = fresh[side];
    }
    hashIndexMask = uint32_t(entries - 1);
    return 1;
}

void hashClear() {
    size_t bytes = (size_t(hashIndexMask) + 1) * sizeof(TransEntry);
    std::memset(hashTable[WHITE], 0, bytes);
    std::memset(hashTable[BLACK], 0, bytes);
}

// one slot per position, no buckets
static inline TransEntry* currentSlot() {
    return &hashTable[pos.sideToMove][uint32_t(pos.hashKey) & hashIndexMask];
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
