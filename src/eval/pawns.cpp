// pawns.cpp: the pawn terms (stop square, doubled and isolated pawns,
// support, blocked pawns, the free front pawn's advance) and the extras of a
// passed pawn (path, rook behind, connection, guard, and the square rule
// against an opponent without pieces).
#include "board/tables.h"
#include "eval/evaldebug.h"
#include "eval/evalterms.h"

// functions

// The extras of a passed pawn: path, rook behind, connection, guard, and
// against pieces-less opponents the square rule.
static void passedPawnTerms(SideWalk& w, int sq, int stop, int row, int file) {
    const Position& pos = *w.pos;
    const EvalScratch& es = *w.es;
    const EvalWeights& W = *w.W;
    int s = w.s, o = w.o;
    const SideAttacks& opp = es.attacks[o];
    // the path is the file ahead; an attack counts while its count bits are not all clear
    SquareSet path = FileAhead[s][sq];
    SquareSet attacked = opp.count[0] | opp.count[1] | opp.count[2] | opp.count[3];
    int flags = (path & attacked ? W.pathAttacked : 0) + (path & pos.sideBits[o] ? W.pathOccupied : 0);
    int P = W.passedValue[s == WHITE ? row : 7 - row];
    w.t = int(w.t + W.passedBase + P * (0.8 + 0.5 * (1 - w.phase)) - flags);
    if (++w.passed == 1) w.t += W.passedFirst;
    if (FileAhead[o][sq] & pos.typeBits[ROOK] & pos.sideBits[s]) w.t += W.passedRookBehind;
    int fileBit = 1 << file;
    if (w.passedFiles & ((fileBit << 1) | (fileBit >> 1))) w.t += W.passedConnected;
    w.passedFiles |= fileBit;
    bool half = inOpponentHalf(s, row);
    const SquareSet* own = es.attacks[s].type;
    if ((own[PAWN] & (squareBit(sq) | squareBit(stop))) && half) w.t += W.passedGuarded;
    if (w.phase != 0) return;
    int promo = s == WHITE ? file : 56 + file;
    if (squareDistance(sq, promo) < squareDistance(pos.kingSquare[o], promo)) {
        w.t += W.unstoppable * P;
        return;
    }
    bool edge = file == 0 || file == 7;
    if (own[KING] & squareBit(stop)) {
        w.t += W.kingAtStop;
        if (!edge && half) w.t += W.kingAtStopCentre;
    }
    if (edge && pos.kingSquare[o] == promo) w.t -= W.edgeKingAhead;
}

// A pawn on its own last rank (only set-up can put one there) has no square
// ahead: it gets the shared terms and nothing here.
void pawnTerms(SideWalk& w, int sq) {
    const Position& pos = *w.pos;
    const EvalScratch& es = *w.es;
    const EvalWeights& W = *w.W;
    int s = w.s, o = w.o, row = squareRow(sq), file = squareFile(sq);
    if (row == PromotionRow[s]) return;
    int stop = sq + PawnPush[s];
    bool front = !(FileAhead[s][sq] & pos.pawnBits[s]);
    bool passed = front && !(PassedMask[s][sq] & pos.pawnBits[o]);
    if (!(es.attacks[s].type[PAWN] & squareBit(stop))) w.t -= W.stopUnguarded;
    if (pos.pawnFileCount[s][file] > 1) w.t -= (++w.doubled == 1) ? W.doubledFirst : W.doubledMore;
    bool isolated = false;
    if (!(SupportMask[s][sq] & pos.pawnBits[s])) {
        w.t -= front ? W.unsupportedFront : W.unsupportedBehind;
        if ((file == 0 || pos.pawnFileCount[s][file - 1] == 0) &&
            (file == 7 || pos.pawnFileCount[s][file + 1] == 0)) {
            isolated = true;
            w.isolated++;
        }
    }
    if (pos.color[stop] != NO_COLOR) {
        w.t -= W.blocked;
        if (s == WHITE ? (sq == 51 || sq == 52) : (sq == 11 || sq == 12)) w.t -= W.centreBlocked;  // d2 e2 / d7 e7
        if (pos.color[stop] == o) {
            w.t -= W.blockedByEnemy[file];
            if (passed) w.t -= W.passedBlocked;
        }
    }
    if (passed) passedPawnTerms(w, sq, stop, row, file);
    if (front && !isolated) {
        w.t += W.frontPawn;
        if (w.phase < 0.5) w.t = int(w.t + (0.5 - w.phase) * W.advance[s == WHITE ? row : 7 - row]);
    }
}
