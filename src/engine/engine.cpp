// engine.cpp: the book-then-search choice of a move, and the tracking of a
// game going badly with its learning pass.
#include "engine/engine.h"

#include <cstdio>
#include <ctime>

#include "board/score.h"
#include "board/tables.h"
#include "book/bookmove.h"
#include "book/postable.h"
#include "search/skill.h"

// constants

static constexpr int LOSING_SCORE = -50;     // a reply this bad or worse may start a streak
static constexpr int RESIGN_SCORE = -1110;   // worse than the loss of a queen

static const char* const SideNames[2] = {"white", "black"};

// functions

int engineThink(Engine& engine, const SearchLimits& limits, ThinkResult* result) {
    randomSeed(uint32_t(std::time(nullptr)));
    // a game played weakened, if only for one move, teaches the learn file nothing
    if (limits.skill < FULL_SKILL) engine.game.weakened = 1;
    if (limits.useBook) {
        if (Move m = askBook(pos, moveStack)) {
            *result = {0, 0, m, true};
            return 1;
        }
    }
    return think(pos, limits, result);
}

// Punishes the positions of a game going badly: the engine's own become more
// attractive to avoid (their counters fall), the opponent's rise.
static void learningPass(Engine& engine, int n, int side, int score) {
    char line[160];
    std::snprintf(line, sizeof line, "score is down: score %d; moves %d; side %s, try learn \n",
                  score, n / 2, SideNames[side & 1]);
    appendLogLine(engine.files, line);
    GameRecord& game = engine.game;
    for (int i = 0; i < n && i < MAX_GAME_MOVES; ++i) {
        PositionEntry* e = game.entries[i];
        if (!e) continue;
        // the counter stops at the bound the learn file's reader accepts
        if (e->side == side) {
            if (e->learnCount > -ENTRY_COUNT_LIMIT) e->learnCount--;
        } else if (e->learnCount < ENTRY_COUNT_LIMIT) {
            e->learnCount++;
        }
    }
    game.learnTriggered = 1;
}

int trackResignation(Engine& engine, int n, int side, int score) {
    TurnMemory& t = engine.turn;
    int stage = 0;
    bool continues = n == t.lastEngineLength + 2 && side == t.lastEngineSide;
    if (continues && score <= LOSING_SCORE && score <= t.lastEngineScore) {
        t.lossStreak++;
        // a weakened game teaches the learn file nothing true
        bool learns = !engine.game.learnTriggered && !engine.game.weakened;
        if (learns && (t.lossStreak >= 3 || score < -MATE_THRESHOLD)) learningPass(engine, n, side, score);
        if (t.lossStreak >= 3 && score < RESIGN_SCORE) stage = ++engine.game.resignCount;
    } else {
        t.lossStreak = 0;
    }
    t.lastEngineLength = n;
    t.lastEngineSide = side;
    t.lastEngineScore = score;
    return stage;
}
