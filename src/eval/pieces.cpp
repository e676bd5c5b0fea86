// pieces.cpp: the knight, bishop, rook and queen terms, the ray scan that
// turns the slider records of the attack build into mobility and pin
// bonuses, and the rule for a rook on the seventh rank.
#include "board/tables.h"
#include "eval/evaldebug.h"
#include "eval/evalterms.h"

// constants

static const int RelativeRank[2][8] = {{7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7}};

// functions

// Mobility (empty squares on the rays) and the bonus for pins and prepared
// discovered attacks seen through the first piece on a ray: what the attack
// build recorded for the slider, and the waiting targets now found undefended.
static int rayScan(const EvalScratch& es, const EvalWeights& W, int sq, int o) {
    const SliderRays& r = es.sliders[sq];
    int xr = r.known;
    if ((r.viaOwn | r.viaEnemy) == 0) return xr;
    SquareSet undefended = ~es.attacks[o].any;
    return xr + W.xrayOwn * squareCount(r.viaOwn & undefended) + W.xrayEnemy * squareCount(r.viaEnemy & undefended);
}

int sliderRayScan(const Position& pos, const EvalScratch& es, int sq) {
    int type = pos.board[sq], s = pos.color[sq];
    if (type != BISHOP && type != ROOK && type != QUEEN) return 0;
    return rayScan(es, *es.weights, sq, s ^ 1);
}

void knightTerms(SideWalk& w, int sq) {
    const Position& pos = *w.pos;
    const EvalScratch& es = *w.es;
    const EvalWeights& W = *w.W;
    int s = w.s, file = squareFile(sq);
    const SquareSet* own = es.attacks[s].type;
    SquareSet here = squareBit(sq);
    if (own[KNIGHT] & here) w.t += W.knightGuarded;
    if (squareDistance(sq, pos.kingSquare[w.o]) <= 3) w.t += W.knightNearKing;
    // the same for knights of both colours: Black's count first
    w.t -= (pos.pieceCount[BLACK][PAWN] - pos.pieceCount[WHITE][PAWN] + W.knightPawnBase) / 2;
    if ((own[PAWN] & here) && pos.pawnFileCount[s][file] == 0) {
        w.t += W.knightOutpost;
        if (inOpponentHalf(s, squareRow(sq))) w.t += W.outpost[file];
    }
}

void bishopTerms(SideWalk& w, int sq) {
    const Position& pos = *w.pos;
    const EvalScratch& es = *w.es;
    const EvalWeights& W = *w.W;
    int s = w.s;
    w.t += W.bishopSquare[s == WHITE ? sq : sq ^ 56];
    w.t += rayScan(es, W, sq, w.o);
    if (pos.pieceCount[s][BISHOP] >= 2) w.t += W.bishopPair;
    if ((es.attacks[s].type[PAWN] & squareBit(sq)) && pos.pawnFileCount[s][squareFile(sq)] == 0 &&
        pos.pieceCount[s][ROOK] >= 1)
        w.t += W.bishopOutpost;
}

// A rook on the seventh counts while the enemy still has pawns at home or
// its king is confined to the back rank.
static void seventhRankRule(SideWalk& w) {
    const Position& pos = *w.pos;
    int o = w.o;
    SquareSet secondRank = SquareSet(0xff) << (8 * PawnStartRow[o]);
    int backRow = o == WHITE ? 7 : 0;
    if (!(pos.pawnBits[o] & secondRank) && squareRow(pos.kingSquare[o]) != backRow) return;
    const EvalWeights& W = *w.W;
    w.seventhRooks++;
    w.t = int(w.t + W.seventhBase + W.seventhMinor * (1 - w.minorWeight));
    if (w.seventhRooks > 1) w.t += W.seventhSecond;
}

void rookTerms(SideWalk& w, int sq) {
    const Position& pos = *w.pos;
    const EvalScratch& es = *w.es;
    const EvalWeights& W = *w.W;
    int s = w.s, o = w.o, file = squareFile(sq);
    int m = rayScan(es, W, sq, o);
    w.t += W.rookFile[file] + m;
    if (!(FileAhead[s][sq] & pos.pawnBits[s])) {
        w.t += W.rookHalfOpen;
        if (pos.pawnFileCount[WHITE][file] + pos.pawnFileCount[BLACK][file] == 0) w.t += W.rookOpen;
    }
    if (es.attacks[s].type[ROOK] & squareBit(sq)) w.t += W.rookGuarded;
    int rank = RelativeRank[s][squareRow(sq)];
    if (rank == 0) w.t += W.rookBackRank;
    else if (rank == 7) w.t += W.rookLastRank;
    else if (rank == 6) seventhRankRule(w);
    w.t += (W.rookPawnBase - pos.pieceCount[o][PAWN]) / 2;
}

void queenTerms(SideWalk& w, int sq) {
    const Position& pos = *w.pos;
    const EvalScratch& es = *w.es;
    const EvalWeights& W = *w.W;
    int s = w.s, o = w.o;
    const SquareSet* own = es.attacks[s].type;
    SquareSet here = squareBit(sq);
    w.t += rayScan(es, W, sq, o);
    if (own[ROOK] & here) {
        w.t += W.queenRookGuard;
        if (RelativeRank[s][squareRow(sq)] == 6 && w.seventhRooks > 0) w.t += W.queenSeventh;
    }
    if (own[BISHOP] & here) w.t += W.queenBishopGuard;
    if (squareDistance(sq, pos.kingSquare[s]) > 2) w.t -= W.queenFar;
    int k = pos.kingSquare[o];
    int d = absolute(squareRow(sq) - squareRow(k)) + absolute(squareFile(sq) - squareFile(k));
    w.t = int(w.t + (W.tropismBase - d) * (0.8 + 0.4 * (1 - w.minorWeight)));
}
