// history.cpp: the line of game moves the position keeps: playing a move
// into it and taking the last one back. The search line starts behind it.
#include "board/history.h"

#include "board/makemove.h"

// functions

int playGameMove(Position& pos, Move m) {
    if (pos.gameLength >= MAX_GAME_MOVES) return 0;
    pos.ply = 0;
    makeMove(pos, m);
    pos.ply = 0;
    pos.keyHistory[pos.gameLength] = pos.hashKey;
    pos.moveHistory[pos.gameLength] = m;
    pos.gameLength++;
    return 1;
}

int takeBackGameMove(Position& pos) {
    if (pos.gameLength <= 0) return 0;
    // unmakeMove lowers ply to -1 first, so it addresses slot gameLength - 1
    pos.ply = 0;
    unmakeMove(pos, pos.moveHistory[pos.gameLength - 1]);
    pos.ply = 0;
    pos.gameLength--;
    return 1;
}
