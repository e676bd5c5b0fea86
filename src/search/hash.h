// hash.h: the transposition tables (one per side to move), allocated once at
// start-up, and the probe of the book and learned positions.
#pragma once

// includes

#include <atomic>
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

// What a probe answers: the stored result of a search of the position.
struct TransEntry {
    int score;
    int bound;   // BOUND_UPPER, BOUND_LOWER, BOUND_EXACT; 0 in an empty slot
    int depth;
    Move move;
};

// One table slot as stored: 16 bytes, so four share a cache line and none
// straddles two. The move word leaves bits 15..26 unused; they hold the
// bound and the age of the slot (the clear it was written after). A slot
// of another age reads as empty, as if the table had been wiped.
//
// Every searcher reads and writes the slots without a lock. The two words
// are atomic (relaxed: no order is needed, only whole words), and the first
// holds the key xor the second, so a slot whose words come from two
// different stores fails the key check and reads as a miss.
struct TransSlot {
    std::atomic<uint64_t> keyCheck;  // key ^ data
    std::atomic<uint64_t> data;      // moveWord | scoreDepth << 32
};
static_assert(sizeof(TransSlot) == 16, "four slots to a cache line");
static_assert(std::atomic<uint64_t>::is_always_lock_free, "slots are plain words");

// The Hash option and hashResize count this many bytes per entry (the size
// of an unpacked entry), so a given Hash value gives the same number of
// entries, and so the same searches, whatever the slot's real size.
constexpr uint64_t HASH_NOMINAL_ENTRY_BYTES = 24;

// variables

extern TransSlot*  hashTable[2];   // transposition tables, by side to move
extern uint32_t    hashIndexMask;  // entries of each table - 1 (a power of two - 1)

// functions

// Allocates both tables, empty; a second call does nothing. Without the
// memory nothing can run, so the process ends with a message.
extern void        hashInit();

// Starts loading the slot of the position with this side to move and key,
// so the probe a child node makes later finds it in the cache.
inline void hashPrefetch(int side, HashKey key) {
    __builtin_prefetch(&hashTable[side][uint32_t(key) & hashIndexMask]);
}
// Replaces both tables by empty ones of the largest power of two of entries
// that fits `bytes` for the two together (at least HASH_MIN_ENTRIES each);
// 0 and the old tables kept when the memory cannot be had.
extern int         hashResize(uint64_t bytes);
// Empties both tables: a probe after it finds only what is stored after it.
extern void        hashClear();
// The age of the slots written since the last clear (1..1023): the modern
// table's slots carry it too, so its entries of earlier moves give way first.
extern uint32_t    hashGeneration();
// Zeroes both tables whole: what the modern search keeps from move to move
// is gone too.
extern void        hashWipe();
// 1 and *hit when the current position's slot holds this position, else 0.
// A mate score comes back counted from the root of this search line.
extern int         hashProbe(const Position& pos, TransEntry* hit);
// Writes the current position's slot unless it holds a deeper search; a
// mate score is kept as the distance from this position.
extern void        hashStore(const Position& pos, int depth, int score, int bound, Move move);
// A score or bound from the book and learned positions; 1 and *score when found.
extern int         learnedProbe(const Position& pos, int depth, int alpha, int beta, int* score);
