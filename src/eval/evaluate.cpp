// evaluate.cpp: the static evaluation. Owns the one-slot result cache, the
// bare-minor draw rule, the lazy exit, the attack map and the attack sets
// the evaluation reads in its place, the shared attack terms, the walk over
// each side's pieces with its pawn, piece and king terms, king safety with
// the lone-king endings, and the null-move test.
//
// The fractional terms add onto the side's whole running total and truncate
// it at once: t = truncate(t + x), in double, in exactly the written order.
// Reordering any of those expressions moves results by a point.
#include "eval/evaluate.h"

#include "board/tables.h"
#include "board/tables.h"

// constants

constexpr int PAWN_BIT = 0x4000;
constexpr int KNIGHT_BIT = 0x2000;
constexpr int BISHOP_BIT = 0x1000;
constexpr int ROOK_BIT = 0x800;
constexpr int QUEEN_BIT = 0x400;
constexpr int KING_BIT = 0x200;
constexpr int LONE_KING = 1000000;       // material of a side that has only its king

const int AttackerBit[8] = {0, PAWN_BIT, KNIGHT_BIT, BISHOP_BIT, ROOK_BIT, QUEEN_BIT, KING_BIT, 0};

// attacker types that make a defence worth a point, by the defended type: the
// SideAttacks::upTo level (pawns; and minors; and rooks; and queens)
static const int SameOrCheaperLevel[8] = {0, 1, 2, 2, 3, 4, 4, 0};
// attacker types that win material on the attacked type even when it is
// defended, as an upTo level
static const int CheaperLevel[8] = {0, 0, 1, 1, 2, 3, 4, 0};
static const int HangingPenalty[8] = {0, 6, 3, 3, 5, 10, 20, 0};

// pawn terms, by side and row
static const int PassedPawnValue[2][8] = {{0, 76, 30, 20, 15, 10, 5, 0}, {0, 5, 10, 15, 20, 30, 76, 0}};
static const int PawnAdvanceBonus[2][8] = {{0, 20, 16, 12, 8, 4, 0, 0}, {0, 0, 4, 8, 12, 16, 20, 0}};
static const int BlockedPawnPenalty[8] = {1, 1, 2, 3, 3, 2, 1, 1};

// piece terms
static const int TargetValue[8] = {0, 1, 3, 3, 5, 10, 20, 0};
static const int OutpostBonus[8] = {0, 1, 2, 4, 4, 2, 1, 0};
static const int RookFileBonus[8] = {1, 1, 2, 3, 3, 2, 1, 1};
static const int RelativeRank[2][8] = {{7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7}};
static const int BishopSquareBonus[64] = {
    2, 1, 0, 0, 0, 0, 1, 2,
    1, 2, 1, 0, 0, 1, 2, 1,
    0, 1, 2, 1, 1, 2, 1, 0,
    0, 0, 1, 2, 2, 1, 0, 0,
    0, 0, 1, 2, 2, 1, 0, 0,
    0, 1, 2, 1, 1, 2, 1, 0,
    1, 2, 1, 0, 0, 1, 2, 1,
    2, 1, 0, 0, 0, 0, 1, 2,
};

// king terms
static const int KingFileWeight[8] = {0, 0, 3, 4, 4, 3, 0, 0};

// 0x88 steps in the order of RayOffsets: 4 straight, 4 diagonal, 8 knight jumps
static constexpr int LineSteps[16] = {1, 16, -1, -16, 15, 17, -15, -17,
                                      14, -14, 18, -18, 31, -31, 33, -33};

// types a blocker must be to move along a direction (the AttackMask test of
// the x-ray rule, read by direction: straight rays rook/queen, diagonals bishop/queen)
static const int LineMovers[8] = {
    1 << ROOK | 1 << QUEEN, 1 << ROOK | 1 << QUEEN, 1 << ROOK | 1 << QUEEN, 1 << ROOK | 1 << QUEEN,
    1 << BISHOP | 1 << QUEEN, 1 << BISHOP | 1 << QUEEN, 1 << BISHOP | 1 << QUEEN, 1 << BISHOP | 1 << QUEEN};

// types

// Squares along each ray as square sets, origin excluded, by square and
// direction index (the order of RayOffsets: 0..3 straight, 4..7 diagonal).
// Built at compile time so the slider terms find blockers by bit scan.
struct SquareLines {
    SquareSet ray[64][8];
};

// One slider's mobility and pin/discovery terms as far as the position
// alone decides them, recorded while the attack sets are built. A target no
// dearer than the slider counts only when undefended, which needs the other
// side's attacks complete: those wait in two sets, by whose piece stands between.
struct SliderRays {
    int known;             // mobility term plus the bonuses already certain
    SquareSet viaOwn;      // such targets behind an own piece (4 if undefended)
    SquareSet viaEnemy;    // such targets behind an enemy piece (6 if undefended)
};

// The working values of one side's walk over its pieces.
struct SideWalk {
    int s, o;              // the side walked and its opponent
    double phase;          // opponent's phaseWeight / 40
    double minorWeight;    // opponent's minor pieces, 0..1
    int t;                 // running positional total
    int hanging;           // hanging pieces so far
    int isolated;          // isolated pawns so far
    int doubled;           // pawns on doubled files so far
    int passed;            // passed pawns so far
    int passedFiles;       // bit per file of the passed pawns seen
    int seventhRooks;      // rooks credited on the seventh rank
};

// variables

static constexpr int squareOfX88(int y) { return ((y & ~7) >> 1) | (y & 7); }

// Walks every ray once, at compile time.
static constexpr SquareLines makeSquareLines() {
    SquareLines l{};
    for (int sq = 0; sq < 64; sq++) {
        int x = (sq >> 3) * 16 + (sq & 7);
        for (int d = 0; d < 8; d++)
            for (int y = x + LineSteps[d]; !(y & 0x88); y += LineSteps[d])
                l.ray[sq][d] |= SquareSet(1) << squareOfX88(y);
    }
    return l;
}

static constexpr SquareLines Lines = makeSquareLines(); // ray squares, built at compile time

// What one side attacks, as square sets: what the evaluation reads instead
// of AttackMap entries.
struct SideAttacks {
    SquareSet type[8];     // by PieceType: squares its pieces of the type attack directly
    SquareSet upTo[5];     // attacked by a pawn, then also minor, rook, queen (0 = none)
    SquareSet any;         // squares with a nonzero AttackMap entry
    SquareSet count[4];    // bit planes of the attack count, modulo 16 like the entry's count bits
};

int AttackMap[2][64];                 // what each side attacks, rebuilt by buildAttackMap
EvalCacheRecord EvalCache;            // the last full evaluation and its window
static SliderRays SliderRecord[64];   // by slider square, filled with the attack sets
static SideAttacks Attacks[2];        // by side, rebuilt by every full evaluation

// functions

static const SquareSet NOT_FILE_A = 0xfefefefefefefefeULL;  // squares off the a-file
static const SquareSet NOT_FILE_H = 0x7f7f7f7f7f7f7f7fULL;  // squares off the h-file

static inline int absolute(int v) { return v < 0 ? -v : v; }

int squareDistance(int a, int b) {
    int dr = absolute(squareRow(a) - squareRow(b)), df = absolute(squareFile(a) - squareFile(b));
    return dr > df ? dr : df;
}

int hasLightBishop(int side) {
    return (LightSquares & pos.typeBits[BISHOP] & pos.sideBits[side]) != 0;
}

void clearEvalCache() { EvalCache = EvalCacheRecord{}; }

int phaseWeight(int side) {
    const int* count = pos.pieceCount[side];
    int pieces = count[KNIGHT] + count[BISHOP] + count[ROOK];
    int w = 3 * count[KNIGHT] + 4 * count[BISHOP] + 6 * count[ROOK] + 14 * count[QUEEN];
    if (count[QUEEN] > 0 && pieces > 0) {
        w += 1;
        if (pieces > 1) w += 1;
    }
    return w > PHASE_CAP ? PHASE_CAP : w;
}

// The nearest square of a non-empty set along direction d: directions that
// raise the square number take the lowest bit, the others the highest.
static inline int nearestOnRay(SquareSet set, int d) {
    return (0x33 >> d) & 1 ? __builtin_ctzll(set) : 63 - __builtin_clzll(set);
}

// Squares of a set, counted without a popcount instruction (none is assumed).
static inline int squareCount(SquareSet x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return int((x * 0x0101010101010101ULL) >> 56);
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

// The attack count of the square, modulo 16.
static inline int attackCount(const SideAttacks& a, int sq) {
    return int((a.count[0] >> sq) & 1) | int((a.count[1] >> sq) & 1) << 1 |
           int((a.count[2] >> sq) & 1) << 2 | int((a.count[3] >> sq) & 1) << 3;
}

// One slider's rays: every empty square and the first occupied one, and past
// an own slider moving along the same line, the squares up to the next piece
// (counted, without a type bit). Records the slider's mobility and what its
// rays see through their first piece (not a pawn or king) to an enemy
// piece; returns the squares attacked directly.
template <bool MAP, int TYPE, int FIRST, int LAST>
static inline SquareSet markSlider(int* map, int s, int sq, SquareSet occupied) {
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
        SquareSet further = past & occupied;
        int c = further ? nearestOnRay(further, d) : -1;
        int bType = pos.board[b];
        bool ownBlocker = pos.color[b] == s;
        if (ownBlocker && (LineMovers[d] & (1 << bType)))
            behind |= c >= 0 ? past ^ Lines.ray[c][d] : past;
        if (c < 0 || bType == PAWN || bType == KING || pos.color[c] != (s ^ 1)) continue;
        int cType = pos.board[c];
        if (TargetValue[cType] > TargetValue[TYPE]) xr += cType == KING ? 8 : ownBlocker ? 4 : 6;
        else if (ownBlocker) viaOwn |= squareBit(c);
        else viaEnemy |= squareBit(c);
    }
    int mob = squareCount(direct & ~occupied);
    SliderRays& r = SliderRecord[sq];
    r.known = mob == 0 ? xr - 3 : mob <= 2 ? xr + 1 : xr + 3;
    r.viaOwn = viaOwn;
    r.viaEnemy = viaEnemy;
    SideAttacks& a = Attacks[s];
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
static void buildAttacks() {
    if constexpr (MAP) {
        MapChunk* chunk = reinterpret_cast<MapChunk*>(&AttackMap[0][0]);
        for (unsigned i = 0; i < sizeof AttackMap / sizeof(MapChunk); i++) chunk[i] = MapChunk{};
    }
    SquareSet occupied = pos.sideBits[WHITE] | pos.sideBits[BLACK];
    for (int s = WHITE; s <= BLACK; s++) {
        int* map = AttackMap[s];
        SideAttacks& a = Attacks[s];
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
            t[BISHOP] |= markSlider<MAP, BISHOP, 4, 7>(map, s, __builtin_ctzll(b), occupied);
        for (SquareSet r = own & pos.typeBits[ROOK]; r; r &= r - 1)
            t[ROOK] |= markSlider<MAP, ROOK, 0, 3>(map, s, __builtin_ctzll(r), occupied);
        for (SquareSet q = own & pos.typeBits[QUEEN]; q; q &= q - 1)
            t[QUEEN] |= markSlider<MAP, QUEEN, 0, 7>(map, s, __builtin_ctzll(q), occupied);
        a.upTo[0] = 0;
        a.upTo[1] = t[PAWN];
        a.upTo[2] = a.upTo[1] | t[KNIGHT] | t[BISHOP];
        a.upTo[3] = a.upTo[2] | t[ROOK];
        a.upTo[4] = a.upTo[3] | t[QUEEN];
        a.any |= a.upTo[4] | t[KING];
    }
}

void buildAttackMap() { buildAttacks<true>(); }

// Defence, attack and hanging terms that every piece gets, the king included.
static inline void sharedTerms(SideWalk& w, int sq, int type) {
    const SideAttacks &own = Attacks[w.s], &opp = Attacks[w.o];
    SquareSet here = squareBit(sq);
    bool defended = own.any & here;
    if (!defended) w.t -= 1;
    else if (own.upTo[SameOrCheaperLevel[type]] & here) w.t += 1;
    if (!(opp.any & here)) return;
    int n = attackCount(opp, sq);
    w.t -= n;
    if (!defended || (opp.upTo[CheaperLevel[type]] & here)) {
        w.t -= HangingPenalty[type];
        if (++w.hanging == 2) w.t -= 4;
    } else if (type == PAWN && !(own.type[PAWN] & here)) {
        w.t -= 2 * n;
    }
}

static inline bool inOpponentHalf(int s, int row) { return s == WHITE ? row <= 3 : row >= 4; }

// The extras of a passed pawn: path, rook behind, connection, guard, and
// against pieces-less opponents the square rule.
static void passedPawnTerms(SideWalk& w, int sq, int stop, int row, int file) {
    int s = w.s, o = w.o;
    const SideAttacks& opp = Attacks[o];
    // the path is the file ahead; an attack counts while its count bits are not all clear
    SquareSet path = FileAhead[s][sq];
    SquareSet attacked = opp.count[0] | opp.count[1] | opp.count[2] | opp.count[3];
    int flags = (path & attacked ? 1 : 0) | (path & pos.sideBits[o] ? 2 : 0);
    int P = PassedPawnValue[s][row];
    w.t = int(w.t + 22 + P * (0.8 + 0.5 * (1 - w.phase)) - flags);
    if (++w.passed == 1) w.t += 4;
    if (FileAhead[o][sq] & pos.typeBits[ROOK] & pos.sideBits[s]) w.t += 6;
    int fileBit = 1 << file;
    if (w.passedFiles & ((fileBit << 1) | (fileBit >> 1))) w.t += 2;
    w.passedFiles |= fileBit;
    bool half = inOpponentHalf(s, row);
    const SquareSet* own = Attacks[s].type;
    if ((own[PAWN] & (squareBit(sq) | squareBit(stop))) && half) w.t += 8;
    if (w.phase != 0) return;
    int promo = s == WHITE ? file : 56 + file;
    if (squareDistance(sq, promo) < squareDistance(pos.kingSquare[o], promo)) {
        w.t += 8 * P;
        return;
    }
    bool edge = file == 0 || file == 7;
    if (own[KING] & squareBit(stop)) {
        w.t += 2;
        if (!edge && half) w.t += 8;
    }
    if (edge && pos.kingSquare[o] == promo) w.t -= 4;
}

// A pawn on its own last rank (only set-up can put one there) has no square
// ahead: it gets the shared terms and nothing here.
static void pawnTerms(SideWalk& w, int sq) {
    int s = w.s, o = w.o, row = squareRow(sq), file = squareFile(sq);
    if (row == PromotionRow[s]) return;
    int stop = sq + PawnPush[s];
    bool front = !(FileAhead[s][sq] & pos.pawnBits[s]);
    bool passed = front && !(PassedMask[s][sq] & pos.pawnBits[o]);
    if (!(Attacks[s].type[PAWN] & squareBit(stop))) w.t -= 1;
    if (pos.pawnFileCount[s][file] > 1) w.t -= (++w.doubled == 1) ? 6 : 7;
    bool isolated = false;
    if (!(SupportMask[s][sq] & pos.pawnBits[s])) {
        w.t -= front ? 2 : 1;
        if ((file == 0 || pos.pawnFileCount[s][file - 1] == 0) &&
            (file == 7 || pos.pawnFileCount[s][file + 1] == 0)) {
            isolated = true;
            w.isolated++;
        }
    }
    if (pos.color[stop] != NO_COLOR) {
        w.t -= 1;
        if (s == WHITE ? (sq == 51 || sq == 52) : (sq == 11 || sq == 12)) w.t -= 2;  // d2 e2 / d7 e7
        if (pos.color[stop] == o) {
            w.t -= BlockedPawnPenalty[file];
            if (passed) w.t -= 4;
        }
    }
    if (passed) passedPawnTerms(w, sq, stop, row, file);
    if (front && !isolated) {
        w.t += 1;
        if (w.phase < 0.5) w.t = int(w.t + (0.5 - w.phase) * PawnAdvanceBonus[s][row]);
    }
}

// Mobility (empty squares on the rays) and the bonus for pins and prepared
// discovered attacks seen through the first piece on a ray: what the attack
// build recorded for the slider, and the waiting targets now found undefended.
static int rayScan(int sq, int o) {
    const SliderRays& r = SliderRecord[sq];
    int xr = r.known;
    if ((r.viaOwn | r.viaEnemy) == 0) return xr;
    SquareSet undefended = ~Attacks[o].any;
    return xr + 4 * squareCount(r.viaOwn & undefended) + 6 * squareCount(r.viaEnemy & undefended);
}

int sliderRayScan(int sq) {
    int type = pos.board[sq], s = pos.color[sq];
    if (type != BISHOP && type != ROOK && type != QUEEN) return 0;
    return rayScan(sq, s ^ 1);
}

static void knightTerms(SideWalk& w, int sq) {
    int s = w.s, file = squareFile(sq);
    const SquareSet* own = Attacks[s].type;
    SquareSet here = squareBit(sq);
    if (own[KNIGHT] & here) w.t += 1;
    if (squareDistance(sq, pos.kingSquare[w.o]) <= 3) w.t += 4;
    // the same for knights of both colours: Black's count first
    w.t -= (pos.pieceCount[BLACK][PAWN] - pos.pieceCount[WHITE][PAWN] + 16) / 2;
    if ((own[PAWN] & here) && pos.pawnFileCount[s][file] == 0) {
        w.t += 1;
        if (inOpponentHalf(s, squareRow(sq))) w.t += OutpostBonus[file];
    }
}

static void bishopTerms(SideWalk& w, int sq) {
    int s = w.s;
    w.t += BishopSquareBonus[sq];
    w.t += rayScan(sq, w.o);
    if (pos.pieceCount[s][BISHOP] >= 2) w.t += 8;
    if ((Attacks[s].type[PAWN] & squareBit(sq)) && pos.pawnFileCount[s][squareFile(sq)] == 0 &&
        pos.pieceCount[s][ROOK] >= 1)
        w.t += 2;
}

// A rook on the seventh counts while the enemy still has pawns at home or
// its king is confined to the back rank.
static void seventhRankRule(SideWalk& w) {
    int o = w.o;
    SquareSet secondRank = SquareSet(0xff) << (8 * PawnStartRow[o]);
    int backRow = o == WHITE ? 7 : 0;
    if (!(pos.pawnBits[o] & secondRank) && squareRow(pos.kingSquare[o]) != backRow) return;
    w.seventhRooks++;
    w.t = int(w.t + 8 + 12 * (1 - w.minorWeight));
    if (w.seventhRooks > 1) w.t += 4;
}

static void rookTerms(SideWalk& w, int sq) {
    int s = w.s, o = w.o, file = squareFile(sq);
    int m = rayScan(sq, o);
    w.t += RookFileBonus[file] + m;
    if (!(FileAhead[s][sq] & pos.pawnBits[s])) {
        w.t += 4;
        if (pos.pawnFileCount[WHITE][file] + pos.pawnFileCount[BLACK][file] == 0) w.t += 6;
    }
    if (Attacks[s].type[ROOK] & squareBit(sq)) w.t += 2;
    int rank = RelativeRank[s][squareRow(sq)];
    if (rank == 0 || rank == 7) w.t += 2;
    else if (rank == 6) seventhRankRule(w);
    w.t += (8 - pos.pieceCount[o][PAWN]) / 2;
}

static void queenTerms(SideWalk& w, int sq) {
    int s = w.s, o = w.o;
    const SquareSet* own = Attacks[s].type;
    SquareSet here = squareBit(sq);
    w.t += rayScan(sq, o);
    if (own[ROOK] & here) {
        w.t += 1;
        if (RelativeRank[s][squareRow(sq)] == 6 && w.seventhRooks > 0) w.t += 2;
    }
    if (own[BISHOP] & here) w.t += 1;
    if (squareDistance(sq, pos.kingSquare[s]) > 2) w.t -= 1;
    int k = pos.kingSquare[o];
    int d = absolute(squareRow(sq) - squareRow(k)) + absolute(squareFile(sq) - squareFile(k));
    w.t = int(w.t + (14 - d) * (0.8 + 0.4 * (1 - w.minorWeight)));
}

int weakLongDiagonal(int side) {
    int o = side ^ 1;
    SquareSet near = KingAttacks[pos.kingSquare[side]];
    SquareSet ownBishops = pos.typeBits[BISHOP] & pos.sideBits[side];
    SquareSet enemyBishops = pos.typeBits[BISHOP] & pos.sideBits[o];
    SquareSet dark = DiagonalA1H8[56];   // a1-h8
    if (!(dark & pos.pawnBits[side]) && (near & dark) && (DarkSquares & enemyBishops) &&
        !(dark & ownBishops))
        return 1;
    SquareSet light = DiagonalA8H1[0];   // a8-h1
    if (!(light & pos.pawnBits[side]) && (near & light) && (LightSquares & enemyBishops) &&
        !(light & ownBishops))
        return 1;
    return 0;
}

// The squares a slider on sq would reach along directions FIRST..LAST.
template <int FIRST, int LAST>
static inline SquareSet sliderReach(int sq, SquareSet occupied) {
    SquareSet reach = 0;
    for (int d = FIRST; d <= LAST; d++) {
        SquareSet ray = Lines.ray[sq][d], blockers = ray & occupied;
        reach |= blockers ? ray ^ Lines.ray[nearestOnRay(blockers, d)][d] : ray;
    }
    return reach;
}

// Enemy sliders and knights bearing on the lines and jumps around the king:
// each line square short of the first enemy piece counts once per enemy
// type (of the two that move along it) attacking it.
static int kingAttackCount(int o, int k) {
    int att = 0;
    const int* count = pos.pieceCount[o];
    const SquareSet* t = Attacks[o].type;
    SquareSet occupied = pos.sideBits[WHITE] | pos.sideBits[BLACK], notEnemy = ~pos.sideBits[o];
    if (count[ROOK] > 0 || count[QUEEN] > 0) {
        SquareSet lines = sliderReach<0, 3>(k, occupied) & notEnemy;
        att += squareCount(lines & t[ROOK]) + squareCount(lines & t[QUEEN]);
    }
    if (count[BISHOP] > 0 || count[QUEEN] > 0) {
        SquareSet lines = sliderReach<4, 7>(k, occupied) & notEnemy;
        att += squareCount(lines & t[BISHOP]) + squareCount(lines & t[QUEEN]);
    }
    if (count[KNIGHT] > 0) att += squareCount(KnightAttacks[k] & notEnemy & t[KNIGHT]);
    return att;
}

// The lone king against what the opponent has left, pawns not counted.
static int loneKingEnding(int s, int k, int base, int freeSquares) {
    int o = s ^ 1;
    const int* count = pos.pieceCount[o];
    int w = 2 * count[KNIGHT] + 3 * count[BISHOP] + 6 * count[ROOK] + 10 * count[QUEEN];
    if (w >= 6) return base - 20000;
    if (w == 5) {
        int v = freeSquares >= 3 ? base - 200 : base - 212;
        int c1 = 0, c2 = 63;                   // a8, h1
        if (!hasLightBishop(o)) c1 = 56, c2 = 7;  // a1, h8
        int d1 = squareDistance(k, c1), d2 = squareDistance(k, c2);
        v += 2 * (d1 < d2 ? d1 : d2);
        int row = squareRow(k), file = squareFile(k);
        if (row == 0 || row == 7 || file == 0 || file == 7) v -= 10;
        return v;
    }
    if (w == 4) return freeSquares >= 3 ? base + 400 : base + 388;
    // A lone king facing pawns is not saved by the lack of enemy pieces: a
    // bonus here would score won pawn endings as lost for the stronger side.
    if (count[PAWN] > 0) return base;
    return base + 20000;
}

static inline bool holds(int s, int type, int sq) { return pos.board[sq] == type && pos.color[sq] == s; }

// The pawn shield, castling and the rook-side options, against a queen.
static int shieldTerms(int s, int k, int base) {
    int kf = squareFile(k), linked = 0;
    const int* files = pos.pawnFileCount[s];
    for (int f = kf - 1; f <= kf + 1; f++) {
        if (f < 0 || f > 7) continue;
        if (files[f] == 0) {
            base -= f == kf ? 8 : 4;
        } else if ((f > 0 && files[f - 1] > 0) || (f < 7 && files[f + 1] > 0)) {
            linked++;
        }
    }
    if (linked == 0) base -= 16;
    else if (linked == 1) base -= 4;
    if (pos.castled[s] > 0) {
        int flip = s == WHITE ? 0 : -40;   // rank 2 / rank 7 and rank 3 / rank 6
        if (kf <= 4) {
            if (!holds(s, PAWN, 49 + flip)) return base + 2;           // b2 / b7
            if (holds(s, PAWN, 48 + flip)) return base + 6;            // a2 / a7
            if (holds(s, PAWN, s == WHITE ? 40 : 16)) return base + 5; // a3 / a6
            return base + 4;
        }
        if (!holds(s, PAWN, 54 + flip)) return base + 10;              // g2 / g7
        if (holds(s, PAWN, 55 + flip)) return base + 14;               // h2 / h7
        if (holds(s, PAWN, s == WHITE ? 47 : 23)) return base + 13;    // h3 / h6
        return base + 12;
    }
    int home = s == WHITE ? 56 : 0;    // a1 / a8
    bool kingHome = k == home + 4;
    bool aSide = kingHome && holds(s, ROOK, home) && (pos.castleRights & (s == WHITE ? 1 : 4));
    bool hSide = kingHome && holds(s, ROOK, home + 7) && (pos.castleRights & (s == WHITE ? 2 : 8));
    if (!aSide) base -= 2;
    if (!hSide) base -= 4;
    if (!aSide && !hSide) base -= 14;
    return base;
}

int kingSafety(int side) {
    int s = side, o = side ^ 1, k = pos.kingSquare[s];
    bool lone = pos.material[s] == LONE_KING;
    int att = lone ? 0 : kingAttackCount(o, k);
    SquareSet occupied = pos.sideBits[WHITE] | pos.sideBits[BLACK];
    int freeSquares = squareCount(KingAttacks[k] & ~occupied & ~Attacks[o].any);
    int base = 0;
    if (freeSquares == 0) base = att > 0 ? -8 : -4;
    else if (freeSquares == 1) base = -2;
    else if (freeSquares == 2) base = -1;
    if (lone) return loneKingEnding(s, k, base, freeSquares);
    const int* count = pos.pieceCount[o];
    if (count[QUEEN] == 0) return att == 0 ? base : att == 1 ? base - 4 : base - 5;
    if (!(KingAttacks[k] & pos.pawnBits[s])) base -= 8;
    if (att > 0) base -= att * att + 5;
    if (count[ROOK] + count[BISHOP] + count[KNIGHT] == 0) return base;
    return shieldTerms(s, k, base);
}

// The king's table value reweighted by phase, then its safety.
static void kingTerms(SideWalk& w, int sq) {
    int s = w.s;
    int kp = PieceSquareTable[s][KING][sq];
    w.t -= kp;
    double ph = pos.pieceCount[s][PAWN] > 0 ? w.phase : 0;
    if (ph > 0.5) kp += KingFileWeight[squareFile(sq)];
    w.t = int(w.t - kp * ph + kp * (1 - ph));
    w.t += kingSafety(s);
    if (pos.pieceCount[w.o][QUEEN] > 0 && weakLongDiagonal(s)) w.t -= 4;
}

// The opponent's minor pieces as a fraction: 0 below two, 1 from 14 up.
static double minorWeightOf(int o) {
    int n = pos.pieceCount[o][KNIGHT], b = pos.pieceCount[o][BISHOP];
    if (n + b <= 1) return 0;
    int m = 3 * n + 4 * b;
    if (n + b == 2) m -= 2;
    if (m > 14) m = 14;
    return double(m) / 14;
}

// One side's walk in pieceList order (the counters depend on that order),
// and its close; returns the side's positional total.
template <bool TRACE>
static int walkSide(int s, EvalTrace* trace) {
    SideWalk w{};
    w.s = s;
    w.o = s ^ 1;
    w.minorWeight = minorWeightOf(w.o);
    w.phase = double(phaseWeight(w.o)) / 40;
    for (int slot = pos.listFirst[s]; slot <= pos.listLast[s]; slot++) {
        int sq = pos.pieceList[slot];
        if (sq < 0) continue;
        int type = pos.board[sq];
        sharedTerms(w, sq, type);
        switch (type) {
        case PAWN: pawnTerms(w, sq); break;
        case KNIGHT: knightTerms(w, sq); break;
        case BISHOP: bishopTerms(w, sq); break;
        case ROOK: rookTerms(w, sq); break;
        case QUEEN: queenTerms(w, sq); break;
        default: kingTerms(w, sq); break;
        }
        if constexpr (TRACE) {
            int i = trace->pieces[s]++;
            trace->entry[s][i] = EvalTraceEntry{sq, type, w.t};
        }
    }
    w.t -= w.isolated * w.isolated / 2;
    w.t -= w.hanging * w.hanging / 2;
    if (pos.pieceCount[s][PAWN] == 0) w.t -= 4;
    if constexpr (TRACE) {
        trace->phase[s] = w.phase;
        trace->minorWeight[s] = w.minorWeight;
        trace->closing[s] = w.t;
    }
    return w.t;
}

template <bool TRACE>
static int fullEvaluation(EvalTrace* trace) {
    buildAttacks<false>();
    int score[2];
    for (int s = WHITE; s <= BLACK; s++) score[s] = pos.material[s] + pos.pstSum[s];
    if constexpr (TRACE) {
        for (int s = WHITE; s <= BLACK; s++) {
            trace->base[s] = score[s];
            trace->pieces[s] = 0;
        }
    }
    for (int s = WHITE; s <= BLACK; s++) score[s] += walkSide<TRACE>(s, trace);
    if constexpr (TRACE) {
        trace->score[WHITE] = score[WHITE];
        trace->score[BLACK] = score[BLACK];
    }
    return score[pos.sideToMove] - score[pos.otherSide];
}

// No pawns, rooks or queens, and each side at most one bishop or two knights.
static bool bareMinorDraw() {
    if (pos.typeBits[PAWN] | pos.typeBits[ROOK] | pos.typeBits[QUEEN]) return false;
    for (int s = WHITE; s <= BLACK; s++)
        if (3 * pos.pieceCount[s][KNIGHT] + 4 * pos.pieceCount[s][BISHOP] >= 7) return false;
    return true;
}

int evaluate(int alpha, int beta) {
    if (pos.hashKey == EvalCache.key && pos.sideToMove == EvalCache.side &&
        alpha >= EvalCache.alpha && beta <= EvalCache.beta)
        return EvalCache.score;
    if (bareMinorDraw()) return 0;
    int s = pos.sideToMove, o = pos.otherSide;
    int lazy = pos.material[s] + pos.pstSum[s] - (pos.material[o] + pos.pstSum[o]);
    int margin = pos.material[WHITE] > LONE_KING ? LAZY_MARGIN - ply : NO_LAZY_MARGIN;
    if (lazy + margin <= alpha || lazy - margin >= beta) return lazy;
    int score = fullEvaluation<false>(nullptr);
    EvalCache = EvalCacheRecord{pos.hashKey, pos.sideToMove, alpha, beta, score};
    return score;
}

int evaluateTraced(EvalTrace* trace) {
    *trace = EvalTrace{};
    if (bareMinorDraw()) {
        trace->early = 1;
        return trace->result = 0;
    }
    return trace->result = fullEvaluation<true>(trace);
}

// Both sides need a long-range piece, three pawns must be able to advance,
// and each side must keep a real share of its pieces.
int isNullMoveSafe() {
    buildAttacks<false>();
    int sliders[2] = {0, 0}, mobilePawns = 0;
    for (int s = WHITE; s <= BLACK; s++) {
        int o = s ^ 1;
        for (int slot = pos.listFirst[s]; slot <= pos.listLast[s]; slot++) {
            int sq = pos.pieceList[slot];
            if (sq < 0) continue;
            int type = pos.board[sq];
            if (type == BISHOP || type == ROOK || type == QUEEN) {
                sliders[s]++;
            } else if (type == PAWN && squareRow(sq) != PromotionRow[s]) {
                // a pawn on its last rank has nowhere to go and never counts
                int stop = sq + PawnPush[s];
                if (pos.color[stop] != o && !(Attacks[o].type[PAWN] & squareBit(stop)) && pos.board[stop] != PAWN)
                    mobilePawns++;
            }
        }
    }
    if (sliders[WHITE] == 0 || sliders[BLACK] == 0) return 0;
    if (mobilePawns < 3) return 0;
    if (!(double(phaseWeight(BLACK)) / 40 > NULL_MOVE_PHASE_FLOOR)) return 0;
    if (!(double(phaseWeight(WHITE)) / 40 > NULL_MOVE_PHASE_FLOOR)) return 0;
    return 1;
}
