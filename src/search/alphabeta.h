// alphabeta.h: the null-window alpha-beta search, the draw test, and the
// move-loop steps it shares with the principal-variation search.
#pragma once

// includes

#include "board/attack.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/position.h"
#include "board/score.h"
#include "search/ordering.h"
#include "search/state.h"
#include "search/timectl.h"
#include "search/quiesce.h"
#include "search/hash.h"
#include "search/tablesearch.h"
#include "eval/evaluate.h"

// constants

constexpr int NULL_MOVE_REDUCTION = 2;   // the null move's reply is searched depth - 1 - 2 deep
constexpr int DRAW_HALF_MOVES = 100;     // reversible half-moves after which the game is drawn

// functions

// Score of the current position (ply >= 1) for a null window beta = alpha + 1.
extern int  search(SearchWorker& w, int alpha, int beta, int depth, bool inCheck, bool noNull);
// 1 when the current node is drawn by repetition or by the run of reversible moves.
extern int  drawnByHistory(SearchWorker& w);
// Credits m with raising alpha at the current ply: killers and history.
extern void rewardMove(SearchWorker& w, Move m, int score);

// The steps every node of both searches begins with: the move the last
// iteration's line holds for this ply (taken up once, and not below a null
// move) into *pvMove; then the node ends with *score when a mate nearer
// than beta is out of reach, the search is stopped, the depth is used up,
// the line is too deep, or, below the root, the game's history draws it or
// a book or learned position decides it. False when the node is searched.
// The principal-variation search never runs below a null move, so the one
// rule serves both.
inline bool nodeEndsEarly(SearchWorker& w, int alpha, int beta, int depth, bool inCheck, Move* pvMove, int* score) {
    Position& pos = w.pos;
    SearchState& st = w.st;
    const int p = pos.ply;
    *pvMove = 0;
    if (!st.inNullMove) {
        *pvMove = st.followPv[p];
        if (*pvMove) st.followPv[p] = 0;
    }
    if (p > 0 && beta <= p - MATE_SCORE) return *score = beta, true;
    if (countNodeStops(w)) return *score = 0, true;
    if (depth <= 0) return *score = quiesce(w, alpha, beta, inCheck), true;
    if (p > MAX_PLY) return *score = evaluate(pos, w.eval, alpha, beta), true;
    if (p == 0) return false;
    if (drawnByHistory(w)) return *score = 0, true;
    if (p > 4 && !st.inNullMove && !st.limits.ignoreLearned && learnedProbe(pos, depth, alpha, beta, score))
        return true;
    return false;
}

// The endgame tables' word on a node below the root (tablesearch.h): the
// node ends with *score when the result is exact or its bound falls outside
// the window, and the table keeps it as that bound. Without tables in use
// nothing is probed.
inline bool tableCutsNode(SearchWorker& w, int alpha, int beta, int depth, int* score) {
    const TablebaseUse& use = w.st.limits.tablebases;
    int bound;
    if (!use.tables || !probeTablesInSearch(use, w.pos, depth, score, &bound)) return false;
    w.st.tbHits++;
    if (bound == BOUND_LOWER ? *score < beta : bound == BOUND_UPPER ? *score > alpha : false) return false;
    const int stored = depth + TABLE_STORE_DEPTH_BONUS;
    hashStore(w.pos, stored < MAX_PLY ? stored : MAX_PLY, *score, bound, 0);
    return true;
}

// The move list of a node below the root, generated (only legal evasions in
// check) and scored with firstTry first. False when the node ends here, with
// *score: the king capture that proves the last move illegal, a mate or a
// stalemate.
inline bool prepareMoves(SearchWorker& w, bool inCheck, Move firstTry, int* first, int* end, int* score) {
    Position& pos = w.pos;
    const int p = pos.ply;
    if (!(inCheck ? generateLegalMoves(pos, w.moves) : generateMoves(pos, w.moves))) {
        *score = INFINITY_SCORE - p;
        return false;
    }
    *first = w.moves.start[p];
    *end = w.moves.start[p + 1];
    if (*first == *end) {
        *score = inCheck ? p - MATE_SCORE : 0;
        return false;
    }
    const SearchState& st = w.st;
    scoreMoves(w, firstTry, st.killer1[p], st.killer2[p], st.rootPv[p], st.olderPv[p], *first, *end - 1);
    return true;
}

// The squares of the side to move's pieces whose move may leave its king
// attacked: every piece in check, else the king and the pinned pieces.
inline SquareSet kingExposers(const Position& pos, bool inCheck) {
    if (inCheck) return ~SquareSet(0);
    int s = pos.sideToMove;
    return pinsOnKing(pos, s, nullptr) | squareBit(pos.kingSquare[s]);
}

// Plays a pseudo-legal move of the move loop; false (and nothing played)
// when it is an illegal castling or leaves the mover's king attacked. Only
// a move from one of the exposers' squares, or en passant (which lifts two
// pieces off the board), can do that; the others skip the attack test.
inline bool makeLegalMove(Position& pos, Move m, SquareSet exposers) {
    if ((m & (CASTLE_SHORT | CASTLE_LONG)) && !castleIsLegal(pos, m)) return false;
    makeMove(pos, m);
    if (!(m & EN_PASSANT) && !(exposers & squareBit(moveFrom(m)))) return true;
    if (!isAttacked(pos, pos.kingSquare[pos.otherSide], pos.sideToMove)) return true;
    unmakeMove(pos, m);
    return false;
}

// The arriving piece is a pawn on the mover's seventh rank.
inline bool pawnToSeventh(Move m, int mover) {
    return movePiece(m) == PAWN && squareRow(moveTo(m)) == (mover == WHITE ? 1 : 6);
}
