// The lines beyond the best one (MultiPV) and the choice of root moves: each
// finished iteration reports its lines sorted, with different first moves;
// a chosen set of root moves is the only choice, and a set without a legal
// move leaves every move.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "searchtest.h"

namespace {

// Keeps every report of the iterations' ends.
struct LineCollector final : SearchReporter {
    // Both vectors grow together: pvs[i] is the line of done[i].
    std::vector<ThinkingReport> done;
    std::vector<std::vector<Move>> pvs;
    // Reports sent in the middle of an iteration are dropped. The line is copied up to its first
    // zero move, or MAX_PLY moves if there is none.
    void thinking(const ThinkingReport& r) override {
        if (!r.iterationDone) return;
        done.push_back(r);
        std::vector<Move> pv;
        for (int k = 0; k < MAX_PLY && r.pv[k]; k++) pv.push_back(r.pv[k]);
        pvs.push_back(pv);
    }
    void status(const StatusReport&) override {}
};

class MultiPvTest : public QuietThinkTest {
protected:
    // limits keeps a pointer to the collector member. Tests may assign a fresh collector to empty
    // it, since its address stays the same.
    MultiPvTest() : QuietThinkTest(5) {
        limits.post = true;
        limits.reporter = &collector;
    }
    LineCollector collector;
};

// The rook mates on a8 because Black's own pawns on f7, g7 and h7 shut the king in.
const char* const MATE_IN_ONE = "6k1/5ppp/8/8/8/8/8/R5K1 w - -";
const char* const MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -";

// Asking for more lines than there are legal moves gives one line per move, so the lone king with
// 8 asked reports 3.
TEST_F(MultiPvTest, EachIterationReportsItsLinesSortedWithDifferentFirstMoves) {
    struct Case { const char* fen; int asked; int expected; };
    const Case cases[] = {
        {MIDDLEGAME, 3, 3},
        {MATE_IN_ONE, 4, 4},
        {"7k/8/8/8/8/8/8/K7 w - -", 8, 3},   // three king moves: at most one line per move
    };
    for (const Case& c : cases) {
        collector = LineCollector{};
        ASSERT_TRUE(freshSearch(c.fen));
        limits.multiPv = c.asked;
        ThinkResult r;
        ASSERT_EQ(think(worker.pos, limits, &r), 1);
        ASSERT_GE(collector.done.size(), size_t(c.expected));
        // The last iteration's lines are the final ones collected, so with 3 expected they start 3
        // from the end. Line numbers count from 1 there.
        const size_t last = collector.done.size() - size_t(c.expected);
        std::set<Move> firsts;
        for (int k = 0; k < c.expected; k++) {
            const ThinkingReport& line = collector.done[last + size_t(k)];
            EXPECT_EQ(line.depth, 5) << c.fen;
            EXPECT_EQ(line.line, k + 1) << c.fen;
            if (k > 0) {
                EXPECT_LE(line.score, collector.done[last + size_t(k) - 1].score) << c.fen;
            }
            firsts.insert(collector.pvs[last + size_t(k)][0]);
        }
        EXPECT_EQ(firsts.size(), size_t(c.expected)) << c.fen;
        EXPECT_EQ(collector.pvs[last][0], r.bestMove) << c.fen;
    }
}

// Only one root move mates, so the second and third lines must score below the mate range. The
// last three reports are those of the final iteration, best first.
TEST_F(MultiPvTest, TheMateIsTheFirstLineAndTheOthersAreNoMates) {
    ASSERT_TRUE(freshSearch(MATE_IN_ONE));
    limits.multiPv = 3;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    const size_t n = collector.done.size();
    ASSERT_GE(n, 3u);
    char text[8];
    EXPECT_STREQ(moveToText(collector.pvs[n - 3][0], text), "a1a8");
    EXPECT_EQ(collector.done[n - 3].score, MATE_AT_ONCE);
    EXPECT_LT(collector.done[n - 2].score, MATE_THRESHOLD);
    EXPECT_LT(collector.done[n - 1].score, MATE_THRESHOLD);
}

// Line number 0 marks a report of the ordinary search, where numbered lines would start at 1.
TEST_F(MultiPvTest, OneLineReportsAsThePlainSearch) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    limits.everyIteration = true;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    for (const ThinkingReport& line : collector.done) EXPECT_EQ(line.line, 0);
}

TEST_F(MultiPvTest, OnlyTheChosenRootMovesAreSearched) {
    ASSERT_TRUE(freshSearch(MATE_IN_ONE));
    // the mate a1a8 is left out: the engine must choose among the others
    std::vector<Move> chosen = {findMove("g1", "f1"), findMove("a1", "a2"), findMove("a1", "b1")};
    // The limits hold a bare pointer into chosen, so the vector must stay alive and unchanged
    // until think returns.
    limits.rootMoves = chosen.data();
    limits.rootMoveCount = int(chosen.size());
    limits.multiPv = 5;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), r.bestMove), chosen.end());
    for (const auto& pv : collector.pvs) EXPECT_NE(std::find(chosen.begin(), chosen.end(), pv[0]), chosen.end());
    // The root list itself is cut down to the three chosen moves, which also caps the five lines
    // asked for.
    EXPECT_EQ(worker.moves.start[1] - worker.moves.start[0], 3);
}

// The board has no knight, so the chosen move matches nothing in the legal list. Finding the mate
// a1a8 shows that the full list was searched instead of an empty one.
TEST_F(MultiPvTest, AChoiceWithoutALegalMoveLeavesEveryMove) {
    ASSERT_TRUE(freshSearch(MATE_IN_ONE));
    Move none[] = {makeMoveWord(KNIGHT, 1, 18)};
    limits.rootMoves = none;
    limits.rootMoveCount = 1;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    char text[8];
    EXPECT_STREQ(moveToText(r.bestMove, text), "a1a8");
}

}  // namespace
