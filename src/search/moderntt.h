// moderntt.h: the modern search's view of the transposition-table memory
// the Hash option allocates: buckets of four slots (one cache line, at the classic index), each
// slot with the age of the move that wrote it, so the table lives on from
// move to move and the oldest, shallowest entries give way first. Its keys
// also hold the castling rights and the en-passant file, and its mate
// scores count from the node, not from the root.
#pragma once

// includes

#include "board/position.h"

// constants

constexpr int MODERN_TT_BUCKET = 4;     // slots per bucket
constexpr int QSEARCH_DEPTH = 0;        // depth of an entry the quiescence search writes

// types

struct ModernEntry {
    int  score;    // from the side to move's view, mates counted from this node's ply
    int  depth;
    int  bound;    // BOUND_UPPER, BOUND_LOWER, BOUND_EXACT
    Move move;     // 0: none
};

// functions

// The key of the current position in the modern table.
extern HashKey modernKey(const Position& pos);
// True and *hit when the bucket holds the position of this key.
extern bool    modernProbe(const Position& pos, HashKey key, ModernEntry* hit);
// Writes the position's entry into its bucket: over its own slot, else over
// the slot of least worth (older moves first, then shallower).
extern void    modernStore(const Position& pos, HashKey key, int depth, int score, int bound, Move move);
