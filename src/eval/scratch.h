// scratch.h: the working memory of one evaluation: the attack sets and
// slider records a full evaluation builds, and its one-slot result cache.
#pragma once

// includes

#include "board/position.h"
#include "eval/weights.h"

// types

// One slider's mobility and pin/discovery terms as far as the position
// alone decides them, recorded while the attack sets are built. A target no
// dearer than the slider counts only when undefended, which needs the other
// side's attacks complete: those wait in two sets, by whose piece stands between.
struct SliderRays {
    int known;             // mobility term plus the bonuses already certain
    SquareSet viaOwn;      // such targets behind an own piece (4 if undefended)
    SquareSet viaEnemy;    // such targets behind an enemy piece (6 if undefended)
};

// What one side attacks, as square sets: what the evaluation reads instead
// of AttackMap entries.
struct SideAttacks {
    SquareSet type[8];     // by PieceType: squares its pieces of the type attack directly
    SquareSet upTo[5];     // attacked by a pawn, then also minor, rook, queen (0 = none)
    SquareSet any;         // squares with a nonzero AttackMap entry
    SquareSet count[4];    // bit planes of the attack count, modulo 16 like the entry's count bits
};

// The last position evaluated in full, with the window it was asked in.
struct EvalCacheRecord {
    HashKey key;
    int side;
    int alpha;
    int beta;
    int score;
};

// What one evaluation works in: the weights it scores with, the attack sets
// and slider records it builds, and the cache of its last full result. Each
// searcher owns one, so evaluations never share working memory. A new
// weight table must come with a forgotten cache (clearEvalCache).
struct EvalScratch {
    const EvalWeights* weights = &DesignWeights;
    SideAttacks attacks[2];   // by side, rebuilt by every full evaluation
    SliderRays sliders[64];   // by slider square, filled with the attack sets
    EvalCacheRecord cache;    // the last full evaluation and its window
};
