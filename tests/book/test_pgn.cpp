// The PGN reader: a file of tricky but legal games (nested variations,
// comments of both kinds, NAGs, escape lines, e.p., both castling spellings,
// promotions with and without "=", disambiguation, a [FEN] start) read move
// for move as an independent reader reads them; damaged files with every game
// accounted for; a byte order mark and a game longer than the game line; and
// cut or random bytes that must never take the reader outside its text (the
// sanitizer build checks that).
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "board/fen.h"
#include "board/movetext.h"
#include "book/pgn.h"

namespace {

std::string fixture(const char* name) {
    std::ifstream in(std::string(ZORVIK_SOURCE_DIR) + "/tests/book/pgn/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string movesText(const PgnGame& game) {
    std::string s;
    char text[8];
    for (Move m : game.moves) s += std::string(s.empty() ? "" : " ") + moveToText(m, text);
    return s;
}

std::vector<PgnGame> readAll(std::string_view text) {
    std::vector<PgnGame> games;
    PgnReader reader(text, pos, moveStack);
    PgnGame game;
    while (reader.next(&game)) games.push_back(game);
    setStartPosition(pos);
    return games;
}

// The main lines as pgn-extract -Wlalg prints them (its promotion letters in
// lower case).
const char* const TrickyMoves[] = {
    "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6b8 d2d4 b8d7",
    "e2e4 d7d5 e4e5 f7f5 e5f6 b8c6 f6g7 c8f5 g7h8q d8d6 h8g8 e8c8 g8f8 d8f8 d2d4 e7e5 d4e5 d5d4 f1e2 c6e5 "
    "c2c4 d4c3 b1c3 d6b4",
    "a2a1n b7b8q e8d7 e1g1 a1c2 b8b5 d7d6 f1d1 d6e6",
    "g1f3 b8c6 f3d4 g8f6 d2d3 f6d5 b1d2 c6b4 d4f3 a7a5 a2a4 a8a6 h2h4 h7h5 h1h3 h8h6 e2e4",
    "d7d5 e5d6 e8c8 a1b2 d8d6 e1g1",
};

TEST(Pgn, TrickyGamesReadMoveForMove) {
    std::vector<PgnGame> games = readAll(fixture("tricky.pgn"));
    ASSERT_EQ(games.size(), 5u);
    const char* results[] = {"1-0", "0-1", "*", "1/2-1/2", "*"};
    for (size_t i = 0; i < games.size(); i++) {
        EXPECT_FALSE(games[i].bad) << i << ": " << games[i].fault;
        EXPECT_EQ(movesText(games[i]), TrickyMoves[i]) << i;
        EXPECT_EQ(games[i].result, results[i]) << i;
        EXPECT_EQ(games[i].setUp, i == 2 || i == 4) << i;
    }
    ASSERT_NE(games[0].tag("White"), nullptr);
    EXPECT_EQ(*games[0].tag("White"), "A \"quoted\" name");
    EXPECT_EQ(*games[0].tag("Black"), "B\\C");
    EXPECT_EQ(games[0].line, 2);
    EXPECT_EQ(games[2].moves.size() % 2, 1u);   // began with Black's move
}

TEST(Pgn, DamagedGamesAreEachAccountedFor) {
    std::vector<PgnGame> games = readAll(fixture("damaged.pgn"));
    // good: no result before the next tags; a tag that does not close; a
    // comment that runs to the end of the file (and takes the last game in)
    const bool bad[] = {true, true, true, false, false, true, true, true, true, true, true, true, false};
    ASSERT_EQ(games.size(), sizeof bad / sizeof bad[0]);
    for (size_t i = 0; i < games.size(); i++) {
        EXPECT_EQ(games[i].bad, bad[i]) << i << ": " << games[i].fault;
        EXPECT_EQ(games[i].bad, !games[i].fault.empty()) << i;
        EXPECT_TRUE(!games[i].bad || games[i].moves.empty()) << i;
    }
    EXPECT_EQ(games[0].fault, "move 2 (w): Ke3");
    const char* faults[] = {"move 3 (w): Nd2", "move 1 (w): a8=K", "move 1 (w): a8", "move 1 (w): e5"};
    for (int i = 0; i < 4; i++) EXPECT_EQ(games[size_t(8 + i)].fault, faults[i]) << i;
    EXPECT_EQ(movesText(games[3]), "d2d4 d7d5 c2c4");
    EXPECT_EQ(games[3].result, "");
    EXPECT_EQ(movesText(games[4]), "c2c4 e7e5");
    EXPECT_EQ(*games[4].tag("Event"), "Tag not closed");
    EXPECT_EQ(movesText(games[12]), "e2e4 e7e5");
}

// A file saved with a UTF-8 byte order mark reads as the same games
// without it, and its first line is still line 1.
TEST(Pgn, ByteOrderMarkIsPassedOver) {
    std::vector<PgnGame> games = readAll("\xEF\xBB\xBF[Event \"a\"]\n1. e4 e5 1-0\n\n[Event \"b\"]\n1. d4 *\n");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_FALSE(games[0].bad) << games[0].fault;
    EXPECT_EQ(*games[0].tag("Event"), "a");
    EXPECT_EQ(games[0].line, 1);
    EXPECT_EQ(movesText(games[1]), "d2d4");
    games = readAll("\xEF\xBB\xBF% an escape line on line 1\n1. c4 *");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(movesText(games[0]), "c2c4");
}

// A game longer than the game line is read up to its length, not counted
// bad, and the next game is read whole.
TEST(Pgn, OverlongGameIsCutAndTheNextRead) {
    std::string text = "[Event \"knights\"]\n";
    for (int n = 1; n <= 220; n += 2)
        text += std::to_string(n) + ". Nf3 Nf6 " + std::to_string(n + 1) + ". Ng1 Ng8\n";
    text += "1/2-1/2\n\n[Event \"next\"]\n1. e4 e5 *\n";
    std::vector<PgnGame> games = readAll(text);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_TRUE(games[0].cut);
    EXPECT_FALSE(games[0].bad) << games[0].fault;
    EXPECT_EQ(games[0].moves.size(), size_t(MAX_GAME_MOVES));
    EXPECT_EQ(games[0].result, "1/2-1/2");
    EXPECT_EQ(movesText(games[1]), "e2e4 e7e5");
    EXPECT_FALSE(games[1].cut);
}

// Every cut of the tricky file and random bytes: the reader ends, and every
// game it gives is whole (a bad one without moves).
TEST(Pgn, CutAndRandomTextsNeverBreakTheReader) {
    std::string tricky = fixture("tricky.pgn");
    for (size_t n = 0; n <= tricky.size(); n += 3) {
        std::string cut = tricky.substr(0, n);   // a copy of its own: a read past it is seen
        for (const PgnGame& g : readAll(cut)) EXPECT_TRUE(!g.bad || g.moves.empty());
    }
    std::mt19937 random(23);
    const char alphabet[] = "[]{}();%$\"\\ \n.-=+#!?0123456789abcdefghNBRQKOxP/*";
    for (int t = 0; t < 300; t++) {
        std::string text(size_t(random() % 200), ' ');
        for (char& c : text) c = random() % 8 ? alphabet[random() % (sizeof alphabet - 1)] : char(random());
        readAll(text);
    }
}

}  // namespace
