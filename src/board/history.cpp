// history.cpp: the game history: playing a move into the game, taking game
// moves back and replaying them.
#include "board/history.h"

#include "board/makemove.h"
#include "book/postable.h"

// functions

int playGameMove(Move m) {
    if (pos.gameLength >= MAX_GAME_MOVES) return 0;
    PositionEntry* e = findPosition();
    ply = 0;
    makeMove(m);
    ply = 0;
    pos.keyHistory[pos.gameLength] = pos.hashKey;
    pos.moveHistory[pos.gameLength] = m;
    pos.entryHistory[pos.gameLength] = e;
    pos.gameLength++;
    pos.recordedLength = pos.gameLength;  // a new move ends any pending replay
    return 1;
}

int takeBackGameMove() {
    if (pos.gameLength <= 0) return 0;
    // unmakeMove lowers ply to -1 first, so it addresses slot gameLength - 1
    ply = 0;
    unmakeMove(pos.moveHistory[pos.gameLength - 1]);
    ply = 0;
    pos.gameLength--;
    return 1;
}

int replayGameMove() {
    if (pos.gameLength >= pos.recordedLength) return 0;
    ply = 0;
    makeMove(pos.moveHistory[pos.gameLength]);
    pos.gameLength++;
    ply = 0;
    return 1;
}
