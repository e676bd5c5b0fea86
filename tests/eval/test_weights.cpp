// test_weights.cpp: the weight table: the hand-set table is the board's
// material and piece-square values, a table the position's sums do not
// follow scores the same when its weights are the same, single weights move
// the score as their terms say, and the writer prints the source text the
// build reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "board/tables.h"
#include "eval/weights.h"
#include "eval_support.h"

namespace {

const char* const Positions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "r3r1k1/pp3pbp/1qp1b1p1/2B5/2BP4/Q1n2N2/P4PPP/3R1K1R w - -",
    "3r2k1/p4ppp/1p2p3/2r5/2P5/1P2R1P1/P4P1P/4R1K1 b - -",
    "8/5pk1/6p1/7p/7P/6P1/5PK1/8 w - -",
    "8/1P6/8/8/8/2k5/8/1K6 w - -",
    "8/8/8/3k4/8/8/8/2BNK3 w - -",
    "2kr3r/ppp2ppp/2n5/2b1p3/4P1n1/2NP1N2/PPP2PPP/R1B2RK1 w - -",
    "6k1/1P3ppp/8/8/8/8/r4PPP/1R4K1 b - -",
};

int evaluateWith(const EvalWeights& w, const char* fen) {
    setup(fen);
    EvalScratch es{};
    es.weights = &w;
    return evaluate(pos, es, -1000000, 1000000);
}

}  // namespace

TEST(Weights, DesignTableIsTheBoardsValues) {
    initTables();
    const EvalWeights& w = DesignWeights;
    for (int t = PAWN; t <= QUEEN; t++) {
        EXPECT_EQ(w.valueMg[t], PieceValue[t]);
        EXPECT_EQ(w.valueEg[t], PieceValue[t]);
        for (int sq = 0; sq < 64; sq++) {
            EXPECT_EQ(w.pstMg[t][sq], PieceSquareTable[WHITE][t][sq]) << t << " " << sq;
            EXPECT_EQ(w.pstEg[t][sq], PieceSquareTable[BLACK][t][sq ^ 56]) << t << " " << sq;
        }
    }
    for (int sq = 0; sq < 64; sq++) {
        EXPECT_EQ(w.kingMg[sq], PieceSquareTable[WHITE][KING][sq]);
        EXPECT_EQ(w.kingEg[sq], PieceSquareTable[BLACK][KING][sq ^ 56]);
    }
}

// A copy lives elsewhere, so the evaluation takes the general path: the
// piece values summed from the table, the weights read at run time. The
// two tables the compiler sees score as their copies do.
TEST(Weights, CopiesOfTheBuiltInTablesScoreTheSame) {
    for (const EvalWeights* table : {&DesignWeights, &TunedWeights}) {
        EvalWeights copy = *table;
        for (const char* fen : Positions) {
            EXPECT_EQ(evaluateWith(copy, fen), evaluateWith(*table, fen)) << fen;
            std::string flipped = mirrorFen(fen);
            EXPECT_EQ(evaluateWith(copy, flipped.c_str()), evaluateWith(*table, flipped.c_str())) << flipped;
        }
    }
}

TEST(Weights, AnotherTableForgetsTheCachedScore) {
    setup(Positions[1]);
    EvalScratch es{};
    int before = evaluate(pos, es, -1000000, 1000000);
    EvalWeights w = DesignWeights;
    w.attacker += 5;
    useWeights(es, &w);
    EXPECT_NE(evaluate(pos, es, -1000000, 1000000), before);
    useWeights(es, &DesignWeights);
    EXPECT_EQ(evaluate(pos, es, -1000000, 1000000), before);
}

TEST(Weights, SingleWeightsMoveTheScore) {
    // White's two bishops get the pair bonus each; Black has one bishop.
    const char* pair = "4k3/pp3ppp/2b5/8/8/2B2B2/PP3PPP/4K3 w - -";
    EvalWeights w = DesignWeights;
    w.bishopPair += 10;
    EXPECT_EQ(evaluateWith(w, pair) - evaluateWith(DesignWeights, pair), 20);
    // Black has no pieces: White's phase is 0 and its knight counts at its
    // endgame value; Black's king sees White's knight, its phase is 3/40.
    const char* ending = "8/4k3/4p3/8/8/2N5/4P3/4K3 w - -";
    w = DesignWeights;
    w.valueEg[KNIGHT] += 50;
    EXPECT_EQ(evaluateWith(w, ending) - evaluateWith(DesignWeights, ending), 50);
    w = DesignWeights;
    w.valueMg[KNIGHT] += 50;
    EXPECT_EQ(evaluateWith(w, ending), evaluateWith(DesignWeights, ending));
    // Black's pawn on e6 reads the table's e3 entry (White's orientation),
    // at 37/40 of its endgame value: int(7 * 0.925) = 6 for Black
    w = DesignWeights;
    w.pstEg[PAWN][squareFromText("e3")] += 7;
    EXPECT_EQ(evaluateWith(w, ending) - evaluateWith(DesignWeights, ending), -6);
}

TEST(Weights, WriterPrintsTheSourceTheBuildReads) {
    std::ifstream in(std::string(ZORVIK_SOURCE_DIR) + "/src/eval/design_weights.inc");
    ASSERT_TRUE(in.good());
    std::stringstream committed;
    committed << in.rdbuf();
    std::string text = committed.str();
    std::string comment = text.substr(3, text.find('\n') - 3);
    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(writeWeights(out, DesignWeights, comment.c_str()));
    std::rewind(out);
    std::string written;
    for (int c; (c = std::fgetc(out)) != EOF;) written += char(c);
    std::fclose(out);
    EXPECT_EQ(written, text);
}
