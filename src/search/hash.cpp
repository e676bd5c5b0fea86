// hash.cpp: store and probe of the transposition tables, and the probe of
// the position table of book and learned positions. Castling rights are not
// part of the key; one table per side to move keeps the two sides apart.
#include "search/hash.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "board/platform.h"
#include "board/score.h"
#include "book/postable.h"

// constants

constexpr uint32_t SLOT_MOVE_BITS = 0xf8007fffu;  // the bits a move word uses
constexpr int      SLOT_BOUND_SHIFT = 15;
constexpr int      SLOT_AGE_SHIFT = 17;
constexpr uint32_t SLOT_AGE_LIMIT = 1023;         // ages 1..1023 fit the ten spare bits
constexpr uint64_t SWEEP_PARTS = 1000;            // clears that zero the whole tables once, part by part
static_assert(SWEEP_PARTS < SLOT_AGE_LIMIT, "every slot is zeroed before its age comes round again");

// variables

TransSlot* hashTable[2];
uint32_t hashIndexMask = HASH_ENTRIES - 1;
// The age of the slots written since the last clear. Zeroed memory has age
// 0, which is never current, so fresh tables read as empty.
static uint32_t hashAge = 1;
static uint64_t sweepAt = 0;   // the first slot the next clear's sweep zeroes

// functions

// What one slot holds, read in two relaxed loads.
struct SlotWords {
    uint64_t key;
    uint32_t moveWord;    // move | bound << 15 | age << 17
    int32_t  scoreDepth;  // score << 8 | (depth & 255)
};

static inline SlotWords readSlot(const TransSlot* e) {
    uint64_t check = e->keyCheck.load(std::memory_order_relaxed);
    uint64_t data = e->data.load(std::memory_order_relaxed);
    return SlotWords{check ^ data, uint32_t(data), int32_t(uint32_t(data >> 32))};
}

static inline void writeSlot(TransSlot* e, uint64_t key, uint32_t moveWord, int32_t scoreDepth) {
    uint64_t data = uint64_t(moveWord) | uint64_t(uint32_t(scoreDepth)) << 32;
    e->keyCheck.store(key ^ data, std::memory_order_relaxed);
    e->data.store(data, std::memory_order_relaxed);
}

static inline uint32_t slotAge(const SlotWords& w) { return (w.moveWord >> SLOT_AGE_SHIFT) & SLOT_AGE_LIMIT; }

static TransSlot* allocateTable(uint64_t entries) {
    return static_cast<TransSlot*>(allocateLargeTable(size_t(entries) * sizeof(TransSlot)));
}

void hashInit() {
    for (int side = WHITE; side <= BLACK; side++) {
        if (hashTable[side]) continue;
        hashTable[side] = allocateTable(HASH_ENTRIES);
        if (!hashTable[side]) {
            std::fprintf(stderr, "# cannot allocate the transposition tables\n");
            std::abort();
        }
    }
}

int hashResize(uint64_t bytes) {
    uint64_t entries = HASH_MIN_ENTRIES;
    while (entries * 2 * 2 * HASH_NOMINAL_ENTRY_BYTES <= bytes && entries < (uint64_t(1) << 31)) entries *= 2;
    TransSlot* fresh[2];
    for (int side = WHITE; side <= BLACK; side++) {
        fresh[side] = allocateTable(entries);
        if (!fresh[side]) {
            if (side == BLACK) freeLargeTable(fresh[WHITE]);
            return 0;
        }
    }
    for (int side = WHITE; side <= BLACK; side++) {
        freeLargeTable(hashTable[side]);
        hashTable[side] = fresh[side];
    }
    hashIndexMask = uint32_t(entries - 1);
    sweepAt = 0;
    return 1;
}

// A clear only moves to the next age, instead of writing 16 MB before every
// move. The ages come round again after SLOT_AGE_LIMIT clears, so every
// clear also zeroes the next part of the tables: a slot of an older age
// reads as empty already, and each is zeroed within SWEEP_PARTS clears, so a
// slot from an earlier move can never pass for a current one. The parts
// are small (a wipe of all of it at once stalled a move by milliseconds,
// by a second with a large Hash), and the clear runs on the move's clock.
void hashClear() {
    if (++hashAge > SLOT_AGE_LIMIT) hashAge = 1;
    const uint64_t entries = uint64_t(hashIndexMask) + 1;
    const uint64_t part = (entries + SWEEP_PARTS - 1) / SWEEP_PARTS;
    for (uint64_t n = 0; n < part; n++, sweepAt = (sweepAt + 1) & hashIndexMask)
        for (int side = WHITE; side <= BLACK; side++) {
            TransSlot* e = &hashTable[side][sweepAt];
            if (slotAge(readSlot(e)) != hashAge) writeSlot(e, 0, 0, 0);
        }
}

// A mate (or a king capture) scored at ply p counts from the root; the
// table holds it counted from the node, so that the same position reached
// at another ply reads the distance it has from there. Otherwise a mate met
// again by a longer way keeps the longer way's distance, and a shorter mate
// that transposes into it looks no shorter.
static int scoreToTable(int score, int ply) {
    if (score > MATE_THRESHOLD && score < INFINITY_SCORE) return score + ply;
    if (score < -MATE_THRESHOLD && score > -INFINITY_SCORE) return score - ply;
    return score;
}

static int scoreFromTable(int score, int ply) {
    if (score > MATE_THRESHOLD && score < INFINITY_SCORE) return score - ply;
    if (score < -MATE_THRESHOLD && score > -INFINITY_SCORE) return score + ply;
    return score;
}

void hashWipe() {
    const uint64_t entries = uint64_t(hashIndexMask) + 1;
    for (int side = WHITE; side <= BLACK; side++)
        for (uint64_t n = 0; n < entries; n++) writeSlot(&hashTable[side][n], 0, 0, 0);
}

uint32_t hashGeneration() { return hashAge; }

// one slot per position, no buckets
static inline TransSlot* currentSlot(const Position& pos) {
    return &hashTable[pos.sideToMove][uint32_t(pos.hashKey) & hashIndexMask];
}

int hashProbe(const Position& pos, TransEntry* hit) {
    const SlotWords e = readSlot(currentSlot(pos));
    if (slotAge(e) != hashAge) {
        // An old slot stands for a wiped one, all zero: its key 0 matches a
        // position whose key is 0, with nothing stored.
        if (pos.hashKey != 0) return 0;
        *hit = TransEntry{0, 0, 0, 0};
        return 1;
    }
    if (e.key != pos.hashKey) return 0;
    hit->score = scoreFromTable(e.scoreDepth >> 8, pos.ply);
    hit->depth = int(int8_t(e.scoreDepth & 255));
    hit->bound = int((e.moveWord >> SLOT_BOUND_SHIFT) & 3);
    hit->move = e.moveWord & SLOT_MOVE_BITS;
    return 1;
}

void hashStore(const Position& pos, int depth, int score, int bound, Move move) {
    TransSlot* slot = currentSlot(pos);
    const SlotWords e = readSlot(slot);
    // depth alone decides, whatever position the slot held; an old slot
    // holds depth 0, as a wiped one would
    int held = slotAge(e) == hashAge ? int(int8_t(e.scoreDepth & 255)) : 0;
    if (depth < held) return;
    score = scoreToTable(score, pos.ply);
    assert((move & ~SLOT_MOVE_BITS) == 0 && bound >= 0 && bound <= 3 && depth >= -128 && depth <= 127
           && score > -(1 << 23) && score < (1 << 23));
    writeSlot(slot, pos.hashKey, move | uint32_t(bound) << SLOT_BOUND_SHIFT | hashAge << SLOT_AGE_SHIFT,
              int32_t(uint32_t(score) << 8 | uint32_t(depth & 255)));
}

int learnedProbe(const Position& pos, int depth, int alpha, int beta, int* score) {
    PositionEntry* e = findPosition(pos);
    if (!e) return 0;
    if (depth <= e->depth) {
        // A learned mate counts from the position it was learned in; seen
        // this far below the root it is that much further away.
        int s = e->score;
        if (s > MATE_THRESHOLD) s -= pos.ply;
        else if (s < -MATE_THRESHOLD) s += pos.ply;
        *score = s;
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
