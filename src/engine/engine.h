// engine.h: the engine the protocols drive. It owns everything a
// conversation changes below the protocols: the settings, the paths of its
// files, the game, what its last replies left for the next ones, and the
// record of a search on the opponent's time; each protocol's loop holds one
// and passes it to what it calls. The engine folder holds what the
// protocols share: the game and its set-up, the clock rules, the settings,
// the files, the log and the game record, and the two things every reply
// needs whatever the protocol: the one way a move is chosen (the book, then
// the search) and the tracking of a game going badly.
#pragma once

// includes

#include <thread>

#include "board/position.h"
#include "engine/files.h"
#include "engine/game.h"
#include "engine/settings.h"
#include "search/search.h"

// types

// What the engine's replies leave for the next ones.
struct TurnMemory {
    // the losing streak, which the resignation and the learning pass count
    int lastEngineLength = 0;   // gameLength just after the engine's previous reply
    int lastEngineSide = 0;     // side the engine played at that reply
    int lastEngineScore = 0;    // score of that reply
    int lossStreak = 0;         // replies in a row at -50 or worse, none better than the last
    Move expectedReply = 0;     // the opponent's move the last search expected after the engine's
    // The score of the engine's last searched move, and where the game stood
    // right after it: a draw offer is judged by it only in that game.
    bool scoreKnown = false;
    int scoredScore = 0;
    int scoredLength = 0;       // gameLength after the move
    Move scoredMove = 0;
};

// A search on the opponent's time. Its thread owns the search while it
// runs; the command loop touches none of it until it has joined the thread.
struct PonderSearch {
    std::thread thread;
    bool running = false;       // the thread runs (or ran and is not yet joined)
    Move pondered = 0;          // the opponent's move it assumes
    Position root;              // the game after the pondered move
    SearchLimits limits{};
    ThinkResult result{};
    int found = 0;              // think's answer
};

struct Engine {
    Settings settings;
    FilePaths files;
    GameRecord game;
    TurnMemory turn;
    PonderSearch ponder;
};

// functions

// The engine's move for the game position: with limits.useBook the book is
// asked first (its chance drawn afresh), else (or when it has nothing) the
// search runs. 0 when the side to move has no legal move.
extern int engineThink(Engine& engine, const SearchLimits& limits, ThinkResult* result);
// Tracks a losing game after the engine's reply: n is gameLength after it,
// side the engine's side, score its score. Runs the learning pass when due
// and returns the stage: 1 warn, 2 resign, 0 nothing to say.
extern int trackResignation(Engine& engine, int n, int side, int score);
