// game.cpp: the engine's game record beside the position. The position keeps
// only the line of moves it was played through; the game keeps what outlives
// a take-back, so a search behind the game's end cannot disturb a redo.
#include "engine/game.h"

#include <cstdio>
#include <cstring>

#include "board/history.h"

// functions

int startGame(GameRecord& game, const char* fen, bool chess960) {
    if (!setupFen(pos, fen, chess960)) return 0;
    std::memset(&game, 0, sizeof game);
    std::snprintf(game.startFen, sizeof game.startFen, "%s", fen);
    game.chess960 = pos.chess960;
    return 1;
}

int gamePlayMove(GameRecord& game, Move m) {
    int n = pos.gameLength;
    PositionEntry* e = findPosition(pos);
    if (!playGameMove(pos, m)) return 0;
    game.moves[n] = m;
    game.entries[n] = e;
    game.recordedLength = n + 1;  // a new move ends any pending replay
    return 1;
}

void gameNoteReply(GameRecord& game, Move m) {
    int n = pos.gameLength;
    if (n >= MAX_GAME_MOVES) return;
    game.moves[n] = m;
    game.entries[n] = findPosition(pos);
    game.recordedLength = n + 1;
}

int gameTakeBack() { return takeBackGameMove(pos); }

int gameReplay(const GameRecord& game) {
    if (pos.gameLength >= game.recordedLength) return 0;
    return playGameMove(pos, game.moves[pos.gameLength]);
}
