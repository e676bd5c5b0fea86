// alphabeta.h: the null-window alpha-beta search, the search state it shares
// with the principal-variation search, the score scale and the draw test.
#pragma once

// includes

#include "board/attack.h"
#include "board/makemove.h"
#include "board/position.h"

// constants

constexpr int INFINITY_SCORE = 1000000;  // bounds every window; 1000000 - ply wins the king
constexpr int MATE_SCORE = 999999;       // a side mated at ply p scores p - 999999
constexpr int MATE_THRESHOLD = 999900;   // beyond this a score is a forced mate
constexpr int NULL_MOVE_REDUCTION = 2;   // the null move's reply is searched depth - 1 - 2 deep
constexpr int DRAW_HALF_MOVES = 100;     // reversible half-moves after which the game is drawn

// variables

extern Move followPv[PLY_ARRAY_SIZE];    // previous iteration's line, consumed ply by ply
extern Move killer1[PLY_ARRAY_SIZE];     // newest move that raised alpha at each ply
extern Move killer2[PLY_ARRAY_SIZE];     // the one before it
extern Move rootPv[PLY_ARRAY_SIZE];      // the line the current iteration builds at the root
extern Move olderPv[PLY_ARRAY_SIZE];     // the line of the iteration before the last
extern bool inNullMove;                  // a null-move search runs below the current node
extern bool reducedNode;                 // the nearest move loop above reduced this subtree
extern bool nullMoveEnabled;             // null moves are sound in this engine move's position
extern int  rootReversibleCount;         // reversible half-moves that end the game before the root

// functions

// Score of the current position (ply >= 1) for a null window beta = alpha + 1.
extern int  search(int alpha, int beta, int depth, bool inCheck, bool noNull);
// 1 when the current node is drawn by repetition or by the run of reversible moves.
extern int  drawnByHistory();
// Credits m with raising alpha at the current ply: killers and history.
extern void rewardMove(Move m, int score);

// Plays a pseudo-legal move of the move loop; false (and nothing played)
// when it is an illegal castling or leaves the mover's king attacked.
inline bool makeLegalMove(Move m) {
    if ((m & (CASTLE_SHORT | CASTLE_LONG)) && !castleIsLegal(m)) return false;
    makeMove(m);
    if (!isAttacked(pos.kingSquare[pos.otherSide], pos.sideToMove)) return true;
    unmakeMove(m);
    return false;
}

// The arriving piece is a pawn on the mover's seventh rank.
inline bool pawnToSeventh(Move m, int mover) {
    return movePiece(m) == PAWN && squareRow(moveTo(m)) == (mover == WHITE ? 1 : 6);
}
