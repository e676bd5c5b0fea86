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
        scoreMoves(worker, 0, 0, 0, 0, 0, worker.moves.start[0], worker.moves.start[1] - 1);
        EXPECT_EQ(worker.st.moveScores[slotOf(m)], c.score) << c.why;
    }
    setStartPosition(worker.pos);
}

TEST(MoveScores, KnightPromotionAndReferenceBonuses) {
    ASSERT_TRUE(freshSearch("4k3/P7/8/8/8/8/8/R3K3 w - -"));
    generateMoves(worker.pos, worker.moves);
    int first = worker.moves.start[0], last = worker.moves.start[1] - 1;
    Move knightPromotion = 0;
    for (int i = first; i <= last; i++)
        if ((worker.moves.moves[i] & PROMOTION) && movePiece(worker.moves.moves[i]) == KNIGHT) knightPromotion = worker.moves.moves[i];
    ASSERT_NE(knightPromotion, 0u);
    Move a2 = findMove("a1", "a2"), a3 = findMove("a1", "a3"), a4 = findMove("a1", "a4"),
         a5 = findMove("a1", "a5"), b1 = findMove("a1", "b1");
    // the first matching reference counts, and the hash move replaces everything
    scoreMoves(worker, a2, a3, a4, a5, b1, first, last);
    EXPECT_EQ(worker.st.moveScores[slotOf(knightPromotion)], 10350);
    EXPECT_EQ(worker.st.moveScores[slotOf(a2)], 22220);
    EXPECT_EQ(worker.st.moveScores[slotOf(a3)], 10100);
    EXPECT_EQ(worker.st.moveScores[slotOf(a4)], 10030);
    EXPECT_EQ(worker.st.moveScores[slotOf(a5)], 10020);
    EXPECT_EQ(worker.st.moveScores[slotOf(b1)], 10010);
    scoreMoves(worker, a2, a2, a2, a2, a2, first, last);
    EXPECT_EQ(worker.st.moveScores[slotOf(a2)], 22220);
    // a quiet move without bonus scores its history value
    Move c1 = findMove("a1", "c1");
    worker.st.historyTable[worker.pos.listIndex[moveFrom(c1)]][moveTo(c1)] = 777;
    scoreMoves(worker, 0, 0, 0, 0, 0, first, last);
    EXPECT_EQ(worker.st.moveScores[slotOf(c1)], 777);
    worker.st.historyTable[worker.pos.listIndex[moveFrom(c1)]][moveTo(c1)] = 0;
    setStartPosition(worker.pos);
}

TEST(MoveScores, HashMoveOutranksALosingCapture) {
    ASSERT_TRUE(freshSearch("4k3/2p5/3p4/8/8/8/3Q4/4K3 w - -"));
    Move m = findMove("d2", "d6");
    scoreMoves(worker, m, 0, 0, 0, 0, worker.moves.start[0], worker.moves.start[1] - 1);
    EXPECT_EQ(worker.st.moveScores[slotOf(m)], 22220);
    setStartPosition(worker.pos);
}

TEST(StaticExchange, LiftedPiecesAreRestored) {
    ASSERT_TRUE(freshSearch("4k3/8/2p5/3r4/8/8/3R4/3QK3 w - -"));
    int colors[64];
    std::memcpy(colors, worker.pos.color, sizeof colors);
    Move m = findMove("d2", "d5");
    EXPECT_EQ(captureExchange(worker.pos, m), 100);
    EXPECT_EQ(std::memcmp(colors, worker.pos.color, sizeof colors), 0);
    setStartPosition(worker.pos);
}

TEST(StaticExchange, ResultStaysInsideTheWindow) {
    // the queen has just taken on d6 (winning the pawn, gains 100 for White)
    ASSERT_TRUE(freshSearch("4k3/2p5/3Q4/8/8/8/8/4K3 b - -"));
    int target = squareFromText("d6");
    // Black to reply on d6: it may retake the queen (+1010 net)
    int gains[2] = {100, 0};
    EXPECT_EQ(staticExchange(worker.pos, -100, 1010, target, BLACK, QUEEN, gains), 1010);
    int narrow[2] = {100, 0};
    EXPECT_EQ(staticExchange(worker.pos, -100, 50, target, BLACK, QUEEN, narrow), 50);
    setStartPosition(worker.pos);
}

TEST(LeastAttacker, CheapestTypeThenEarliestSlot) {
    // knights b1 and g1: the g1 knight (later slot) goes to f3, a lower square
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/8/1N2K1N1 w - -"));
    Move m = findMove("g1", "f3");
    makeMove(worker.pos, m);
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, squareFromText("d2"), occupiedSquares(worker.pos)), squareFromText("b1"));
    unmakeMove(worker.pos, m);
    // a pawn beats a knight, a knight beats the king
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/2N5/3P4/4K3 w - -"));
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, squareFromText("e3"), occupiedSquares(worker.pos)), squareFromText("d2"));
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, squareFromText("d1"), occupiedSquares(worker.pos)), squareFromText("c3"));
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, squareFromText("f2"), occupiedSquares(worker.pos)), squareFromText("e1"));
    // pawns attack forwards only
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, squareFromText("c1"), occupiedSquares(worker.pos)), -1);
    EXPECT_EQ(leastAttacker(worker.pos, BLACK, squareFromText("a1"), occupiedSquares(worker.pos)), -1);
    setStartPosition(worker.pos);
}

TEST(LeastAttacker, LiftedAndCapturedPiecesDoNotAttack) {
    ASSERT_TRUE(freshSearch("4k3/8/8/8/3r4/8/3R4/3QK3 b - -"));
    int d2 = squareFromText("d2"), d1 = squareFromText("d1"), d4 = squareFromText("d4");
    // the queen stands behind the rook: only a lifted rook lets it through
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, d4, occupiedSquares(worker.pos)), d2);
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, d4, occupiedSquares(worker.pos) & ~squareBit(d2)), d1);
    // the black rook takes the white rook: its slot is empty, and it attacks nothing
    Move m = findMove("d4", "d2");
    makeMove(worker.pos, m);
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, squareFromText("h2"), occupiedSquares(worker.pos)), -1);
    EXPECT_EQ(leastAttacker(worker.pos, WHITE, d2, occupiedSquares(worker.pos)), d1);
    unmakeMove(worker.pos, m);
    setStartPosition(worker.pos);
}

TEST(PickNextMove, HighestFirstEarliestAmongEquals) {
    int base = 2000;
    const int scores[5] = {5, 9, 3, 9, 1};
    for (int k = 0; k < 5; k++) {
        worker.moves.moves[base + k] = Move(100 + k);
        worker.st.moveScores[base + k] = scores[k];
    }
    pickNextMove(worker, base, base + 5);
    EXPECT_EQ(worker.moves.moves[base], Move(101));
    EXPECT_EQ(worker.st.moveScores[base], 9);
    EXPECT_EQ(worker.moves.moves[base + 1], Move(100));  // the old first move took the winner's place
    EXPECT_EQ(worker.st.moveScores[base + 1], 5);
    pickNextMove(worker, base + 1, base + 5);
    EXPECT_EQ(worker.moves.moves[base + 1], Move(103));
    // a single slot stays as it is
    pickNextMove(worker, base + 4, base + 5);
    EXPECT_EQ(worker.moves.moves[base + 4], Move(104));
}

}  // namespace
