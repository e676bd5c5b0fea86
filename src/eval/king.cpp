// king.cpp: the king terms: its table value reweighted by phase, king
// safety (free squares, the attack count on its lines, the pawn shield,
// castling and the rook-side options), the lone-king endings, and the bare
// long diagonal.
#include "board/tables.h"
#include "eval/evaldebug.h"
#include "eval/evalterms.h"

// functions

int hasLightBishop(const Position& pos, int side) {
    return (LightSquares & pos.typeBits[BISHOP] & pos.sideBits[side]) != 0;
}

int weakLongDiagonal(const Position& pos, int side) {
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

// Enemy sliders and knights bearing on the lines and jumps around the king:
// each line square short of the first enemy piece counts once per enemy
// type (of the two that move along it) attacking it.
static int kingAttackCount(const Position& pos, const EvalScratch& es, int o, int k) {
    int att = 0;
    const int* count = pos.pieceCount[o];
    const SquareSet* t = es.attacks[o].type;
    SquareSet occupied = occupiedSquares(pos), notEnemy = ~pos.sideBits[o];
    if (count[ROOK] > 0 || count[QUEEN] > 0) {
        SquareSet lines = slidingReach(k, occupied, 0, 3) & notEnemy;
        att += squareCount(lines & t[ROOK]) + squareCount(lines & t[QUEEN]);
    }
    if (count[BISHOP] > 0 || count[QUEEN] > 0) {
        SquareSet lines = slidingReach(k, occupied, 4, 7) & notEnemy;
        att += squareCount(lines & t[BISHOP]) + squareCount(lines & t[QUEEN]);
    }
    if (count[KNIGHT] > 0) att += squareCount(KnightAttacks[k] & notEnemy & t[KNIGHT]);
    return att;
}

// The lone king against what the opponent has left, pawns not counted.
static int loneKingEnding(const Position& pos, const EvalWeights& W, int s, int k, int base, int freeSquares) {
    int o = s ^ 1;
    const int* count = pos.pieceCount[o];
    int w = 2 * count[KNIGHT] + 3 * count[BISHOP] + 6 * count[ROOK] + 10 * count[QUEEN];
    if (w >= 6) return base - W.lonemate;
    if (w == 5) {
        int v = freeSquares >= 3 ? base - W.bnFree : base - W.bnBase;
        int c1 = 0, c2 = 63;                   // a8, h1
        if (!hasLightBishop(pos, o)) c1 = 56, c2 = 7;  // a1, h8
        int d1 = squareDistance(k, c1), d2 = squareDistance(k, c2);
        v += W.bnCorner * (d1 < d2 ? d1 : d2);
        int row = squareRow(k), file = squareFile(k);
        if (row == 0 || row == 7 || file == 0 || file == 7) v -= W.bnEdge;
        return v;
    }
    if (w == 4) return freeSquares >= 3 ? base + W.twoKnightsFree : base + W.twoKnights;
    // A lone king facing pawns is not saved by the lack of enemy pieces: a
    // bonus here would score won pawn endings as lost for the stronger side.
    if (count[PAWN] > 0) return base;
    return base + W.loneDraw;
}


// The pawn shield, castling and the rook-side options, against a queen.
static int shieldTerms(const Position& pos, const EvalWeights& W, int s, int k, int base) {
    int kf = squareFile(k), linked = 0;
    const int* files = pos.pawnFileCount[s];
    for (int f = kf - 1; f <= kf + 1; f++) {
        if (f < 0 || f > 7) continue;
        if (files[f] == 0) {
            base -= f == kf ? W.ownFileOpen : W.sideFileOpen;
        } else if ((f > 0 && files[f - 1] > 0) || (f < 7 && files[f + 1] > 0)) {
            linked++;
        }
    }
    if (linked == 0) base -= W.noLinked;
    else if (linked == 1) base -= W.oneLinked;
    if (pos.castled[s] > 0) {
        int flip = s == WHITE ? 0 : -40;   // rank 2 / rank 7 and rank 3 / rank 6
        const int* bonus = W.castledA;
        int inner = 49, corner = 48, third = s == WHITE ? 40 : 16;          // b2 a2 a3 / b7 a7 a6
        if (kf > 4) bonus = W.castledH, inner = 54, corner = 55, third = s == WHITE ? 47 : 23;  // g2 h2 h3 / g7 h7 h6
        if (!holds(pos, s, PAWN, inner + flip)) return base + bonus[0];
        if (holds(pos, s, PAWN, corner + flip)) return base + bonus[1];
        if (holds(pos, s, PAWN, third)) return base + bonus[2];
        return base + bonus[3];
    }
    int home = s == WHITE ? 56 : 0;    // a1 / a8
    bool kingHome = k == home + 4;
    bool aSide = kingHome && holds(pos, s, ROOK, home) && (pos.castleRights & (s == WHITE ? 1 : 4));
    bool hSide = kingHome && holds(pos, s, ROOK, home + 7) && (pos.castleRights & (s == WHITE ? 2 : 8));
    if (!aSide) base -= W.aSideLost;
    if (!hSide) base -= W.hSideLost;
    if (!aSide && !hSide) base -= W.bothSidesLost;
    return base;
}

int kingSafety(const Position& pos, const EvalScratch& es, int side) { return kingSafetyWith(pos, es, *es.weights, side); }

int kingSafetyWith(const Position& pos, const EvalScratch& es, const EvalWeights& W, int side) {
    int s = side, o = side ^ 1, k = pos.kingSquare[s];
    bool lone = pos.material[s] == LONE_KING;
    int att = lone ? 0 : kingAttackCount(pos, es, o, k);
    SquareSet occupied = occupiedSquares(pos);
    int freeSquares = squareCount(KingAttacks[k] & ~occupied & ~es.attacks[o].any);
    int base = 0;
    if (freeSquares == 0) base = att > 0 ? -W.boxedAttacked : -W.boxed;
    else if (freeSquares == 1) base = -W.oneFree;
    else if (freeSquares == 2) base = -W.twoFree;
    if (lone) return loneKingEnding(pos, W, s, k, base, freeSquares);
    const int* count = pos.pieceCount[o];
    if (count[QUEEN] == 0) return att == 0 ? base : att == 1 ? base - W.noQueenOne : base - W.noQueenMore;
    if (!(KingAttacks[k] & pos.pawnBits[s])) base -= W.noPawnNear;
    if (att > 0) base -= W.attackSquare * att * att + W.attackBase;
    if (count[ROOK] + count[BISHOP] + count[KNIGHT] == 0) return base;
    return shieldTerms(pos, W, s, k, base);
}

// The king's table value reweighted by phase, then its safety.
void kingTerms(SideWalk& w, int sq) {
    const Position& pos = *w.pos;
    const EvalScratch& es = *w.es;
    const EvalWeights& W = *w.W;
    int s = w.s, wsq = s == WHITE ? sq : sq ^ 56;
    w.t -= w.kingInBase;
    double ph = pos.pieceCount[s][PAWN] > 0 ? w.phase : 0;
    int fileWeight = ph > 0.5 ? W.kingFile[squareFile(sq)] : 0;
    int mg = W.kingMg[wsq] + fileWeight, eg = W.kingEg[wsq] + fileWeight;
    w.t = int(w.t - mg * ph + eg * (1 - ph));
    w.t += kingSafetyWith(pos, es, W, s);
    if (pos.pieceCount[w.o][QUEEN] > 0 && weakLongDiagonal(pos, s)) w.t -= W.weakDiagonal;
}
