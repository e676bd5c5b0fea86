// evaluate.cpp: the static evaluation. Owns the one-slot result cache, the
// bare-minor draw rule, the lazy exit, the attack map, the shared attack
// terms, the walk over each side's pieces with its pawn, piece and king
// terms, king safety with the lone-king endings, and the null-move test.
//
// The fractional terms add onto the side's whole running total and truncate
// it at once: t = truncate(t + x), in double, in exactly the written order.
// Reordering any of those expressions moves results by a point.
#include "eval/evaluate.h"

#include <cstring>

#include "board/tables.h"
#include "eval/evaltables.h"

// constants

constexpr int PAWN_BIT = 0x4000;
constexpr int KNIGHT_BIT = 0x2000;
constexpr int BISHOP_BIT = 0x1000;
constexpr int ROOK_BIT = 0x800;
constexpr int QUEEN_BIT = 0x400;
constexpr int KING_BIT = 0x200;
constexpr int LONE_KING = 1000000;       // material of a side that has only its king

const int AttackerBit[8] = {0, PAWN_BIT, KNIGHT_BIT, BISHOP_BIT, ROOK_BIT, QUEEN_BIT, KING_BIT, 0};

// attacker types that make a defence worth a point, by the defended type
static const int SameOrCheaperMask[8] = {
    0,
    PAWN_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT | ROOK_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT | ROOK_BIT | QUEEN_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT | ROOK_BIT | QUEEN_BIT,
    0};
// attacker types that win material on the attacked type even when it is defended
static const int CheaperMask[8] = {
    0,
    0,
    PAWN_BIT,
    PAWN_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT | ROOK_BIT,
    PAWN_BIT | KNIGHT_BIT | BISHOP_BIT | ROOK_BIT | QUEEN_BIT,
    0};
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

// Squares along each ray, nearest first, by square and direction index
// (the order of RayOffsets: 0..3 straight, 4..7 diagonal), and the single
// steps of knights, kings and pawn captures. Built at compile time so the
// hot loops walk plain square lists instead of 0x88 arithmetic.
struct SquareLines {
    signed char ray[64][8][7];
    unsigned char rayLength[64][8];
    signed char knight[64][8];
    unsigned char knightCount[64];
    signed char king[64][8];
    unsigned char kingCount[64];
    signed char pawn[2][64][2];
    unsigned char pawnCount[2][64];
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

// Walks every ray and step once, at compile time.
static constexpr SquareLines makeSquareLines() {
    SquareLines l{};
    for (int sq = 0; sq < 64; sq++) {
        int x = (sq >> 3) * 16 + (sq & 7);
        for (int d = 0; d < 8; d++) {
            int n = 0;
            for (int y = x + LineSteps[d]; !(y & 0x88); y += LineSteps[d]) l.ray[sq][d][n++] = char(squareOfX88(y));
            l.rayLength[sq][d] = (unsigned char)n;
            int y = x + LineSteps[d];
            if (!(y & 0x88)) l.king[sq][l.kingCount[sq]++] = char(squareOfX88(y));
            y = x + LineSteps[8 + d];
            if (!(y & 0x88)) l.knight[sq][l.knightCount[sq]++] = char(squareOfX88(y));
        }
        const int pawnSteps[2][2] = {{-17, -15}, {15, 17}};
        for (int side = 0; side < 2; side++)
            for (int k = 0; k < 2; k++) {
                int y = x + pawnSteps[side][k];
                if (!(y & 0x88)) l.pawn[side][sq][l.pawnCount[side][sq]++] = char(squareOfX88(y));
            }
    }
    return l;
}

static constexpr SquareLines Lines = makeSquareLines(); // ray and step squares, built at compile time

int AttackMap[2][64];                 // what each side attacks, rebuilt by every full evaluation
EvalCacheRecord EvalCache;            // the last full evaluation and its window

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

// A slider's rays go on past one own slider that moves along the same line;
// the squares behind it count an attack but get no type bit.
// marks every square in `targets` as attacked once more by a piece of type bit
static inline void markSquares(int* map, SquareSet targets, int bit) {
    for (; targets; targets &= targets - 1) {
        int t = __builtin_ctzll(targets);
        map[t] = (map[t] + 1) | bit;
    }
}

// One slider's rays: every empty square and the first occupied one, and past
// an own slider moving along the same line, the squares up to the next piece
// (counted, without a type bit).
static inline void markSlider(int* map, int s, int sq, int type) {
    int bit = AttackerBit[type];
    for (int d = RayFirst[type]; d <= RayLast[type]; d++) {
        const signed char* ray = Lines.ray[sq][d];
        int n = Lines.rayLength[sq][d], k = 0, t = 0;
        for (; k < n; k++) {
            t = ray[k];
            map[t] = (map[t] + 1) | bit;
            if (pos.board[t] != NONE) break;
        }
        if (k >= n || pos.color[t] != s || !(LineMovers[d] & (1 << pos.board[t]))) continue;
        for (k++; k < n; k++) {
            t = ray[k];
            map[t] += 1;
            if (pos.board[t] != NONE) break;
        }
    }
}

// The entries only add up, so the pieces are taken by type from the square
// sets rather than in list order: no branch on the piece type.
void buildAttackMap() {
    for (int s = WHITE; s <= BLACK; s++)
        for (int sq = 0; sq < 64; sq++) AttackMap[s][sq] = 0;
    for (int s = WHITE; s <= BLACK; s++) {
        int* map = AttackMap[s];
        SquareSet own = pos.sideBits[s];
        SquareSet pawns = pos.pawnBits[s];
        SquareSet left = s == WHITE ? (pawns >> 9) & NOT_FILE_H : (pawns << 7) & NOT_FILE_H;
        SquareSet right = s == WHITE ? (pawns >> 7) & NOT_FILE_A : (pawns << 9) & NOT_FILE_A;
        markSquares(map, left, PAWN_BIT);
        markSquares(map, right, PAWN_BIT);
        for (SquareSet k = own & pos.typeBits[KNIGHT]; k; k &= k - 1)
            markSquares(map, KnightAttacks[__builtin_ctzll(k)], KNIGHT_BIT);
        markSquares(map, KingAttacks[pos.kingSquare[s]], KING_BIT);
        for (SquareSet sl = own & (pos.typeBits[BISHOP] | pos.typeBits[ROOK] | pos.typeBits[QUEEN]); sl;
             sl &= sl - 1) {
            int sq = __builtin_ctzll(sl);
            markSlider(map, s, sq, pos.board[sq]);
        }
    }
}

// Defence, attack and hanging terms that every piece gets, the king included.
static inline void sharedTerms(SideWalk& w, int sq, int type) {
    int own = AttackMap[w.s][sq], opp = AttackMap[w.o][sq];
    if (own == 0) w.t -= 1;
    else if (own & SameOrCheaperMask[type]) w.t += 1;
    if (opp == 0) return;
    int n = opp & ATTACK_COUNT_MASK;
    w.t -= n;
    if (own == 0 || (opp & CheaperMask[type])) {
        w.t -= HangingPenalty[type];
        if (++w.hanging == 2) w.t -= 4;
    } else if (type == PAWN && !(own & PAWN_BIT)) {
        w.t -= 2 * n;
    }
}

static inline bool inOpponentHalf(int s, int row) { return s == WHITE ? row <= 3 : row >= 4; }

// The extras of a passed pawn: path, rook behind, connection, guard, and
// against pieces-less opponents the square rule.
static void passedPawnTerms(SideWalk& w, int sq, int stop, int row, int file) {
    int s = w.s, o = w.o, step = PawnPush[s];
    int flags = 0;
    for (int x = stop;; x += step) {
        if (AttackMap[o][x] & ATTACK_COUNT_MASK) flags |= 1;
        if (pos.color[x] == o) flags |= 2;
        if (squareRow(x) == PromotionRow[s]) break;
    }
    int P = PassedPawnValue[s][row];
    w.t = int(w.t + 22 + P * (0.8 + 0.5 * (1 - w.phase)) - flags);
    if (++w.passed == 1) w.t += 4;
    if (FileAhead[o][sq] & pos.typeBits[ROOK] & pos.sideBits[s]) w.t += 6;
    int fileBit = 1 << file;
    if (w.passedFiles & ((fileBit << 1) | (fileBit >> 1))) w.t += 2;
    w.passedFiles |= fileBit;
    bool half = inOpponentHalf(s, row);
    if (((AttackMap[s][sq] | AttackMap[s][stop]) & PAWN_BIT) && half) w.t += 8;
    if (w.phase != 0) return;
    int promo = s == WHITE ? file : 56 + file;
    if (squareDistance(sq, promo) < squareDistance(pos.kingSquare[o], promo)) {
        w.t += 8 * P;
        return;
    }
    bool edge = file == 0 || file == 7;
    if (AttackMap[s][stop] & KING_BIT) {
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
    if (!(AttackMap[s][stop] & PAWN_BIT)) w.t -= 1;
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
// discovered attacks seen through the first piece on a ray.
static int rayScan(int sq, int type, int s, int o) {
    int mob = 0, xr = 0, value = TargetValue[type];
    for (int d = RayFirst[type]; d <= RayLast[type]; d++) {
        const signed char* ray = Lines.ray[sq][d];
        int n = Lines.rayLength[sq][d], k = 0;
        while (k < n && pos.board[ray[k]] == NONE) k++;
        mob += k;
        if (k >= n) continue;
        int b = ray[k];
        if (pos.board[b] == PAWN || pos.board[b] == KING) continue;
        do k++;
        while (k < n && pos.board[ray[k]] == NONE);
        if (k >= n) continue;
        int c = ray[k];
        if (pos.color[c] != o) continue;
        if (!(TargetValue[pos.board[c]] > value || AttackMap[o][c] == 0)) continue;
        bool king = pos.board[c] == KING;
        if (pos.color[b] == s) xr += king ? 8 : 4;
        else xr += king ? 8 : 6;
    }
    if (mob == 0) return xr - 3;
    return mob <= 2 ? xr + 1 : xr + 3;
}

int sliderRayScan(int sq) {
    int type = pos.board[sq], s = pos.color[sq];
    if (type != BISHOP && type != ROOK && type != QUEEN) return 0;
    return rayScan(sq, type, s, s ^ 1);
}

static void knightTerms(SideWalk& w, int sq) {
    int s = w.s, own = AttackMap[s][sq], file = squareFile(sq);
    if (own & KNIGHT_BIT) w.t += 1;
    if (squareDistance(sq, pos.kingSquare[w.o]) <= 3) w.t += 4;
    // the same for knights of both colours: Black's count first
    w.t -= (pos.pieceCount[BLACK][PAWN] - pos.pieceCount[WHITE][PAWN] + 16) / 2;
    if ((own & PAWN_BIT) && pos.pawnFileCount[s][file] == 0) {
        w.t += 1;
        if (inOpponentHalf(s, squareRow(sq))) w.t += OutpostBonus[file];
    }
}

static void bishopTerms(SideWalk& w, int sq) {
    int s = w.s;
    w.t += BishopSquareBonus[sq];
    w.t += rayScan(sq, BISHOP, s, w.o);
    if (pos.pieceCount[s][BISHOP] >= 2) w.t += 8;
    if ((AttackMap[s][sq] & PAWN_BIT) && pos.pawnFileCount[s][squareFile(sq)] == 0 &&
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
    int m = rayScan(sq, ROOK, s, o);
    w.t += RookFileBonus[file] + m;
    if (!(FileAhead[s][sq] & pos.pawnBits[s])) {
        w.t += 4;
        if (pos.pawnFileCount[WHITE][file] + pos.pawnFileCount[BLACK][file] == 0) w.t += 6;
    }
    if (AttackMap[s][sq] & ROOK_BIT) w.t += 2;
    int rank = RelativeRank[s][squareRow(sq)];
    if (rank == 0 || rank == 7) w.t += 2;
    else if (rank == 6) seventhRankRule(w);
    w.t += (8 - pos.pieceCount[o][PAWN]) / 2;
}

static void queenTerms(SideWalk& w, int sq) {
    int s = w.s, o = w.o, own = AttackMap[s][sq];
    w.t += rayScan(sq, QUEEN, s, o);
    if (own & ROOK_BIT) {
        w.t += 1;
        if (RelativeRank[s][squareRow(sq)] == 6 && w.seventhRooks > 0) w.t += 2;
    }
    if (own & BISHOP_BIT) w.t += 1;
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

// Enemy sliders and knights bearing on the lines and jumps around the king.
static int kingAttackCount(int o, int k) {
    int att = 0;
    const int* count = pos.pieceCount[o];
    bool diagonals = count[BISHOP] > 0 || count[QUEEN] > 0;
    bool straights = count[ROOK] > 0 || count[QUEEN] > 0;
    for (int d = 0; d < 8; d++) {  // directions 0..3 straight, 4..7 diagonal
        bool diagonal = d >= 4;
        if (diagonal ? !diagonals : !straights) continue;
        int mask = diagonal ? (BISHOP_BIT | QUEEN_BIT) : (ROOK_BIT | QUEEN_BIT);
        const signed char* ray = Lines.ray[k][d];
        for (int i = 0, n = Lines.rayLength[k][d]; i < n; i++) {
            int t = ray[i];
            if (pos.color[t] == o) break;
            int a = AttackMap[o][t] & mask;
            if (a) att += a == mask ? 2 : 1;
            if (pos.board[t] != NONE) break;
        }
    }
    if (count[KNIGHT] > 0)
        for (int i = 0; i < Lines.knightCount[k]; i++) {
            int t = Lines.knight[k][i];
            if (pos.color[t] != o && (AttackMap[o][t] & KNIGHT_BIT)) att++;
        }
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
    int freeSquares = 0;
    for (int i = 0; i < Lines.kingCount[k]; i++) {
        int t = Lines.king[k][i];
        if (pos.board[t] == NONE && AttackMap[o][t] == 0) freeSquares++;
    }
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
    buildAttackMap();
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
    buildAttackMap();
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
                if (pos.color[stop] != o && !(AttackMap[o][stop] & PAWN_BIT) && pos.board[stop] != PAWN)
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
