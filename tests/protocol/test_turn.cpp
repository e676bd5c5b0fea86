// test_turn.cpp: the engine's turn in-process: the resignation tracking with
// its learning pass, the repetition note, "go" without a move.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/attack.h"
#include "board/history.h"
#include "board/makemove.h"
#include "board/position.h"
#include "book/postable.h"
#include "board/platform.h"
#include "protocol/commands.h"
#include "engine/files.h"
#include "board/fen.h"
#include "board/movetext.h"
#include "protocol/turn.h"
#include "engine/game.h"

namespace {

// A fresh game with the tracking of an earlier one forgotten, and a log of
// its own in a temporary file.
struct TrackingFixture : testing::Test {
    std::string log;
    void SetUp() override {
        startGame(START_FEN);
        lastEngineLength = lastEngineSide = lastEngineScore = lossStreak = 0;
        char name[] = "/tmp/zorvik-turn-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        log = name;
        std::snprintf(logPath, sizeof logPath, "%s", name);
    }
    void TearDown() override {
        std::remove(log.c_str());
        logPath[0] = 0;
        startGame(START_FEN);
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
            stages.push_back(trackResignation(n, BLACK, s));
            if (streaks) streaks->push_back(lossStreak);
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
    EXPECT_EQ(lossStreak, 1);
    EXPECT_EQ(game.learnTriggered, 1);
    EXPECT_EQ(logText(), "score is down: score -999950; moves 2; side black, try learn \n");
}

TEST_F(TrackingFixture, AReplyOutOfStepOrColourBreaksTheStreak) {
    replies({-100, -200, -300});   // at n = 2, 4, 6
    EXPECT_EQ(lossStreak, 2);
    EXPECT_EQ(trackResignation(10, BLACK, -400), 0);   // after an undo: 10 is not 6 + 2
    EXPECT_EQ(lossStreak, 0);
    EXPECT_EQ(trackResignation(12, BLACK, -500), 0);
    EXPECT_EQ(lossStreak, 1);
    EXPECT_EQ(trackResignation(14, WHITE, -600), 0);   // the engine changed colour
    EXPECT_EQ(lossStreak, 0);
    EXPECT_EQ(lastEngineLength, 14);
    EXPECT_EQ(lastEngineSide, WHITE);
    EXPECT_EQ(lastEngineScore, -600);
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
    EXPECT_EQ(trackResignation(8, BLACK, -400), 0);
    EXPECT_EQ(game.learnTriggered, 1);
    EXPECT_EQ(mine.learnCount, 3);
    EXPECT_EQ(theirs.learnCount, 6);
    EXPECT_EQ(beyond.learnCount, 0);
    // at most once per game
    trackResignation(10, BLACK, -500);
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

// Plays the moves one by one and returns, for each, whether the repetition note came.
static std::string playAndNote(const char* fen, const std::vector<const char*>& moves) {
    EXPECT_TRUE(startGame(fen));
    std::string notes;
    for (const char* text : moves) {
        Move m;
        EXPECT_TRUE(textToMove(pos, moveStack, text, &m)) << text;
        EXPECT_TRUE(gamePlayMove(m));
        testing::internal::CaptureStdout();
        checkRepetition();
        std::string out = testing::internal::GetCapturedStdout();
        if (out.empty()) notes += '.';
        else if (out == "# ---> repetition found    \n") notes += 'R';
        else notes += '?';
    }
    startGame(START_FEN);
    return notes;
}

TEST(Repetition, TheThirdOccurrenceGetsTheNote) {
    const char* fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
    // the start position itself is never compared: the note comes at the
    // ninth move, whose position occurred after moves 1 and 5
    EXPECT_EQ(playAndNote(fen, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3"}),
              "........R");
}

TEST(Repetition, AnIrreversibleMoveEndsTheScan) {
    // the placement before the castling recurs after a walk back of king and
    // rook, but the scan stops at the castling
    const char* fen = "r3k3/8/8/8/8/8/8/1N2K2R w K -";
    std::vector<const char*> shuffle = {"b1c3", "e8d8", "c3b1", "d8e8", "b1c3", "e8d8", "c3b1", "d8e8"};
    std::vector<const char*> tour = {"e1g1", "e8d8", "g1g2", "d8e8", "f1h1", "e8d8",
                                     "g2f1", "d8d7", "f1e1", "d7e8"};
    std::vector<const char*> game = shuffle;
    game.insert(game.end(), tour.begin(), tour.end());
    EXPECT_EQ(playAndNote(fen, game), "........" ".........." );
    // the same placements reached without castling do repeat
    std::vector<const char*> walk = {"e1f1", "e8d8", "f1e1", "d8e8"};
    game = shuffle;
    game.insert(game.end(), walk.begin(), walk.end());
    EXPECT_EQ(playAndNote(fen, game), "........" "..RR");
}

TEST(Repetition, ALongReversibleRunGetsTheNoteToo) {
    // rooks and kings wander without ever meeting a position twice; the scan
    // gives up after 101 reversible moves and prints the note all the same
    ASSERT_TRUE(startGame("r3k2r/8/8/8/8/8/8/R3K2R w - -"));
    std::set<std::pair<HashKey, int>> seen{{pos.hashKey, pos.sideToMove}};
    std::string notes;
    for (int n = 0; n < 103; ++n) {
        generateLegalMoves(pos, moveStack);
        Move chosen = 0;
        for (int i = moveStack.start[0]; i < moveStack.start[1] && !chosen; ++i) {
            Move m = moveStack.moves[i];
            if (isIrreversible(m)) continue;
            makeMove(pos, m);
            bool fresh = !seen.count({pos.hashKey, pos.sideToMove});
            unmakeMove(pos, m);
            if (fresh) chosen = m;
        }
        ASSERT_NE(chosen, 0u) << "stuck after " << n;
        ASSERT_TRUE(gamePlayMove(chosen));
        seen.insert({pos.hashKey, pos.sideToMove});
        testing::internal::CaptureStdout();
        checkRepetition();
        notes += testing::internal::GetCapturedStdout().empty() ? '.' : 'R';
    }
    startGame(START_FEN);
    EXPECT_EQ(notes, std::string(101, '.') + "RR");
}

TEST(EngineTurn, GoWithoutALegalMoveFails) {
    ASSERT_TRUE(startGame("7k/5Q2/6K1/8/8/8/8/8 b - -"));   // stalemate
    forceMode = true;
    const SearchLimits limits = playLimits(DEFAULT_MOVE_TIME, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(engineGo(limits), 0);
    engineReply(limits);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(forceMode);
    forceMode = false;
    startGame(START_FEN);
}

TEST(EngineTurn, NoMoveOnceTheGameIsFull) {
    startGame(START_FEN);
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < MAX_GAME_MOVES; ++i) {
        Move m;
        ASSERT_TRUE(textToMove(pos, moveStack, cycle[i % 4], &m));
        ASSERT_TRUE(gamePlayMove(m));
    }
    // the engine still thinks (and may print thinking lines), briefly
    const SearchLimits limits = playLimits(50, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(engineGo(limits), 0);
    engineReply(limits);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("move "), std::string::npos);
    EXPECT_EQ(pos.gameLength, MAX_GAME_MOVES);
    startGame(START_FEN);
}
