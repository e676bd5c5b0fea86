// Move scores, the static exchange and the selection step.
#include <gtest/gtest.h>

#include "searchtest.h"

namespace {

struct ScoreCase {
    const char* fen;
    const char* from;
    const char* to;
    int score;
    const char* why;
};

// Each move scored with no reference moves and a fresh history.
const ScoreCase ScoreCases[] = {
    {"4k3/8/8/3n4/4P3/8/8/4K3 w - -", "e4", "d5", 10356, "pawn takes an undefended knight"},
    {"4k3/2p5/3p4/8/8/8/3Q4/4K3 w - -", "d2", "d6", 8992, "queen takes a pawn defended by a pawn"},
    {"4k3/8/2p5/3r4/8/8/3R4/3QK3 w - -", "d2", "d5", 10103, "the queen behind the rook joins in through it"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", 10200, "en passant, whatever the exchange"},
    {"4k3/P7/8/8/8/8/8/4K3 w - -", "a7", "a8", 11110, "quiet queen promotion"},
    {"r3k3/1P6/8/8/8/8/8/4K3 w - -", "b7", "a8", 11652, "queen promotion taking a rook adds the exchange"},
    {"8/8/4k3/3n4/8/1B6/8/3RK3 w - -", "d1", "d5", 10353, "the king may not retake onto a square the bishop holds"},
    {"8/8/4k3/3n4/8/8/8/3RK3 w - -", "d1", "d5", 9813, "the king retakes the rook"},
    {"4k3/8/8/8/8/8/8/R3K3 w - -", "a1", "a5", 0, "quiet move, fresh history"},
};

TEST(MoveScores, ExamplesOfEachBand) {
    for (const ScoreCase& c : ScoreCases) {
        ASSERT_TRUE(freshSearch(c.fen)) << c.fen;
        Move m = findMove(c.from, c.to);
        ASSERT_NE(m, 0u) << c.why;
        scoreMoves(0, 0, 0, 0, 0, moveStack.start[0], moveStack.start[1] - 1);
        EXPECT_EQ(searchState.moveScores[slotOf(m)], c.score) << c.why;
    }
    setStartPosition(pos);
}

TEST(MoveScores, KnightPromotionAndReferenceBonuses) {
    ASSERT_TRUE(freshSearch("4k3/P7/8/8/8/8/8/R3K3 w - -"));
    generateMoves(pos, moveStack);
    int first = moveStack.start[0], last = moveStack.start[1] - 1;
    Move knightPromotion = 0;
    for (int i = first; i <= last; i++)
        if ((moveStack.moves[i] & PROMOTION) && movePiece(moveStack.moves[i]) == KNIGHT) knightPromotion = moveStack.moves[i];
    ASSERT_NE(knightPromotion, 0u);
    Move a2 = findMove("a1", "a2"), a3 = findMove("a1", "a3"), a4 = findMove("a1", "a4"),
         a5 = findMove("a1", "a5"), b1 = findMove("a1", "b1");
    // the first matching reference counts, and the hash move replaces everything
    scoreMoves(a2, a3, a4, a5, b1, first, last);
    EXPECT_EQ(searchState.moveScores[slotOf(knightPromotion)], 10350);
    EXPECT_EQ(searchState.moveScores[slotOf(a2)], 22220);
    EXPECT_EQ(searchState.moveScores[slotOf(a3)], 10100);
    EXPECT_EQ(searchState.moveScores[slotOf(a4)], 10030);
    EXPECT_EQ(searchState.moveScores[slotOf(a5)], 10020);
    EXPECT_EQ(searchState.moveScores[slotOf(b1)], 10010);
    scoreMoves(a2, a2, a2, a2, a2, first, last);
    EXPECT_EQ(searchState.moveScores[slotOf(a2)], 22220);
    // a quiet move without bonus scores its history value
    Move c1 = findMove("a1", "c1");
    searchState.historyTable[pos.listIndex[moveFrom(c1)]][moveTo(c1)] = 777;
    scoreMoves(0, 0, 0, 0, 0, first, last);
    EXPECT_EQ(searchState.moveScores[slotOf(c1)], 777);
    searchState.historyTable[pos.listIndex[moveFrom(c1)]][moveTo(c1)] = 0;
    setStartPosition(pos);
}

TEST(MoveScores, HashMoveOutranksALosingCapture) {
    ASSERT_TRUE(freshSearch("4k3/2p5/3p4/8/8/8/3Q4/4K3 w - -"));
    Move m = findMove("d2", "d6");
    scoreMoves(m, 0, 0, 0, 0, moveStack.start[0], moveStack.start[1] - 1);
    EXPECT_EQ(searchState.moveScores[slotOf(m)], 22220);
    setStartPosition(pos);
}

TEST(StaticExchange, LiftedPiecesAreRestored) {
    ASSERT_TRUE(freshSearch("4k3/8/2p5/3r4/8/8/3R4/3QK3 w - -"));
    int colors[64];
    std::memcpy(colors, pos.color, sizeof colors);
    Move m = findMove("d2", "d5");
    EXPECT_EQ(captureExchange(m), 100);
    EXPECT_EQ(std::memcmp(colors, pos.color, sizeof colors), 0);
    setStartPosition(pos);
}

TEST(StaticExchange, ResultStaysInsideTheWindow) {
    // the queen has just taken on d6 (winning the pawn, gains 100 for White)
    ASSERT_TRUE(freshSearch("4k3/2p5/3Q4/8/8/8/8/4K3 b - -"));
    int target = squareFromText("d6");
    // Black to reply on d6: it may retake the queen (+1010 net)
    int gains[2] = {100, 0};
    EXPECT_EQ(staticExchange(-100, 1010, target, BLACK, QUEEN, gains), 1010);
    int narrow[2] = {100, 0};
    EXPECT_EQ(staticExchange(-100, 50, target, BLACK, QUEEN, narrow), 50);
    setStartPosition(pos);
}

TEST(LeastAttacker, CheapestTypeThenEarliestSlot) {
    // knights b1 and g1: the g1 knight (later slot) goes to f3, a lower square
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/8/1N2K1N1 w - -"));
    Move m = findMove("g1", "f3");
    makeMove(pos, m);
    EXPECT_EQ(leastAttacker(WHITE, squareFromText("d2"), occupiedSquares(pos)), squareFromText("b1"));
    unmakeMove(pos, m);
    // a pawn beats a knight, a knight beats the king
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/2N5/3P4/4K3 w - -"));
    EXPECT_EQ(leastAttacker(WHITE, squareFromText("e3"), occupiedSquares(pos)), squareFromText("d2"));
    EXPECT_EQ(leastAttacker(WHITE, squareFromText("d1"), occupiedSquares(pos)), squareFromText("c3"));
    EXPECT_EQ(leastAttacker(WHITE, squareFromText("f2"), occupiedSquares(pos)), squareFromText("e1"));
    // pawns attack forwards only
    EXPECT_EQ(leastAttacker(WHITE, squareFromText("c1"), occupiedSquares(pos)), -1);
    EXPECT_EQ(leastAttacker(BLACK, squareFromText("a1"), occupiedSquares(pos)), -1);
    setStartPosition(pos);
}

TEST(LeastAttacker, LiftedAndCapturedPiecesDoNotAttack) {
    ASSERT_TRUE(freshSearch("4k3/8/8/8/3r4/8/3R4/3QK3 b - -"));
    int d2 = squareFromText("d2"), d1 = squareFromText("d1"), d4 = squareFromText("d4");
    // the queen stands behind the rook: only a lifted rook lets it through
    EXPECT_EQ(leastAttacker(WHITE, d4, occupiedSquares(pos)), d2);
    EXPECT_EQ(leastAttacker(WHITE, d4, occupiedSquares(pos) & ~squareBit(d2)), d1);
    // the black rook takes the white rook: its slot is empty, and it attacks nothing
    Move m = findMove("d4", "d2");
    makeMove(pos, m);
    EXPECT_EQ(leastAttacker(WHITE, squareFromText("h2"), occupiedSquares(pos)), -1);
    EXPECT_EQ(leastAttacker(WHITE, d2, occupiedSquares(pos)), d1);
    unmakeMove(pos, m);
    setStartPosition(pos);
}

TEST(PickNextMove, HighestFirstEarliestAmongEquals) {
    int base = 2000;
    const int scores[5] = {5, 9, 3, 9, 1};
    for (int k = 0; k < 5; k++) {
        moveStack.moves[base + k] = Move(100 + k);
        searchState.moveScores[base + k] = scores[k];
    }
    pickNextMove(base, base + 5);
    EXPECT_EQ(moveStack.moves[base], Move(101));
    EXPECT_EQ(searchState.moveScores[base], 9);
    EXPECT_EQ(moveStack.moves[base + 1], Move(100));  // the old first move took the winner's place
    EXPECT_EQ(searchState.moveScores[base + 1], 5);
    pickNextMove(base + 1, base + 5);
    EXPECT_EQ(moveStack.moves[base + 1], Move(103));
    // a single slot stays as it is
    pickNextMove(base + 4, base + 5);
    EXPECT_EQ(moveStack.moves[base + 4], Move(104));
}

}  // namespace
