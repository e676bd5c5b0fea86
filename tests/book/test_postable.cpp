// The position table: text form, lookup, learning.
#include <gtest/gtest.h>

#include <string>

#include "board/history.h"
#include "board/score.h"
#include "book/postable.h"
#include "board/fen.h"
#include "board/movetext.h"

namespace {

std::string textAfter(const char* fen, std::initializer_list<const char*> moves) {
    EXPECT_TRUE(setupFen(pos, fen));
    for (const char* text : moves) {
        Move m;
        EXPECT_TRUE(textToMove(pos, moveStack, text, &m)) << text;
        playGameMove(pos, m);
    }
    char out[POSITION_TEXT_SIZE];
    positionText(pos, out);
    return out;
}

}  // namespace

TEST(PositionTable, TextExamples) {
    EXPECT_EQ(textAfter(START_FEN, {}), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w QKqk");
    EXPECT_EQ(textAfter(START_FEN, {"e2e4"}), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b QKqk e1");
    EXPECT_EQ(textAfter(START_FEN, {"g1f3"}), "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b QKqk");
    EXPECT_EQ(textAfter("4k3/2P5/8/8/8/8/8/4K3 w", {"e1d1"}), "4k3/2P5/8/8/8/8/8/3K4 b");
    EXPECT_EQ(textAfter("4k3/2p5/8/8/8/8/8/4K3 b", {"c7c5"}), "4k3/8/8/2p5/8/8/8/4K3 w - c8");
    // a right whose rook has gone gives no letter; a promotion is no pawn move
    EXPECT_EQ(textAfter("4k3/8/8/8/8/8/8/4K3 w KQkq", {}), "4k3/8/8/8/8/8/8/4K3 w");
    EXPECT_EQ(textAfter("4k3/1P6/8/8/8/8/8/4K3 w", {"b7b8q"}), "1Q2k3/8/8/8/8/8/8/4K3 b");
    // a white pawn standing on its first rank, which would have no square
    // behind its origin, is no position: the set-up refuses it
    EXPECT_FALSE(setupFen(pos, "4k3/8/8/8/8/8/8/P3K3 w"));
    setStartPosition(pos);
}

TEST(PositionTable, FindLearnAndClear) {
    clearPositionTable();
    setStartPosition(pos);
    EXPECT_EQ(findPosition(pos), nullptr);
    addPosition(pos);
    PositionEntry* e = findPosition(pos);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBook, 1);
    EXPECT_EQ(e->recordSize, 48 + int(std::string(e->text).size()));
    learnPosition(pos, 25, 7);  // a book entry stays a book entry
    EXPECT_EQ(findPosition(pos), e);
    EXPECT_EQ(e->isBook, 1);
    EXPECT_EQ(e->score, 25);
    EXPECT_EQ(e->depth, 7);
    // same placement and key, other castling rights: another position
    setupFen(pos, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kkq -");
    EXPECT_EQ(findPosition(pos), nullptr);
    learnPosition(pos, -3, 4);
    PositionEntry* learned = findPosition(pos);
    ASSERT_NE(learned, nullptr);
    EXPECT_NE(learned, e);
    EXPECT_EQ(learned->isBook, 0);
    EXPECT_EQ(learned->side, WHITE);
    // a score of the endgame tables is never learned, not even over an entry
    for (int tableScore : {TABLE_WIN_SCORE - 5, 12 - TABLE_WIN_SCORE}) {
        learnPosition(pos, tableScore, 20);
        EXPECT_EQ(learned->score, -3);
        EXPECT_EQ(learned->depth, 4);
    }
    // the same placement by a pawn move and by a piece move: two texts
    textAfter(START_FEN, {"e2e4", "e7e5", "g1f3", "g8f6"});
    addPosition(pos);
    textAfter(START_FEN, {"g1f3", "g8f6", "e2e4", "e7e5"});
    EXPECT_EQ(findPosition(pos), nullptr);
    clearPositionTable();
    setStartPosition(pos);
    EXPECT_EQ(findPosition(pos), nullptr);
}

