// test_gamerecord.cpp: the game record line, written in-process with
// learned entries in the position table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "board/history.h"
#include "board/position.h"
#include "book/postable.h"
#include "engine/files.h"
#include "board/fen.h"
#include "engine/gamerecord.h"
#include "board/movetext.h"
#include "engine/game.h"

namespace {

// Each test plays moves on the shared global position, has writeGameRecord append to a fresh
// temporary file and compares the file's whole text. The position table and the game are reset
// before and after each test, so learned entries cannot leak from one test to the next.
struct RecordFixture : testing::Test {
    std::string file;
    GameRecord game;
    FilePaths files;
    void SetUp() override {
        // mkstemp fills in the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char name[] = "/tmp/zorvik-record-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        file = name;
        files.pgn = name;
        clearPositionTable();
        startGame(game, START_FEN);
    }
    void TearDown() override {
        std::remove(file.c_str());
        clearPositionTable();
        startGame(game, START_FEN);
    }
    std::string record() {
        std::ifstream f(file);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void play(const char* text) {
        Move m;
        // The text is read against the current position, so moves must be given in playing order.
        ASSERT_TRUE(textToMove(pos, moveStack, text, &m)) << text;
        ASSERT_TRUE(gamePlayMove(game, m));
    }
};

}  // namespace

TEST_F(RecordFixture, NumberedMovesWithLearnedScoresFromWhitesView) {
    // the entries the game history found for the positions before each move
    PositionEntry book{}, white{}, black{}, shallow{};
    white.score = 25, white.depth = 6, white.side = WHITE;
    black.score = 40, black.depth = 3, black.side = BLACK;
    shallow.score = -7, shallow.side = WHITE;   // depth 0 is no search result
    for (const char* m : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"}) play(m);
    // Entries are indexed by half-move from 0: index 2 is g1f3, index 3 is b8c6. Black's 40 is
    // negated to -40 for White's view, while the two entries of depth 0 print no braces.
    game.entries[0] = &book;
    game.entries[2] = &white;
    game.entries[3] = &black;
    game.entries[4] = &shallow;
    writeGameRecord(game, files);
    // The entries point at locals of this test, which are gone by the time TearDown runs.
    startGame(game, START_FEN);
    EXPECT_EQ(record(), " 1. e2e4 e7e5  2. g1f3{25} b8c6{-40}  3. f1b5 \n");
}

TEST_F(RecordFixture, TheScoreComesFromTheEntryFoundWhenTheMoveWasPlayed) {
    static PositionEntry learned{};   // outlives the test: the table keeps no owner
    learned.score = 40, learned.depth = 3;
    play("e2e4");
    // Side, key and text are taken after e2e4, so the entry describes the position in which Black
    // chooses e7e5.
    learned.side = pos.sideToMove;
    learned.key = pos.hashKey;
    static char text[POSITION_TEXT_SIZE];
    positionText(pos, text);
    learned.text = text;
    learned.recordSize = ENTRY_HEADER_BYTES + int(std::strlen(text));
    linkEntry(&learned);
    play("e7e5");
    // Emptying the table before writing proves that the score was picked up when e7e5 was played,
    // not looked up now.
    clearPositionTable();
    writeGameRecord(game, files);
    EXPECT_EQ(record(), " 1. e2e4 e7e5{-40} \n");
}

TEST_F(RecordFixture, MovesTakenBackAtTheEndAreStillRecorded) {
    play("e2e4");
    play("e7e5");
    gameTakeBack();
    gameTakeBack();
    writeGameRecord(game, files);
    writeGameRecord(game, files);   // appended, never rewritten
    EXPECT_EQ(record(), " 1. e2e4 e7e5 \n 1. e2e4 e7e5 \n");
}

TEST_F(RecordFixture, PromotionsAndCastlingInCoordinates) {
    ASSERT_TRUE(startGame(game, START_FEN));
    // Castling appears as the king's own move, e1g1, and the seventh half-move leaves number 4
    // without a Black reply.
    for (const char* m : {"g1f3", "g8f6", "e2e3", "e7e6", "f1e2", "f8e7", "e1g1"}) play(m);
    writeGameRecord(game, files);
    EXPECT_EQ(record(), " 1. g1f3 g8f6  2. e2e3 e7e6  3. f1e2 f8e7  4. e1g1 \n");
}

TEST_F(RecordFixture, OtherStartTextsAreNotRecorded) {
    // The first two texts describe the standard start position yet are skipped, so the text itself
    // must match START_FEN exactly.
    for (const char* fen : {START_FEN " 0 1", " " START_FEN, "4k3/8/8/8/8/8/8/4K3 w - -"}) {
        ASSERT_TRUE(startGame(game, fen)) << fen;
        writeGameRecord(game, files);
    }
    EXPECT_EQ(record(), "");
    files.pgn.clear();            // no path: nothing is opened
    startGame(game, START_FEN);
    writeGameRecord(game, files);
    EXPECT_EQ(record(), "");
}

TEST_F(RecordFixture, FischerRandomGamesAreNotRecorded) {
    // the standard start position played as a Fischer random game
    ASSERT_TRUE(startGame(game, START_FEN, true));
    // With a move played, the empty record cannot be put down to an empty game.
    play("e2e4");
    ASSERT_EQ(writeGameRecord(game, files), 1);
    EXPECT_EQ(record(), "");
}
