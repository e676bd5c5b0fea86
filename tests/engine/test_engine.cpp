// test_engine.cpp: the engine's record in-process: the resignation tracking
// with its learning pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/fen.h"
#include "book/postable.h"
#include "engine/engine.h"
#include "engine/game.h"

namespace {

// A fresh engine, whose game has a log of its own in a temporary file.
struct TrackingFixture : testing::Test {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameRecord& game = engine->game;
    const TurnMemory& turn = engine->turn;
    std::string log;
    void SetUp() override {
        startGame(game, START_FEN);
        char name[] = "/tmp/zorvik-turn-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        log = name;
        engine->files.log = name;
    }
    void TearDown() override {
        std::remove(log.c_str());
        startGame(game, START_FEN);
    }
    std::string logText() {
        std::ifstream f(log);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The engine plays Black: its replies come at n = 2, 4, 6, ...
    std::vector<int> replies(const std::vector<int>& scores, std::vector<int>* streaks = nullptr) {
        std::vector<int> stages;
        int n = 2;
        for (int s : scores) {
            stages.push_back(trackResignation(*engine, n, BLACK, s));
            if (streaks) streaks->push_back(turn.lossStreak);
            n += 2;
        }
        return stages;
    }
};

}  // namespace

TEST_F(TrackingFixture, SlowDeclineLearnsWithoutResigning) {
    std::vector<int> streaks;
    EXPECT_EQ(replies({-20, -60, -70, -80}, &streaks), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(streaks, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(game.learnTriggered, 1);
    EXPECT_EQ(logText(), "score is down: score -80; moves 4; side black, try learn \n");
}

TEST_F(TrackingFixture, AWeakenedGameIsNeverLearnedFrom) {
    game.weakened = 1;
    EXPECT_EQ(replies({-20, -1200, -1300, -1300, -1400, -999950}), (std::vector<int>{0, 0, 0, 1, 2, 3}));
    // it still resigns, but punishes no position
    EXPECT_EQ(game.learnTriggered, 0);
    EXPECT_EQ(logText(), "");
}

TEST_F(TrackingFixture, WarnsThenResignsThenKeepsQuiet) {
    EXPECT_EQ(replies({-20, -1200, -1300, -1300, -1400, -1500}), (std::vector<int>{0, 0, 0, 1, 2, 3}));
    EXPECT_EQ(game.resignCount, 3);
    // the pass ran once, at the first reply with a streak of three
    EXPECT_EQ(logText(), "score is down: score -1300; moves 4; side black, try learn \n");
}

TEST_F(TrackingFixture, ABetterScoreBreaksTheStreak) {
    std::vector<int> streaks;
    EXPECT_EQ(replies({-20, -1200, -1100, -1300}, &streaks), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(streaks, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(game.learnTriggered, 0);
    EXPECT_EQ(logText(), "");
}

TEST_F(TrackingFixture, SeeingMateLearnsAtOnceButDoesNotResign) {
    EXPECT_EQ(replies({-20, -999950}), (std::vector<int>{0, 0}));
    EXPECT_EQ(turn.lossStreak, 1);
    EXPECT_EQ(game.learnTriggered, 1);
    EXPECT_EQ(logText(), "score is down: score -999950; moves 2; side black, try learn \n");
}

TEST_F(TrackingFixture, AReplyOutOfStepOrColourBreaksTheStreak) {
    replies({-100, -200, -300});   // at n = 2, 4, 6
    EXPECT_EQ(turn.lossStreak, 2);
    EXPECT_EQ(trackResignation(*engine, 10, BLACK, -400), 0);   // after an undo: 10 is not 6 + 2
    EXPECT_EQ(turn.lossStreak, 0);
    EXPECT_EQ(trackResignation(*engine, 12, BLACK, -500), 0);
    EXPECT_EQ(turn.lossStreak, 1);
    EXPECT_EQ(trackResignation(*engine, 14, WHITE, -600), 0);   // the engine changed colour
    EXPECT_EQ(turn.lossStreak, 0);
    EXPECT_EQ(turn.lastEngineLength, 14);
    EXPECT_EQ(turn.lastEngineSide, WHITE);
    EXPECT_EQ(turn.lastEngineScore, -600);
    EXPECT_EQ(game.learnTriggered, 0);
}

TEST_F(TrackingFixture, LearningPassMovesTheCountersOfTheGame) {
    PositionEntry mine{}, theirs{}, beyond{};
    mine.side = BLACK;
    theirs.side = WHITE;
    mine.learnCount = 5;
    theirs.learnCount = 5;
    game.entries[0] = &theirs;
    game.entries[1] = &mine;
    game.entries[2] = nullptr;
    game.entries[3] = &mine;     // a position met twice is counted twice
    game.entries[8] = &beyond;   // past the reply: not part of the game
    replies({-100, -200, -300});
    EXPECT_EQ(game.learnTriggered, 0);
    EXPECT_EQ(trackResignation(*engine, 8, BLACK, -400), 0);
    EXPECT_EQ(game.learnTriggered, 1);
    EXPECT_EQ(mine.learnCount, 3);
    EXPECT_EQ(theirs.learnCount, 6);
    EXPECT_EQ(beyond.learnCount, 0);
    // at most once per game
    trackResignation(*engine, 10, BLACK, -500);
    EXPECT_EQ(mine.learnCount, 3);
    EXPECT_EQ(logText(), "score is down: score -400; moves 4; side black, try learn \n");
}

TEST_F(TrackingFixture, LearningCountersStopAtWhatTheLearnFileAccepts) {
    // a counter already at the bound stays there, so the saved file loads again
    PositionEntry mine{}, theirs{};
    mine.side = BLACK;
    theirs.side = WHITE;
    mine.learnCount = -ENTRY_COUNT_LIMIT;
    theirs.learnCount = ENTRY_COUNT_LIMIT;
    game.entries[0] = &theirs;
    game.entries[1] = &mine;
    replies({-100, -200, -300, -400});
    EXPECT_EQ(game.learnTriggered, 1);
    EXPECT_EQ(mine.learnCount, -ENTRY_COUNT_LIMIT);
    EXPECT_EQ(theirs.learnCount, ENTRY_COUNT_LIMIT);
}

