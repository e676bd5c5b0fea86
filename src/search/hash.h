// hash.h: the transposition tables (one per side to move), allocated once at
// start-up, and the probe of the book and learned positions.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"

// constants

constexpr int HASH_ENTRIES = 1 << 19;    // entries of each transposition table unless resized
constexpr int HASH_MIN_ENTRIES = 1 << 10; // the smallest tables a resize gives

constexpr int BOUND_UPPER = 1;   // no move raised alpha: the true score is at most the stored one
constexpr int BOUND_LOWER = 2;   // a move reached beta: the true score is at least the stored one
constexpr int BOUND_EXACT = 3;   // a move raised alpha and stayed below beta
constexpr int BOOK_WINDOW = 16;  // half-width of the window a book entry stands for
constexpr int BOOK_SHIFT_LIMIT = 32; // furthest the game results move that window

// types

// One transposition-table slot; an all-zero entry is empty.
struct TransEntry {
    uint32_t keyLow;
    uint32_t keyHigh;
    int score;
    int bound;
    int depth;
    Move move;
};

constexpr int HASH_TABLE_BYTES = HASH_ENTRIES * int(sizeof(TransEntry)); // 12582912

// variables

extern TransEntry* hashTable[2];   // transposition tables, by side to move
extern uint32_t    hashIndexMask;  // entries of each table - 1 (a power of two - 1)

// functions

// Allocates both tables, empty; a second call does nothing. Without the
// memory nothing can run, so the process ends with a message.
extern void        hashInit();

// Starts loading the current position's slot, so the probe a child node
// makes a little later finds it in the cache.
inline void hashPrefetch() {
    __builtin_prefetch(&hashTable[pos.sideToMove][uint32_t(pos.hashKey) & hashIndexMask]);
}
// Replaces both tables by empty ones of the largest power of two of entries
// that fits `bytes` for the two together (at least HASH_MIN_ENTRIES each);
// 0 and the old tables kept when the memory cannot be had.
extern int         hashResize(uint64_t bytes);
// Empties both tables.
extern void        hashClear();
// The slot of the current position when it holds this position, else null.
extern TransEntry* hashProbe();
// Writes the current position's slot unless it holds a deeper search.
extern void        hashStore(int depth, int score, int bound, Move move);
// A score or bound from the book and learned positions; 1 and *score when found.
extern int         learnedProbe(int depth, int alpha, int beta, int* score);
