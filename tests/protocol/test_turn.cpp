// test_turn.cpp: the engine's turn in-process: the repetition note, "go"
// without a move.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/history.h"
#include "board/makemove.h"
#include "board/position.h"
#include "book/postable.h"
#include "board/platform.h"
#include "engine/clockrules.h"
#include "engine/engine.h"
#include "protocol/commands.h"
#include "board/fen.h"
#include "board/movetext.h"
#include "protocol/turn.h"
#include "engine/game.h"

// Plays the moves one by one and returns, for each, whether the repetition note came.
static std::string playAndNote(const char* fen, const std::vector<const char*>& moves) {
    GameRecord record;
    EXPECT_TRUE(startGame(record, fen));
    std::string notes;
    for (const char* text : moves) {
        Move m;
        EXPECT_TRUE(textToMove(pos, moveStack, text, &m)) << text;
        EXPECT_TRUE(gamePlayMove(record, m));
        testing::internal::CaptureStdout();
        checkRepetition();
        std::string out = testing::internal::GetCapturedStdout();
        if (out.empty()) notes += '.';
        else if (out == "# ---> repetition found    \n") notes += 'R';
        else notes += '?';
    }
    startGame(record, START_FEN);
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
    GameRecord record;
    ASSERT_TRUE(startGame(record, "r3k2r/8/8/8/8/8/8/R3K2R w - -"));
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
        ASSERT_TRUE(gamePlayMove(record, chosen));
        seen.insert({pos.hashKey, pos.sideToMove});
        testing::internal::CaptureStdout();
        checkRepetition();
        notes += testing::internal::GetCapturedStdout().empty() ? '.' : 'R';
    }
    startGame(record, START_FEN);
    EXPECT_EQ(notes, std::string(101, '.') + "RR");
}

TEST(EngineTurn, GoWithoutALegalMoveFails) {
    auto engine = std::make_unique<Engine>();
    ASSERT_TRUE(startGame(engine->game, "7k/5Q2/6K1/8/8/8/8/8 b - -"));   // stalemate
    const SearchLimits limits = playLimits(DEFAULT_MOVE_TIME, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(engineGo(*engine, limits), 0);
    engineReply(*engine, limits);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // through the loop: a go that plays nothing leaves force mode on
    WinboardSession session(*engine);
    session.forceMode = true;
    session.timeSetting = fixedMoveTime("1");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    runCommandLine(session, "go\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#error: go\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(session.forceMode);
    startGame(engine->game, START_FEN);
}

TEST(EngineTurn, NoMoveOnceTheGameIsFull) {
    auto engine = std::make_unique<Engine>();
    startGame(engine->game, START_FEN);
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < MAX_GAME_MOVES; ++i) {
        Move m;
        ASSERT_TRUE(textToMove(pos, moveStack, cycle[i % 4], &m));
        ASSERT_TRUE(gamePlayMove(engine->game, m));
    }
    // the engine still thinks (and may print thinking lines), briefly
    const SearchLimits limits = playLimits(50, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(engineGo(*engine, limits), 0);
    engineReply(*engine, limits);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("move "), std::string::npos);
    EXPECT_EQ(pos.gameLength, MAX_GAME_MOVES);
    startGame(engine->game, START_FEN);
}
