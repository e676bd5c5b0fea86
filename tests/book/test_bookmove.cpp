// Book move choice: equal chances, the least punished move, the refused lone
// move, no move back to the previous origin, learned positions ignored.
#include <map>

#include "booktest.h"
#include "board/attack.h"
#include "board/tables.h"
#include "book/bookmove.h"

using namespace booktest;

namespace {

class BookMove : public TableTest {
protected:
    void book(const char* lines) { loadBookText(dir, lines); }
    // the book move at the position after the moves, as text ("" for none)
    std::string choice(const char* moves) {
        EXPECT_TRUE(playLine(moves)) << moves;
        pos.ply = 0;
        EXPECT_TRUE(generateLegalMoves(pos, moveStack));
        Move m = chooseBookMove(pos, moveStack, moveStack.start[0], moveStack.start[1] - 1);
        char text[8];
        return m ? moveToText(m, text) : "";
    }
    // the chance bookMoveChances gives each candidate after the moves
    std::map<std::string, double> chances(const char* moves) {
        EXPECT_TRUE(playLine(moves)) << moves;
        pos.ply = 0;
        EXPECT_TRUE(generateLegalMoves(pos, moveStack));
        const int first = moveStack.start[0], end = moveStack.start[1];
        PositionEntry* entries[BOOK_CANDIDATE_SLOTS];
        Move found[BOOK_CANDIDATE_SLOTS];
        double percent[BOOK_CANDIDATE_SLOTS];
        int n = collectBookCandidates(pos, moveStack, first, end - 1, entries, found);
        bookMoveChances(pos.gameLength, end - first, entries, n, percent);
        std::map<std::string, double> seen;
        char text[8];
        for (int i = 0; i < n; i++) seen[moveToText(found[i], text)] = percent[i];
        return seen;
    }
    std::map<std::string, int> choices(const char* moves, int draws) {
        std::map<std::string, int> seen;
        randomSeed(12345);
        for (int i = 0; i < draws; i++) seen[choice(moves)]++;
        return seen;
    }
};

TEST_F(BookMove, FreshBookGivesEveryFirstMoveAnEqualChance) {
    book("e2e4 e7e5\nd2d4 d7d5\nc2c4 e7e5\ng1f3 d7d5\n");
    // Four equal moves in 4000 draws give about 1000 each with a standard deviation near 27, so
    // the bounds of 850 and 1150 leave more than five deviations either way.
    std::map<std::string, int> seen = choices("", 4000);
    ASSERT_EQ(seen.size(), 4u);
    for (const char* m : {"e2e4", "d2d4", "c2c4", "g1f3"}) {
        EXPECT_GT(seen[m], 850) << m;
        EXPECT_LT(seen[m], 1150) << m;
    }
}

TEST_F(BookMove, LowestCounterWins) {
    book("e2e4 e7e5\nd2d4 d7d5\nc2c4 e7e5\n");
    // Counters 4, 5 and 4 leave e2e4 and c2c4 tied for lowest, so both must turn up and d2d4 must
    // not.
    entryAfter("e2e4")->learnCount = 4;
    entryAfter("d2d4")->learnCount = 5;
    entryAfter("c2c4")->learnCount = 4;
    std::map<std::string, int> seen = choices("", 200);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen["e2e4"], 0);
    EXPECT_GT(seen["c2c4"], 0);
    entryAfter("c2c4")->learnCount = 5;
    seen = choices("", 50);  // two book moves: the refusal does not apply
    EXPECT_EQ(seen["e2e4"], 50);
}

TEST_F(BookMove, ALonePunishedMoveIsRefused) {
    book("e2e4 e7e5 g1f3\n");
    struct Case {
        int count;
        // The limit lies between 3 and 4: a lone move with counter 3 is still played, one with 4
        // gives no move.
        const char* expected;
    } cases[] = {{0, "g1f3"}, {3, "g1f3"}, {4, ""}, {-5, "g1f3"}};
    for (const Case& c : cases) {
        entryAfter("e2e4 e7e5 g1f3")->learnCount = c.count;
        EXPECT_EQ(choice("e2e4 e7e5"), c.expected) << c.count;
    }
}

TEST_F(BookMove, AMoveBackToThePreviousOriginIsSkipped) {
    // The knight came from g1, so f3g1 would undo White's last move; d2d4 is the only other book
    // move here.
    book("g1f3 g8f6 f3g1\ng1f3 g8f6 d2d4\n");
    std::map<std::string, int> seen = choices("g1f3 g8f6", 50);
    EXPECT_EQ(seen["d2d4"], 50);
    ASSERT_TRUE(playLine("g1f3 g8f6"));
    pos.ply = 0;
    generateLegalMoves(pos, moveStack);
    PositionEntry* entries[BOOK_CANDIDATE_SLOTS];
    Move moves[BOOK_CANDIDATE_SLOTS];
    // Asking the collector directly shows that the move back is dropped there, before any draw is
    // made.
    int n = collectBookCandidates(pos, moveStack, moveStack.start[0], moveStack.start[1] - 1, entries, moves);
    ASSERT_EQ(n, 1);
    char text[8];
    EXPECT_STREQ(moveToText(moves[0], text), "d2d4");
    EXPECT_EQ(entries[0], entryAfter("g1f3 g8f6 d2d4"));
    // with only the move back in the book there is no book move
    clearPositionTable();
    book("g1f3 g8f6 f3g1\n");
    EXPECT_EQ(choice("g1f3 g8f6"), "");
}

TEST_F(BookMove, LearnedPositionsTakeNoPart) {
    ASSERT_TRUE(playLine("e2e4"));
    learnPosition(pos, 40, 8);
    EXPECT_EQ(choice(""), "");
    // a learned entry with a lower counter does not push a book move aside
    book("d2d4 d7d5\n");
    // With -3 against 2, e2e4 would win every draw if learned entries competed.
    entryAfter("e2e4")->learnCount = -3;
    entryAfter("d2d4")->learnCount = 2;
    std::map<std::string, int> seen = choices("", 30);
    EXPECT_EQ(seen["d2d4"], 30);
    ASSERT_TRUE(playLine(""));
    pos.ply = 0;
    generateLegalMoves(pos, moveStack);
    PositionEntry* entries[BOOK_CANDIDATE_SLOTS];
    Move moves[BOOK_CANDIDATE_SLOTS];
    // Both entries are collected, the learned one included, so it is the choice that passes over
    // it.
    EXPECT_EQ(collectBookCandidates(pos, moveStack, moveStack.start[0], moveStack.start[1] - 1, entries, moves), 2);
}

// The chance the book is asked (81 in 100 draws in the first full move, 76
// in the second), shared among the least punished book moves.
TEST_F(BookMove, ChancesShareTheAskedChanceAmongThePickedMoves) {
    book("e2e4 e7e5 g1f3\nd2d4 d7d5\nc2c4 e7e5\ng1f3 d7d5\n");
    using Chances = std::map<std::string, double>;
    EXPECT_EQ(chances(""), (Chances{{"e2e4", 20.25}, {"d2d4", 20.25}, {"c2c4", 20.25}, {"g1f3", 20.25}}));
    entryAfter("e2e4")->learnCount = 4;
    entryAfter("d2d4")->learnCount = 5;
    entryAfter("c2c4")->learnCount = 4;
    entryAfter("g1f3")->learnCount = 6;
    EXPECT_EQ(chances(""), (Chances{{"e2e4", 40.5}, {"d2d4", 0}, {"c2c4", 40.5}, {"g1f3", 0}}));
    // a lone move: played unless punished too often
    EXPECT_EQ(chances("e2e4 e7e5"), (Chances{{"g1f3", 76}}));
    entryAfter("e2e4 e7e5 g1f3")->learnCount = 4;
    EXPECT_EQ(chances("e2e4 e7e5"), (Chances{{"g1f3", 0}}));
    // a learned position is never the book's choice
    clearPositionTable();
    ASSERT_TRUE(playLine("e2e4"));
    learnPosition(pos, 40, 8);
    book("d2d4 d7d5\n");
    EXPECT_EQ(chances(""), (Chances{{"e2e4", 0}, {"d2d4", 81}}));
}

TEST_F(BookMove, LeavesThePositionAsItWas) {
    book("e2e4 e7e5\nd2d4 d7d5\n");
    ASSERT_TRUE(playLine("e2e4"));
    HashKey key = pos.hashKey;
    pos.ply = 0;
    generateLegalMoves(pos, moveStack);
    Move m = chooseBookMove(pos, moveStack, moveStack.start[0], moveStack.start[1] - 1);
    char text[8];
    EXPECT_STREQ(moveToText(m, text), "e7e5");
    EXPECT_EQ(pos.hashKey, key);
    EXPECT_EQ(pos.ply, 0);
    EXPECT_EQ(pos.gameLength, 1);
}

}  // namespace
