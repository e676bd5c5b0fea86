// evaluate.cpp: the static evaluation. Owns the one-slot result cache and
// the searcher's table of full results (evalhash.h), the
// bare-minor draw rule, the lazy exit, the phase and minor-piece weights,
// the walk over each side's pieces with the terms every piece shares and
// its close, the traced evaluation, and the null-move test. The attack sets
// come from attacks.cpp; the pawn, piece and king terms from pawns.cpp,
// pieces.cpp and king.cpp.
#include "eval/evaluate.h"

#include <cstdint>
#include <cstring>

#include "board/tables.h"
#include "eval/evaldebug.h"
#include "eval/evalhash.h"
#include "eval/evalterms.h"

// constants

constexpr int LAZY_MARGIN = 350;         // lazy-exit margin at the root, one less per ply
constexpr int NO_LAZY_MARGIN = 100000;   // margin while White has only its king
constexpr int PHASE_CAP = 40;            // largest phaseWeight
constexpr double NULL_MOVE_PHASE_FLOOR = 0.3; // each side's phase must exceed this for null moves

// attacker types that make a defence worth a point, by the defended type: the
// SideAttacks::upTo level (pawns; and minors; and rooks; and queens)
static constexpr int SameOrCheaperLevel[8] = {0, 1, 2, 2, 3, 4, 4, 0};
// attacker types that win material on the attacked type even when it is
// defended, as an upTo level
static constexpr int CheaperLevel[8] = {0, 0, 1, 1, 2, 3, 4, 0};

// functions

void clearEvalCache(EvalScratch& es) { es.cache = EvalCacheRecord{}; }

void useWeights(EvalScratch& es, const EvalWeights* w) {
    if (es.weights == w) return;
    es.weights = w;
    clearEvalCache(es);
}

int phaseWeight(const Position& pos, int side) {
    const int* count = pos.pieceCount[side];
    int pieces = count[KNIGHT] + count[BISHOP] + count[ROOK];
    int w = 3 * count[KNIGHT] + 4 * count[BISHOP] + 6 * count[ROOK] + 14 * count[QUEEN];
    if (count[QUEEN] > 0 && pieces > 0) {
        w += 1;
        if (pieces > 1) w += 1;
    }
    return w > PHASE_CAP ? PHASE_CAP : w;
}

// The attack count of the square, modulo 16.
static inline int attackCount(const SideAttacks& a, int sq) {
    return int((a.count[0] >> sq) & 1) | int((a.count[1] >> sq) & 1) << 1 |
           int((a.count[2] >> sq) & 1) << 2 | int((a.count[3] >> sq) & 1) << 3;
}

// Defence, attack and hanging terms that every piece gets, the king
// included. The walk calls it once per piece type, so the type's levels and
// penalty are constants in each copy.
template <int type>
static inline void sharedTerms(SideWalk& w, int sq) {
    const EvalScratch& es = *w.es;
    const SideAttacks &own = es.attacks[w.s], &opp = es.attacks[w.o];
    const EvalWeights& W = *w.W;
    SquareSet here = squareBit(sq);
    bool defended = own.any & here;
    if (!defended) w.t -= W.undefended;
    else if (own.upTo[SameOrCheaperLevel[type]] & here) w.t += W.defended;
    if (!(opp.any & here)) return;
    int n = attackCount(opp, sq);
    w.t -= W.attacker * n;
    if (!defended || (opp.upTo[CheaperLevel[type]] & here)) {
        w.t -= W.hanging[type];
        if (++w.hanging == 2) w.t -= W.secondHanging;
    } else if (type == PAWN && !(own.type[PAWN] & here)) {
        w.t -= W.pawnAttacked * n;
    }
}

// The opponent's minor pieces as a fraction: 0 below two, 1 from 14 up.
static double minorWeightOf(const Position& pos, int o) {
    int n = pos.pieceCount[o][KNIGHT], b = pos.pieceCount[o][BISHOP];
    if (n + b <= 1) return 0;
    int m = 3 * n + 4 * b;
    if (n + b == 2) m -= 2;
    if (m > 14) m = 14;
    return double(m) / 14;
}

// Which table an evaluation is compiled for: the scratch's, whatever it
// is, or one of the two the compiler sees.
enum : int { ANY_TABLE, DESIGN_TABLE, TUNED_TABLE };

template <int FIXED>
static inline const EvalWeights& tableOf(const EvalScratch& es) {
    if constexpr (FIXED == DESIGN_TABLE) return DesignWeights;
    else if constexpr (FIXED == TUNED_TABLE) return TunedWeights;
    else return *es.weights;
}

// The side's phase: the opponent's piece weight as a share of the largest.
static double phaseOf(const Position& pos, int s) { return double(phaseWeight(pos, s ^ 1)) / 40; }

// The king's middlegame table value: what the side's starting score holds
// for the king and its own term takes out again.
static inline int kingInBase(const Position& pos, const EvalWeights& W, int s) {
    int k = pos.kingSquare[s];
    return W.kingMg[s == WHITE ? k : k ^ 56];
}

// The side's material and piece-square values from a table the position's
// incremental sums do not follow: each piece's middlegame and endgame
// values blended by the side's phase; the king as in the incremental sums.
static int tableBase(const Position& pos, const EvalWeights& W, int s) {
    int mg = 0, eg = 0;
    for (int slot = pos.listFirst[s]; slot <= pos.listLast[s]; slot++) {
        int sq = pos.pieceList[slot];
        if (sq < 0) continue;
        int type = pos.board[sq], wsq = s == WHITE ? sq : sq ^ 56;
        if (type == KING) continue;
        mg += W.valueMg[type] + W.pstMg[type][wsq];
        eg += W.valueEg[type] + W.pstEg[type][wsq];
    }
    return LONE_KING + kingInBase(pos, W, s) + mg + int((eg - mg) * (1 - phaseOf(pos, s)));
}

// The side's starting score: material and piece-square values. The
// hand-set table is what the position's incremental sums hold.
static inline int baseScore(const Position& pos, const EvalWeights& W, int s) {
    return &W == &DesignWeights ? pos.material[s] + pos.pstSum[s] : tableBase(pos, W, s);
}

// One side's walk in pieceList order (the counters depend on that order),
// and its close; returns the side's positional total.
template <bool TRACE, int FIXED>
static int walkSide(const Position& pos, const EvalScratch& es, int s, EvalTrace* trace) {
    SideWalk w{};
    w.pos = &pos;
    w.es = &es;
    w.W = &tableOf<FIXED>(es);
    w.s = s;
    w.o = s ^ 1;
    w.minorWeight = minorWeightOf(pos, w.o);
    w.phase = phaseOf(pos, s);
    w.kingInBase = kingInBase(pos, *w.W, s);
    for (int slot = pos.listFirst[s]; slot <= pos.listLast[s]; slot++) {
        int sq = pos.pieceList[slot];
        if (sq < 0) continue;
        int type = pos.board[sq];
        switch (type) {
        case PAWN: sharedTerms<PAWN>(w, sq), pawnTerms(w, sq); break;
        case KNIGHT: sharedTerms<KNIGHT>(w, sq), knightTerms(w, sq); break;
        case BISHOP: sharedTerms<BISHOP>(w, sq), bishopTerms(w, sq); break;
        case ROOK: sharedTerms<ROOK>(w, sq), rookTerms(w, sq); break;
        case QUEEN: sharedTerms<QUEEN>(w, sq), queenTerms(w, sq); break;
        default: sharedTerms<KING>(w, sq), kingTerms(w, sq); break;
        }
        if constexpr (TRACE) {
            int i = trace->pieces[s]++;
            trace->entry[s][i] = EvalTraceEntry{sq, type, w.t};
        }
    }
    const EvalWeights& W = *w.W;
    w.t -= W.isolatedSquare * w.isolated * w.isolated / 2;
    w.t -= W.hangingSquare * w.hanging * w.hanging / 2;
    if (pos.pieceCount[s][PAWN] == 0) w.t -= W.noPawns;
    if constexpr (TRACE) {
        trace->phase[s] = w.phase;
        trace->minorWeight[s] = w.minorWeight;
        trace->closing[s] = w.t;
    }
    return w.t;
}

// Flattened: the attack build and every piece's terms are inlined into one
// body (across files with link-time optimisation), so the walk's running
// values stay in registers instead of going through memory at each call.
// FIXED: the table the scratch holds is one the compiler sees, whose
// weights then become constants of the code. base: each side's starting
// score (baseScore), which the lazy exit has already worked out.
template <bool TRACE, int FIXED>
__attribute__((flatten)) static int fullEvaluation(const Position& pos, EvalScratch& es, const int base[2],
                                                   EvalTrace* trace) {
    const EvalWeights& W = tableOf<FIXED>(es);
    buildAttackSets(pos, es, W);
    int score[2] = {base[WHITE], base[BLACK]};
    if constexpr (TRACE) {
        for (int s = WHITE; s <= BLACK; s++) {
            trace->base[s] = score[s];
            trace->pieces[s] = 0;
        }
    }
    for (int s = WHITE; s <= BLACK; s++) score[s] += walkSide<TRACE, FIXED>(pos, es, s, trace);
    if constexpr (TRACE) {
        trace->score[WHITE] = score[WHITE];
        trace->score[BLACK] = score[BLACK];
    }
    return score[pos.sideToMove] - score[pos.otherSide];
}

// No pawns, rooks or queens, and each side at most one bishop or two knights.
static bool bareMinorDraw(const Position& pos) {
    if (pos.typeBits[PAWN] | pos.typeBits[ROOK] | pos.typeBits[QUEEN]) return false;
    for (int s = WHITE; s <= BLACK; s++)
        if (3 * pos.pieceCount[s][KNIGHT] + 4 * pos.pieceCount[s][BISHOP] >= 7) return false;
    return true;
}

// The evaluation past any cache and the bare-minor draw: the lazy score
// when the material alone is far outside the window, else the full
// evaluation. *settled: the window did not decide the result.
static int evaluateAfresh(const Position& pos, EvalScratch& es, int alpha, int beta, bool* settled) {
    *settled = true;
    const int base[2] = {baseScore(pos, *es.weights, WHITE), baseScore(pos, *es.weights, BLACK)};
    int lazy = base[pos.sideToMove] - base[pos.otherSide];
    int margin = pos.material[WHITE] > LONE_KING ? LAZY_MARGIN - pos.ply : NO_LAZY_MARGIN;
    if (lazy + margin <= alpha || lazy - margin >= beta) return *settled = false, lazy;
    return es.weights == &DesignWeights  ? fullEvaluation<false, DESIGN_TABLE>(pos, es, base, nullptr)
           : es.weights == &TunedWeights ? fullEvaluation<false, TUNED_TABLE>(pos, es, base, nullptr)
                                         : fullEvaluation<false, ANY_TABLE>(pos, es, base, nullptr);
}

int evaluate(const Position& pos, EvalScratch& es, int alpha, int beta) {
    if (pos.hashKey == es.cache.key && pos.sideToMove == es.cache.side &&
        alpha >= es.cache.alpha && beta <= es.cache.beta)
        return es.cache.score;
    if (bareMinorDraw(pos)) return 0;
    bool settled;
    int score = evaluateAfresh(pos, es, alpha, beta, &settled);
    if (settled) es.cache = EvalCacheRecord{pos.hashKey, pos.sideToMove, alpha, beta, score};
    return score;
}

// What the evaluation reads besides the board: the side to move, the
// castling rights and whether each side has castled.
static inline HashKey evalKey(const Position& pos) {
    constexpr HashKey SIDE_MIX = 0xa0761d6478bd642full, CASTLE_MIX = 0xe7037ed1a0b428dbull,
                      CASTLED_MIX = 0x8ebc6af09c88c6e3ull;
    return pos.hashKey ^ (HashKey(pos.sideToMove) * SIDE_MIX) ^ (HashKey(pos.castleRights) * CASTLE_MIX)
           ^ (HashKey(pos.castled[WHITE] > 0) * CASTLED_MIX) ^ (HashKey(pos.castled[BLACK] > 0) * (CASTLED_MIX << 1));
}

int evaluateHashed(const Position& pos, EvalScratch& es, EvalHash& table, int alpha, int beta) {
    const HashKey key = evalKey(pos);
    uint64_t& slot = table.slot[key & ((1u << EVAL_HASH_BITS) - 1)];
    if (slot && (slot >> 16) == (key >> 16)) return int(int16_t(slot & 0xffff));
    if (bareMinorDraw(pos)) return 0;
    bool settled;
    const int score = evaluateAfresh(pos, es, alpha, beta, &settled);
    if (settled && score >= INT16_MIN && score <= INT16_MAX) slot = (key & ~uint64_t(0xffff)) | uint16_t(int16_t(score));
    return score;
}

void clearEvalHash(EvalHash& table) { std::memset(table.slot, 0, sizeof table.slot); }

int evaluateTraced(const Position& pos, EvalScratch& es, EvalTrace* trace) {
    *trace = EvalTrace{};
    if (bareMinorDraw(pos)) {
        trace->early = 1;
        return trace->result = 0;
    }
    const int base[2] = {baseScore(pos, *es.weights, WHITE), baseScore(pos, *es.weights, BLACK)};
    return trace->result = fullEvaluation<true, ANY_TABLE>(pos, es, base, trace);
}

// Both sides need a long-range piece, three pawns must be able to advance,
// and each side must keep a real share of its pieces.
int isNullMoveSafe(const Position& pos, EvalScratch& es) {
    buildAttackSets(pos, es, *es.weights);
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
                if (pos.color[stop] != o && !(es.attacks[o].type[PAWN] & squareBit(stop)) && pos.board[stop] != PAWN)
                    mobilePawns++;
            }
        }
    }
    if (sliders[WHITE] == 0 || sliders[BLACK] == 0) return 0;
    if (mobilePawns < 3) return 0;
    if (!(double(phaseWeight(pos, BLACK)) / 40 > NULL_MOVE_PHASE_FLOOR)) return 0;
    if (!(double(phaseWeight(pos, WHITE)) / 40 > NULL_MOVE_PHASE_FLOOR)) return 0;
    return 1;
}
