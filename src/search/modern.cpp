// modern.cpp: the modern principal-variation search and its iterations.
// One node function serves the root, the expected line (PV) and the null
// windows; fail-soft throughout. The table is probed before the moves are
// generated and its move is tried first; the histories order the quiet
// moves and scale their reductions.
#include "search/modern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/score.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "search/alphabeta.h"
#include "search/hash.h"
#include "search/moderntt.h"
#include "search/ordering.h"
#include "search/searchpv.h"
#include "search/tablesearch.h"
#include "search/timectl.h"

// constants

constexpr int TT_MOVE_ORDER = 1 << 30;
constexpr int GOOD_CAPTURE_ORDER = 1 << 28;
constexpr int KILLER_ORDER = 1 << 27;
constexpr int BAD_CAPTURE_ORDER = -(1 << 28);

constexpr int ASPIRATION_DEPTH = 4;      // iterations from here start inside a window
constexpr int ASPIRATION_DELTA = 20;     // its first half-width, widened by half on each fail
constexpr int RFP_DEPTH = 8;             // reverse futility up to this depth
constexpr int RFP_MARGIN = 80;           // its margin per ply
constexpr int NULL_EVAL_STEP = 200;      // eval - beta per extra ply of null-move reduction
constexpr int LMR_MIN_DEPTH = 2;
constexpr int LMR_HISTORY_STEP = 8192;   // history per ply of reduction it takes off or adds
constexpr int FUTILITY_DEPTH = 8;        // futility and exchange pruning below this reduced depth
constexpr int FUTILITY_BASE = 150;
constexpr int FUTILITY_PER_PLY = 100;
constexpr int SEE_QUIET_MARGIN = 30;     // a quiet move losing more than this * depth^2 is pruned
constexpr int SEE_CAPTURE_MARGIN = 100;  // a capture losing more than this * depth is pruned
constexpr int IIR_DEPTH = 4;             // without a table move, nodes this deep search one ply less
constexpr int SINGULAR_DEPTH = 8;        // singular extensions from this depth
constexpr int HISTORY_BONUS_CAP = 1500;
constexpr int QUIETS_KEPT = 64;          // quiet moves a node remembers for the history malus

// The late-move reduction of the n-th move at a depth, in plies.
static const auto LmrTable = [] {
    std::array<std::array<int8_t, 64>, 64> t{};
    for (int d = 1; d < 64; d++)
        for (int n = 1; n < 64; n++) t[d][n] = int8_t(0.75 + std::log(d) * std::log(n) / 2.25);
    return t;
}();

// functions

static inline int lmrReduction(int depth, int n) { return LmrTable[std::min(depth, 63)][std::min(n, 63)]; }

static inline int pieceOf(int side, Move m) { return side * 8 + moverType(m); }

// The continuation-history row of the move made at ply, null when none.
static inline int16_t* contRow(ModernState& ms, int ply) {
    const ModernPly& s = modernPly(ms, ply);
    return s.move ? &ms.contHistory[s.piece][moveTo(s.move)][0][0] : nullptr;
}

static inline int quietScore(const ModernState& ms, int side, Move m, const int16_t* c1, const int16_t* c2) {
    const int at = pieceOf(side, m) * 64 + moveTo(m);
    return ms.history[side][moveFrom(m)][moveTo(m)] + (c1 ? c1[at] : 0) + (c2 ? c2[at] : 0);
}

static inline Move counterOf(const ModernState& ms, int ply) {
    const ModernPly& s = modernPly(ms, ply - 1);
    return s.move ? ms.counterMove[s.piece][moveTo(s.move)] : 0;
}

static inline void gravity(int16_t& h, int bonus) { h = int16_t(h + bonus - h * std::abs(bonus) / HISTORY_MAX); }

static inline int historyBonus(int depth) { return std::min(HISTORY_BONUS_CAP, 300 * depth - 250); }

static void updateQuiet(ModernState& ms, int side, Move m, int16_t* c1, int16_t* c2, int bonus) {
    const int at = pieceOf(side, m) * 64 + moveTo(m);
    gravity(ms.history[side][moveFrom(m)][moveTo(m)], bonus);
    if (c1) gravity(c1[at], bonus);
    if (c2) gravity(c2[at], bonus);
}

// A quiet move cut: it gains in every history, the quiet moves tried
// before it lose as much; it becomes the killer and the counter-move.
static void rewardQuiet(SearchWorker& w, Move best, const Move* quiets, int count, int depth) {
    ModernState& ms = w.modern;
    const int p = w.pos.ply, side = w.pos.sideToMove;
    int16_t* c1 = contRow(ms, p - 1);
    int16_t* c2 = contRow(ms, p - 2);
    const int bonus = historyBonus(depth);
    updateQuiet(ms, side, best, c1, c2, bonus);
    for (int i = 0; i < count; i++) updateQuiet(ms, side, quiets[i], c1, c2, -bonus);
    ModernPly& ss = modernPly(ms, p);
    if (ss.killers[0] != best) ss.killers[1] = ss.killers[0], ss.killers[0] = best;
    const ModernPly& prev = modernPly(ms, p - 1);
    if (prev.move) ms.counterMove[prev.piece][moveTo(prev.move)] = best;
}

static inline bool isQuiet(Move m) { return !(m & (CAPTURE | PROMOTION)); }

// Captures that the exchange does not lose (and queen promotions) first,
// by victim then cheaper capturer; then killers and the counter-move; then
// quiet moves by history; losing captures last.
static void scoreModernMoves(SearchWorker& w, Move ttMove, int first, int end) {
    const Position& pos = w.pos;
    ModernState& ms = w.modern;
    const int p = pos.ply, side = pos.sideToMove;
    const ModernPly& ss = modernPly(ms, p);
    const Move counter = counterOf(ms, p);
    const int16_t* c1 = contRow(ms, p - 1);
    const int16_t* c2 = contRow(ms, p - 2);
    for (int i = first; i < end; i++) {
        const Move m = w.moves.moves[i];
        int f;
        if (m == ttMove) {
            f = TT_MOVE_ORDER;
        } else if (!isQuiet(m)) {
            const int victim = (m & EN_PASSANT) ? PAWN : pos.board[moveTo(m)];
            f = PieceValue[victim] * 8 - moverType(m) + ((m & PROMOTION) ? PieceValue[movePiece(m)] : 0);
            const bool good = (m & EN_PASSANT) || ((m & PROMOTION) ? movePiece(m) == QUEEN : captureExchange(pos, m) >= 0);
            f += good ? GOOD_CAPTURE_ORDER : BAD_CAPTURE_ORDER;
        } else if (m == ss.killers[0]) {
            f = KILLER_ORDER + 2;
        } else if (m == ss.killers[1]) {
            f = KILLER_ORDER + 1;
        } else if (m == counter) {
            f = KILLER_ORDER;
        } else {
            f = quietScore(ms, side, m, c1, c2);
        }
        w.st.moveScores[i] = f;
    }
}

// Puts the move first in [first, end), scored as the table's move; false
// when the list does not hold it.
static bool moveToFront(SearchWorker& w, Move m, int first, int end) {
    Move* moves = w.moves.moves;
    for (int j = first; j < end; j++) {
        if (moves[j] != m) continue;
        std::swap(moves[j], moves[first]);
        w.st.moveScores[first] = TT_MOVE_ORDER;
        return true;
    }
    return false;
}

// Takes the quiet moves out of the list's unsearched part [from, end),
// keeping the others in their order with their scores; returns the new end.
// Once late-move pruning skips the quiet moves, the picks then scan only
// what is left to search.
static int dropQuiets(SearchWorker& w, int from, int end) {
    Move* moves = w.moves.moves;
    int* scores = w.st.moveScores;
    int kept = from;
    for (int j = from; j < end; j++) {
        if (isQuiet(moves[j])) continue;
        moves[kept] = moves[j];
        scores[kept++] = scores[j];
    }
    return kept;
}

// The side to move has a piece other than pawns and king.
static inline bool hasPieces(const Position& pos, int side) {
    const int* c = pos.pieceCount[side];
    return c[KNIGHT] + c[BISHOP] + c[ROOK] + c[QUEEN] > 0;
}

// What the exchange on the move's square gives the mover; en passant wins its pawn.
static inline int moveExchange(const Position& pos, Move m) {
    return (m & EN_PASSANT) ? PieceValue[PAWN] : captureExchange(pos, m);
}

template <bool PV>
static int searchNode(SearchWorker& w, int alpha, int beta, int depth, bool inCheck, bool cutNode);

// A null move: the opponent moves twice; if that still fails high the node
// is cut. R grows with the depth and with how far the eval stands above beta.
static bool nullMoveCuts(SearchWorker& w, int beta, int depth, int eval, bool cutNode, int* score) {
    Position& pos = w.pos;
    SearchState& st = w.st;
    ModernPly& ss = modernPly(w.modern, pos.ply);
    const int r = 3 + depth / 4 + std::min(3, (eval - beta) / NULL_EVAL_STEP);
    ss.move = 0;
    ss.piece = 0;
    const bool savedNull = st.inNullMove;
    st.inNullMove = true;
    w.moves.start[pos.ply + 1] = w.moves.start[pos.ply];  // the reply's moves go where this node's will
    makeMove(pos, 0);
    int v = -searchNode<false>(w, -beta, -beta + 1, depth - r, false, !cutNode);
    unmakeMove(pos, 0);
    st.inNullMove = savedNull;
    if (st.searchStopped || v < beta) return false;
    *score = v > MATE_THRESHOLD ? beta : v;
    return true;
}

// The endgame tables' word on a node (tablesearch.h), kept in the modern
// table as the bound it is; nothing is probed without tables in use.
static bool tableEndsNode(SearchWorker& w, HashKey key, int alpha, int beta, int depth, int* score) {
    int bound;
    if (!probeTablesInSearch(w.st.limits.tablebases, w.pos, depth, score, &bound)) return false;
    w.st.tbHits++;
    if (bound == BOUND_LOWER ? *score < beta : bound == BOUND_UPPER ? *score > alpha : false) return false;
    modernStore(w.pos, key, std::min(depth + TABLE_STORE_DEPTH_BONUS, MAX_PLY), *score, bound, 0);
    return true;
}

template <bool PV>
static int searchNode(SearchWorker& w, int alpha, int beta, int depth, bool inCheck, bool cutNode) {
    Position& pos = w.pos;
    SearchState& st = w.st;
    ModernState& ms = w.modern;
    const int p = pos.ply;
    if (PV) ms.pv[p][p] = 0;
    if (p > 0) {
        // no line from here mates sooner than the one already found
        alpha = std::max(alpha, p - MATE_SCORE);
        beta = std::min(beta, MATE_SCORE - p - 1);
        if (alpha >= beta) return alpha;
    }
    // counted before the horizon's own node, as the classic search counts
    if (countNodeStops(w)) return 0;
    if (depth <= 0) return modernQuiesce(w, alpha, beta, inCheck);
    if (p > MAX_PLY) return evaluate(pos, w.eval, alpha, beta);
    if (p > 0 && drawnByHistory(w)) return 0;
    if (int learned; p > 4 && !st.inNullMove && !st.limits.ignoreLearned && learnedProbe(pos, depth, alpha, beta, &learned))
        return learned;

    ModernPly& ss = modernPly(ms, p);
    const Move excluded = ss.excluded;
    const HashKey key = modernKey(pos);
    ModernEntry tt{};
    const bool ttHit = p > 0 && !excluded && modernProbe(pos, key, &tt);
    const Move ttMove = ttHit ? tt.move : 0;
    if (!PV && ttHit && tt.depth >= depth
        && (tt.bound == BOUND_EXACT || (tt.bound == BOUND_LOWER && tt.score >= beta)
            || (tt.bound == BOUND_UPPER && tt.score <= alpha)))
        return tt.score;
    if (int tb; p > 0 && !excluded && tableEndsNode(w, key, alpha, beta, depth, &tb)) return tb;

    int eval = NO_EVAL;
    bool improving = false;
    if (inCheck) {
        ss.staticEval = NO_EVAL;
    } else {
        ss.staticEval = eval = evaluateHashed(pos, w.eval, ms.evalHash, alpha, beta);
        // the table's bound is a better guess than the static one where it points the right way
        if (ttHit && !isMateScore(tt.score) && (tt.bound & (tt.score > eval ? BOUND_LOWER : BOUND_UPPER))) eval = tt.score;
        const int before = p >= 2 ? modernPly(ms, p - 2).staticEval : NO_EVAL;
        improving = before != NO_EVAL && ss.staticEval > before;
    }

    if (!PV && !inCheck && !excluded) {
        if (depth <= RFP_DEPTH && eval - RFP_MARGIN * (depth - improving) >= beta && eval < MATE_THRESHOLD) return eval;
        int v;
        if (p > 0 && modernPly(ms, p - 1).move != 0 && eval >= beta && ss.staticEval >= beta && beta > -MATE_THRESHOLD
            && st.nullMoveEnabled && hasPieces(pos, pos.sideToMove) && nullMoveCuts(w, beta, depth, eval, cutNode, &v))
            return v;
        if (st.searchStopped) return 0;
    }

    // a node the table knows nothing of is likely searched badly anyway
    if (p > 0 && depth >= IIR_DEPTH && !ttMove && !excluded && (PV || cutNode)) depth--;

    // Singular extension: when every move but the table's fails well below
    // its score, the table's move is searched a ply deeper; when even
    // without it the node fails high, it is cut at once.
    int singular = 0;
    if (p > 0 && depth >= SINGULAR_DEPTH && ttMove && tt.depth >= depth - 3 && (tt.bound & BOUND_LOWER)
        && !isMateScore(tt.score) && p < 2 * ms.rootDepth) {
        const int sBeta = tt.score - 2 * depth;
        ss.excluded = ttMove;
        int v = searchNode<false>(w, sBeta - 1, sBeta, (depth - 1) / 2, inCheck, cutNode);
        ss.excluded = 0;
        if (st.searchStopped) return 0;
        if (v < sBeta) singular = 1;
        else if (sBeta >= beta) return sBeta;
    }

    int first, end;
    bool ttFirst = false;  // the table's move stands first, the others unscored yet
    if (p == 0) {
        // the think driver's list, reordered by the earlier iterations
        first = w.moves.start[0];
        end = w.moves.start[1];
    } else {
        if (!(inCheck ? generateLegalMoves(pos, w.moves) : generateMoves(pos, w.moves))) return INFINITY_SCORE - p;
        first = w.moves.start[p];
        end = w.moves.start[p + 1];
        // The table's move goes first, alone: when it cuts, the other moves
        // are never scored.
        ttFirst = ttMove && moveToFront(w, ttMove, first, end);
        if (!ttFirst) scoreModernMoves(w, ttMove, first, end);
    }

    const int side = pos.sideToMove;
    const SquareSet exposers = kingExposers(pos, inCheck);
    const bool mayPrune = p > 0 && hasPieces(pos, side);
    const int16_t* c1 = contRow(ms, p - 1);
    const int16_t* c2 = contRow(ms, p - 2);
    const Move counter = counterOf(ms, p);
    Move quiets[QUIETS_KEPT];
    int quietCount = 0, legal = 0, best = -INFINITY_SCORE;
    Move bestMove = 0;
    for (int i = first; i < end; i++) {
        if (!ttFirst || i > first) {
            if (ttFirst && i == first + 1) scoreModernMoves(w, ttMove, i, end);
            pickNextMove(w, i, end);
        }
        const Move m = w.moves.moves[i];
        if (m == excluded) continue;
        if (p == 0 && st.rootLine > 0 && earlierLineTakes(st, m)) continue;
        const bool quiet = isQuiet(m);
        const int hist = quiet ? quietScore(ms, side, m, c1, c2) : 0;
        bool futile = false;
        if (mayPrune && best > -MATE_THRESHOLD) {
            const int lmrDepth = std::max(0, depth - 1 - lmrReduction(depth, legal + 1));
            if (quiet) {
                if (legal >= (3 + depth * depth) / (2 - improving)) {
                    // late-move pruning: no quiet move after this one is tried
                    end = dropQuiets(w, i + 1, end);
                    continue;
                }
                futile = lmrDepth < FUTILITY_DEPTH && !inCheck && eval + FUTILITY_BASE + FUTILITY_PER_PLY * lmrDepth <= alpha;
                if (lmrDepth < FUTILITY_DEPTH && movePiece(m) != KING
                    && captureExchange(pos, m) < -SEE_QUIET_MARGIN * lmrDepth * lmrDepth)
                    continue;
            } else if (depth < FUTILITY_DEPTH && !(m & PROMOTION) && moveExchange(pos, m) < -SEE_CAPTURE_MARGIN * depth) {
                continue;
            }
        }
        hashPrefetch(pos.otherSide, keyAfterMove(pos, m));
        if (!makeLegalMove(pos, m, exposers)) continue;
        const bool childInCheck = ::inCheck(pos);
        legal++;
        if (futile && !childInCheck) {
            unmakeMove(pos, m);
            continue;
        }
        if (p == 0) {
            st.rootMovesDone = legal;
            st.currentRootMove = m;
        }
        ss.move = m;
        ss.piece = pieceOf(side, m);
        int ext = 0;
        if (m == ttMove && singular) ext = 1;
        else if (childInCheck && p < 2 * ms.rootDepth) ext = 1;
        const int newDepth = depth - 1 + ext;
        int v = -INFINITY_SCORE;
        if (PV) ms.pv[p + 1][p + 1] = 0;
        if (depth >= LMR_MIN_DEPTH && legal > 1 + (p == 0) && (quiet || st.moveScores[i] < 0)) {
            int r = lmrReduction(depth, legal);
            r += !PV + cutNode + !improving;
            if (m == ss.killers[0] || m == ss.killers[1] || m == counter) r--;
            if (childInCheck) r--;
            if (quiet) r -= hist / LMR_HISTORY_STEP;
            const int d = std::clamp(newDepth - r, 1, std::max(newDepth, 1));
            v = -searchNode<false>(w, -alpha - 1, -alpha, d, childInCheck, true);
            if (v > alpha && d < newDepth) v = -searchNode<false>(w, -alpha - 1, -alpha, newDepth, childInCheck, !cutNode);
        } else if (!PV || legal > 1) {
            v = -searchNode<false>(w, -alpha - 1, -alpha, newDepth, childInCheck, !cutNode);
        }
        if (PV && (legal == 1 || (v > alpha && (p == 0 || v < beta)))) {
            ms.pv[p + 1][p + 1] = 0;
            v = -searchNode<true>(w, -beta, -alpha, newDepth, childInCheck, false);
        }
        unmakeMove(pos, m);
        if (st.searchStopped) return 0;
        if (v > best) {
            best = v;
            if (v > alpha) {
                bestMove = m;
                if (PV) updatePv(p, ms.pv[p], ms.pv[p + 1], m);
                if (p == 0) {
                    std::memset(ms.rootPvOut, 0, PLY_ARRAY_SIZE * sizeof(Move));
                    updatePv(0, ms.rootPvOut, ms.pv[1], m);
                    recordRootBest(w, i, depth, v, legal, ms.rootPvOut);
                }
                if (v >= beta) break;
                alpha = v;
            }
        }
        if (quiet && quietCount < QUIETS_KEPT) quiets[quietCount++] = m;
    }
    if (legal == 0) return excluded ? alpha : inCheck ? p - MATE_SCORE : 0;
    if (best >= beta && isQuiet(bestMove)) rewardQuiet(w, bestMove, quiets, quietCount, depth);
    if (p > 0 && !excluded)
        modernStore(pos, key, depth, best, best >= beta ? BOUND_LOWER : PV && bestMove ? BOUND_EXACT : BOUND_UPPER, bestMove);
    return best;
}

void resetModern(SearchWorker& w) {
    std::memset(static_cast<void*>(&w.modern), 0, sizeof w.modern);
    for (auto& s : w.modern.stack) s.staticEval = NO_EVAL;
}

int modernRoot(SearchWorker& w, int alpha, int beta, int depth, Move pvOut[]) {
    w.modern.rootPvOut = pvOut;
    w.modern.rootDepth = depth;
    return searchNode<true>(w, alpha, beta, depth, inCheck(w.pos), false);
}

int modernIteration(SearchWorker& w, int depth) {
    SearchState& st = w.st;
    const int last = st.rootBestScore;
    if (depth < ASPIRATION_DEPTH || st.rootBestDepth == 0 || isMateScore(last))
        return modernRoot(w, -INFINITY_SCORE, INFINITY_SCORE, depth, st.rootPv);
    int delta = ASPIRATION_DELTA;
    int alpha = std::max(last - delta, -INFINITY_SCORE), beta = std::min(last + delta, INFINITY_SCORE);
    for (;;) {
        const int v = modernRoot(w, alpha, beta, depth, st.rootPv);
        if (st.searchStopped) return v;
        if (v <= alpha) {
            beta = (alpha + beta) / 2;
            alpha = std::max(v - delta, -INFINITY_SCORE);
        } else if (v >= beta) {
            beta = std::min(v + delta, INFINITY_SCORE);
        } else {
            return v;
        }
        delta += delta / 2;
        if (delta > 1000) alpha = -INFINITY_SCORE, beta = INFINITY_SCORE;
    }
}
