// hash.h: the transposition tables (one per side to move) and the probe of
// the book and learned positions.
#pragma once

// includes

#include "board/position.h"

// constants

constexpr int BOUND_UPPER = 1;   // no move raised alpha: the true score is at most the stored one
constexpr int BOUND_LOWER = 2;   // a move reached beta: the true score is at least the stored one
constexpr int BOUND_EXACT = 3;   // a move raised alpha and stayed below beta
constexpr int BOOK_WINDOW = 16;  // half-width of the window a book entry stands for
constexpr int BOOK_SHIFT_LIMIT = 32; // furthest the game results move that window

// functions

// Starts loading the current position's slot, so the probe a child node
// makes a little later finds it in the cache.
inline void hashPrefetch() {
    __builtin_prefetch(&hashTable[pos.sideToMove][uint32_t(pos.hashKey) & HASH_INDEX_MASK]);
}
// Empties both tables.
extern void        hashClear();
// The slot of the current position when it holds this position, else null.
extern TransEntry* hashProbe();
// Writes the current position's slot unless it holds a deeper search.
extern void        hashStore(int depth, int score, int bound, Move move);
// A score or bound from the book and learned positions; 1 and *score when found.
extern int         learnedProbe(int depth, int alpha, int beta, int* score);
