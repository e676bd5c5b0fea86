// turn.cpp: the engine's turn: the repetition note, the reply and "go", the
// resignation tracking and the learning pass over a lost game.
#include "engine/turn.h"

#include <cstdio>

#include "board/movetext.h"
#include "board/position.h"
#include "board/score.h"
#include "book/postable.h"
#include "engine/files.h"
#include "engine/game.h"

// constants

static constexpr int LOSING_SCORE = -50;          // a reply this bad or worse may start a streak
static constexpr int RESIGN_SCORE = -1110;        // worse than the loss of a queen
static constexpr int REPETITION_SCAN_LIMIT = 100; // reversible moves scanned before the note anyway

static const char* const SideNames[2] = {"white", "black"};

// variables

int lastEngineLength = 0;
int lastEngineSide = 0;
int lastEngineScore = 0;
int lossStreak = 0;

// functions

void checkRepetition() {
    int n = pos.gameLength;
    int side = pos.otherSide;   // the side that made move n - 1
    int matches = 0, steps = 0;
    for (int i = n - 1; i >= 1; --i, side ^= 1) {
        if (isIrreversible(pos.moveHistory[i])) return;
        // keyHistory[i - 1] is the position before move i
        if (side == pos.sideToMove && pos.keyHistory[i - 1] == pos.hashKey && ++matches == 2) break;
        if (++steps > REPETITION_SCAN_LIMIT) break;
    }
    if (matches == 2 || steps > REPETITION_SCAN_LIMIT) std::printf("# ---> repetition found    \n");
}

// Punishes the positions of a game going badly: the engine's own become more
// attractive to avoid (their counters fall), the opponent's rise.
static void learningPass(int n, int side, int score) {
    char line[160];
    std::snprintf(line, sizeof line, "score is down: score %d; moves %d; side %s, try learn \n",
                  score, n / 2, SideNames[side & 1]);
    appendLogLine(line);
    for (int i = 0; i < n && i < MAX_GAME_MOVES; ++i) {
        PositionEntry* e = game.entries[i];
        if (!e) continue;
        if (e->side == side) e->learnCount--;
        else e->learnCount++;
    }
    game.learnTriggered = 1;
}

int trackResignation(int n, int side, int score) {
    int stage = 0;
    bool continues = n == lastEngineLength + 2 && side == lastEngineSide;
    if (continues && score <= LOSING_SCORE && score <= lastEngineScore) {
        lossStreak++;
        if (!game.learnTriggered && (lossStreak >= 3 || score < -MATE_THRESHOLD)) learningPass(n, side, score);
        if (lossStreak >= 3 && score < RESIGN_SCORE) stage = ++game.resignCount;
    } else {
        lossStreak = 0;
    }
    lastEngineLength = n;
    lastEngineSide = side;
    lastEngineScore = score;
    return stage;
}

static void printMoveLine(const ThinkResult& r) {
    char text[8];
    moveToText(r.bestMove, text);
    std::printf("move %s%s\n", text, r.score == MATE_AT_ONCE ? "# \ncomputer mated" : "");
}

void engineReply(const SearchLimits& limits) {
    int side = pos.sideToMove;
    ThinkResult r;
    if (!think(limits, &r)) return;
    if (!gamePlayMove(r.bestMove)) return;
    int n = pos.gameLength;
    int stage = trackResignation(n, side, r.score);
    if (stage == 1) std::printf("%s thinking about resigning\n", PROGRAM_NAME);
    if (stage == 2) {
        char line[160];
        std::snprintf(line, sizeof line, "%s resigns, score %d; cnt %d\n", SideNames[side & 1], r.score, n / 2);
        appendLogLine(line);
        std::printf("%s resigns\n", PROGRAM_NAME);
        std::printf("computer resigns\n");
    }
    printMoveLine(r);
}

int engineGo(const SearchLimits& limits) {
    ThinkResult r;
    if (!think(limits, &r)) return 0;
    if (!gamePlayMove(r.bestMove)) return 0;
    printMoveLine(r);
    return 1;
}
