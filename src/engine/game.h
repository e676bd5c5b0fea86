// game.h: the game the engine plays: its moves (those taken back too, until
// a new move replaces them), the book and learned entries it met, the text
// it was set up from, and the learning and resignation marks of the game.
#pragma once

// includes

#include "board/fen.h"
#include "board/position.h"
#include "book/postable.h"

// types

struct GameRecord {
    Move moves[MAX_GAME_MOVES];              // the game's moves; behind pos.gameLength those a redo replays
    PositionEntry* entries[MAX_GAME_MOVES];  // book/learn entry of the position before each move
    int recordedLength;                      // moves a redo may replay up to
    int learnTriggered;                      // 1 once the learning pass ran in this game
    int weakened;                            // 1 once the engine played a move of it below full strength
    int resignCount;                         // replies that met the resignation condition
    char startFen[FEN_BUFFER_SIZE];          // text of the last successful set-up
    int chess960;                            // 1 for a Fischer random game
};

// functions

// Sets up the FEN text as a new game, a Fischer random one with chess960 (or
// when the text can only be one): 1, or 0 with position and game untouched.
extern int startGame(GameRecord& game, const char* fen, bool chess960 = false);
// Plays m into the game and notes the entry of the position it leaves; 0 when
// the game is full.
extern int gamePlayMove(GameRecord& game, Move m);
// Notes m as the move that follows the game's end without playing it: the
// game record holds it, and a later gamePlayMove of the same move finds the
// same entry. A move played or noted later replaces it.
extern void gameNoteReply(GameRecord& game, Move m);
// Takes back the last move, which waits for a redo; 0 when there is none.
extern int gameTakeBack();
// Plays again the next taken-back move; 0 when there is none.
extern int gameReplay(const GameRecord& game);
