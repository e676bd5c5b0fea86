// attacks.cpp: what each side attacks, as square sets (SideAttacks) and,
// for the tests and the `eval` tool, as the 128-entry AttackMap. Owns the
// count planes, the slider records the x-ray
// and mobility terms read later, and the square distance the terms measure.
#include "board/tables.h"
#include "eval/evaldebug.h"
#include "eval/evalterms.h"

// constants

constexpr int PAWN_BIT = 0x4000;
constexpr int KNIGHT_BIT = 0x2000;
constexpr int BISHOP_BIT = 0x1000;
constexpr int ROOK_BIT = 0x800;
constexpr int QUEEN_BIT = 0x400;
constexpr int KING_BIT = 0x200;

const int AttackerBit[8] = {0, PAWN_BIT, KNIGHT_BIT, BISHOP_BIT, ROOK_BIT, QUEEN_BIT, KING_BIT, 0};

// piece values of the x-ray rule: a target dearer than the slider always counts
static const int TargetValue[8] = {0, 1, 3, 3, 5, 10, 20, 0};

// types a blocker must be to move along a direction (the AttackMask test of
// the x-ray rule, read by direction: straight rays rook/queen, diagonals bishop/queen)
static const int LineMovers[8] = {
    1 << ROOK | 1 << QUEEN, 1 << ROOK | 1 << QUEEN, 1 << ROOK | 1 << QUEEN, 1 << ROOK | 1 << QUEEN,
    1 << BISHOP | 1 << QUEEN, 1 << BISHOP | 1 << QUEEN, 1 << BISHOP | 1 << QUEEN, 1 << BISHOP | 1 << QUEEN};


// functions

int squareDistance(int a, int b) {
    int dr = absolute(squareRow(a) - squareRow(b)), df = absolute(squareFile(a) - squareFile(b));
    return dr > df ? dr : df;
}

// marks every square in `targets` as attacked once more by a piece of type bit
static inline void markSquares(int* map, SquareSet targets, int bit) {
    for (; targets; targets &= targets - 1) {
        int t = __builtin_ctzll(targets);
        map[t] = (map[t] + 1) | bit;
    }
}

// Counts every square of `targets` as attacked once more: in the count
// planes, and with MAP in the AttackMap entries too (with type bit `bit`).
template <bool MAP>
static inline void addAttacks(int* map, SideAttacks& a, SquareSet targets, int bit) {
    SquareSet carry1 = a.count[0] & targets;
    a.count[0] ^= targets;
    SquareSet carry2 = a.count[1] & carry1;
    a.count[1] ^= carry1;
    SquareSet carry3 = a.count[2] & carry2;
    a.count[2] ^= carry2;
    a.count[3] ^= carry3;
    if constexpr (MAP) markSquares(map, targets, bit);
}

// One slider's rays: every empty square and the first occupied one, and past
// an own slider moving along the same line, the squares up to the next piece
// (counted, without a type bit). Records the slider's mobility and what its
// rays see through their first piece (not a pawn or king) to an enemy
// piece; returns the squares attacked directly.
template <bool MAP, int TYPE, int FIRST, int LAST>
static inline SquareSet markSlider(const Position& pos, EvalScratch& es, const EvalWeights& W, int* map, int s, int sq,
                                   SquareSet occupied) {
    SquareSet direct = 0, behind = 0, viaOwn = 0, viaEnemy = 0;
    int xr = 0;
    for (int d = FIRST; d <= LAST; d++) {
        SquareSet ray = Lines.ray[sq][d], blockers = ray & occupied;
        if (!blockers) {
            direct |= ray;
            continue;
        }
        int b = nearestOnRay(blockers, d);
        SquareSet past = Lines.ray[b][d];
        direct |= ray ^ past;
        // a pawn or king in the way moves along no line and hides nothing
        int bType = pos.board[b];
        if (bType == PAWN || bType == KING) continue;
        SquareSet further = past & occupied;
        int c = further ? nearestOnRay(further, d) : -1;
        bool ownBlocker = pos.color[b] == s;
        if (ownBlocker && (LineMovers[d] & (1 << bType)))
            behind |= c >= 0 ? past ^ Lines.ray[c][d] : past;
        if (c < 0 || pos.color[c] != (s ^ 1)) continue;
        int cType = pos.board[c];
        if (TargetValue[cType] > TargetValue[TYPE]) xr += cType == KING ? W.xrayKing : ownBlocker ? W.xrayOwn : W.xrayEnemy;
        else if (ownBlocker) viaOwn |= squareBit(c);
        else viaEnemy |= squareBit(c);
    }
    int mob = squareCount(direct & ~occupied);
    SliderRays& r = es.sliders[sq];
    const int* mobility = W.mobility[TYPE - BISHOP];
    r.known = xr + mobility[mob == 0 ? 0 : mob <= 2 ? 1 : 2];
    r.viaOwn = viaOwn;
    r.viaEnemy = viaEnemy;
    SideAttacks& a = es.attacks[s];
    addAttacks<MAP>(map, a, direct, AttackerBit[TYPE]);
    addAttacks<MAP>(map, a, behind, 0);
    a.any |= behind;
    return direct;
}

// 16 bytes of the map, so that clearing it is a few plain stores (the
// string-store instruction a library clear would pick is slow to start)
typedef int MapChunk __attribute__((vector_size(16), aligned(4)));

// The entries only add up, so the pieces are taken by type from the square
// sets rather than in list order: no branch on the piece type. The full
// evaluation needs only the sets; AttackMap is filled with MAP.
template <bool MAP>
static void buildAttacks(const Position& pos, EvalScratch& es, const EvalWeights& W, int attackMap[2][64]) {
    if constexpr (MAP) {
        MapChunk* chunk = reinterpret_cast<MapChunk*>(&attackMap[0][0]);
        for (unsigned i = 0; i < 2 * 64 * sizeof(int) / sizeof(MapChunk); i++) chunk[i] = MapChunk{};
    }
    SquareSet occupied = occupiedSquares(pos);
    for (int s = WHITE; s <= BLACK; s++) {
        int* map = MAP ? attackMap[s] : nullptr;
        SideAttacks& a = es.attacks[s];
        SquareSet* t = a.type;
        SquareSet own = pos.sideBits[s];
        SquareSet pawns = pos.pawnBits[s];
        SquareSet left = s == WHITE ? (pawns >> 9) & NOT_FILE_H : (pawns << 7) & NOT_FILE_H;
        SquareSet right = s == WHITE ? (pawns >> 7) & NOT_FILE_A : (pawns << 9) & NOT_FILE_A;
        a.any = 0;
        // the first set fills the planes without adding
        a.count[0] = left;
        a.count[1] = a.count[2] = a.count[3] = 0;
        if constexpr (MAP) markSquares(map, left, PAWN_BIT);
        addAttacks<MAP>(map, a, right, PAWN_BIT);
        t[PAWN] = left | right;
        t[KNIGHT] = 0;
        for (SquareSet k = own & pos.typeBits[KNIGHT]; k; k &= k - 1) {
            SquareSet jumps = KnightAttacks[__builtin_ctzll(k)];
            addAttacks<MAP>(map, a, jumps, KNIGHT_BIT);
            t[KNIGHT] |= jumps;
        }
        t[KING] = KingAttacks[pos.kingSquare[s]];
        addAttacks<MAP>(map, a, t[KING], KING_BIT);
        t[BISHOP] = t[ROOK] = t[QUEEN] = 0;
        for (SquareSet b = own & pos.typeBits[BISHOP]; b; b &= b - 1)
            t[BISHOP] |= markSlider<MAP, BISHOP, 4, 7>(pos, es, W, map, s, __builtin_ctzll(b), occupied);
        for (SquareSet r = own & pos.typeBits[ROOK]; r; r &= r - 1)
            t[ROOK] |= markSlider<MAP, ROOK, 0, 3>(pos, es, W, map, s, __builtin_ctzll(r), occupied);
        for (SquareSet q = own & pos.typeBits[QUEEN]; q; q &= q - 1)
            t[QUEEN] |= markSlider<MAP, QUEEN, 0, 7>(pos, es, W, map, s, __builtin_ctzll(q), occupied);
        a.upTo[0] = 0;
        a.upTo[1] = t[PAWN];
        a.upTo[2] = a.upTo[1] | t[KNIGHT] | t[BISHOP];
        a.upTo[3] = a.upTo[2] | t[ROOK];
        a.upTo[4] = a.upTo[3] | t[QUEEN];
        a.any |= a.upTo[4] | t[KING];
    }
}

void buildAttackMap(const Position& pos, EvalScratch& es, int map[2][64]) {
    buildAttacks<true>(pos, es, *es.weights, map);
}

void buildAttackSets(const Position& pos, EvalScratch& es, const EvalWeights& W) {
    buildAttacks<false>(pos, es, W, nullptr);
}
