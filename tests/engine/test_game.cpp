// The engine's game record: moves taken back wait for a redo until a new
// move replaces them, whatever the search or the move reader does behind the
// game's end; every played move notes the book entry it left; a failed
// set-up leaves the game alone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "board/fen.h"
#include "board/movetext.h"
#include "book/postable.h"
#include "engine/game.h"
#include "search/search.h"
#include "search/state.h"

namespace {

GameRecord game;   // the record these tests play into

Move parse(const char* text) {
    Move m = 0;
    EXPECT_TRUE(textToMove(pos, moveStack, text, &m)) << text;
    return m;
}

void play(std::initializer_list<const char*> moves) {
    for (const char* text : moves) ASSERT_TRUE(gamePlayMove(game, parse(text))) << text;
}

TEST(Game, LimitTakeBackAndReplay) {
    ASSERT_TRUE(startGame(game, START_FEN));
    const char* shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < MAX_GAME_MOVES; i++) ASSERT_TRUE(gamePlayMove(game, parse(shuffle[i % 4])));
    EXPECT_EQ(gamePlayMove(game, parse("e2e4")), 0);
    EXPECT_EQ(game.recordedLength, MAX_GAME_MOVES);
    // two moves back, one new: the old two cannot be replayed
    ASSERT_TRUE(gameTakeBack());
    ASSERT_TRUE(gameTakeBack());
    EXPECT_EQ(pos.gameLength, 398);
    EXPECT_EQ(game.recordedLength, 400);
    ASSERT_TRUE(gameReplay(game));
    EXPECT_EQ(pos.gameLength, 399);
    ASSERT_TRUE(gameTakeBack());
    ASSERT_TRUE(gamePlayMove(game, parse("e2e4")));
    EXPECT_EQ(game.recordedLength, 399);
    EXPECT_FALSE(gameReplay(game));
    EXPECT_TRUE(positionIsOk(pos));
    ASSERT_TRUE(startGame(game, START_FEN));
    EXPECT_FALSE(gameTakeBack());
    EXPECT_FALSE(gameReplay(game));
}

TEST(Game, ReadingAMoveKeepsTheMoveWaitingForRedo) {
    // in check the legal filter plays every move; a refused text must not
    // disturb the taken-back move
    ASSERT_TRUE(startGame(game, START_FEN));
    play({"e2e4", "f7f6", "d1h5", "g7g6"});
    ASSERT_TRUE(gameTakeBack());
    Move m;
    EXPECT_FALSE(textToMove(pos, moveStack, "a7a5", &m));
    ASSERT_TRUE(gameReplay(game));
    EXPECT_EQ(pos.board[22], PAWN);  // g6
    EXPECT_TRUE(positionIsOk(pos));
    startGame(game, START_FEN);
}

struct RedoCase {
    std::vector<const char*> moves;
    int takenBack;
};

TEST(Game, TakenBackMovesSurviveTheSearch) {
    const RedoCase cases[] = {
        {{"e2e4", "e7e5", "g1f3", "b8c6"}, 2},
        // the root is in check with one reply: the legal filter plays moves too
        {{"e2e4", "f7f6", "d1h5", "g7g6"}, 1},
    };
    for (const RedoCase& c : cases) {
        ASSERT_TRUE(startGame(game, START_FEN));
        for (const char* t : c.moves) ASSERT_TRUE(gamePlayMove(game, parse(t))) << t;
        Move played[4];
        std::memcpy(played, game.moves, sizeof played);
        for (int k = 0; k < c.takenBack; k++) ASSERT_TRUE(gameTakeBack());
        ThinkResult r;
        ASSERT_EQ(think(pos, SearchLimits{INT64_MAX / 4, 0, 4, false, false, false, false, false, 0, false}, &r), 1);
        EXPECT_EQ(game.recordedLength, 4);
        EXPECT_EQ(std::memcmp(played, game.moves, sizeof played), 0) << c.moves[3];
        for (int k = 0; k < c.takenBack; k++) ASSERT_TRUE(gameReplay(game));
        EXPECT_EQ(pos.gameLength, 4);
        EXPECT_EQ(std::memcmp(played, pos.moveHistory, sizeof played), 0) << c.moves[3];
    }
    startGame(game, START_FEN);
}

TEST(Game, PlayedMovesRecordTheirEntries) {
    clearPositionTable();
    ASSERT_TRUE(startGame(game, START_FEN));
    addPosition(pos);
    PositionEntry* start = findPosition(pos);
    play({"e2e4"});
    EXPECT_EQ(game.entries[0], start);
    play({"e7e5"});
    EXPECT_EQ(game.entries[1], nullptr);
    clearPositionTable();
    startGame(game, START_FEN);
}

TEST(Game, FailedSetUpLeavesTheGame) {
    ASSERT_TRUE(startGame(game, START_FEN));
    play({"e2e4"});
    game.learnTriggered = 1;
    EXPECT_FALSE(startGame(game, "4k3/8/8/8/8/8/8/4KK2 w"));
    EXPECT_EQ(pos.gameLength, 1);
    EXPECT_EQ(game.recordedLength, 1);
    EXPECT_EQ(game.learnTriggered, 1);
    EXPECT_STREQ(game.startFen, START_FEN);
    const char* other = "4k3/8/8/8/8/8/8/4K3 w - -";
    ASSERT_TRUE(startGame(game, other));
    EXPECT_EQ(game.recordedLength, 0);
    EXPECT_EQ(game.learnTriggered, 0);
    EXPECT_STREQ(game.startFen, other);
    startGame(game, START_FEN);
}

}  // namespace
