// Rules of the think driver and the root search that only show through
// their effects: the book chance, the aging of the history between
// iterations, the choice after an interrupted iteration, internal deepening
// at the first ply, and a forced move that never reaches the book.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/movetext.h"
#include "eval/evaluate.h"
#include "searchtest.h"

namespace {

// Quiet thinks without book or learning, put back to play settings after.
class DriverRules : public QuietThinkTest {
protected:
    DriverRules() : QuietThinkTest(MAX_ITERATION_DEPTH) {}
};

// ---- book chance

struct BookChanceCase {
    int gameLength;
    int lastAsked;  // the highest draw that still asks the book
};

TEST(BookChance, FallsWithTheFullMovesPlayed) {
    const BookChanceCase cases[] = {
        {0, 80},  {1, 80},  {2, 75},  {3, 75},  {4, 70},  {8, 50},  {20, 20},
        {21, 20}, {22, 15}, {23, 15}, {40, 15}, {399, 15},
    };
    for (const BookChanceCase& c : cases) {
        EXPECT_TRUE(bookIsAsked(c.gameLength, 0)) << c.gameLength;
        EXPECT_TRUE(bookIsAsked(c.gameLength, c.lastAsked)) << c.gameLength;
        EXPECT_FALSE(bookIsAsked(c.gameLength, c.lastAsked + 1)) << c.gameLength;
        EXPECT_FALSE(bookIsAsked(c.gameLength, 99)) << c.gameLength;
    }
}

// ---- what think does before its first iteration, done by hand

// The root as think prepares it: fresh state, evaluation tables and null-move
// decision for this position, the legal list in its static order.
void prepareRoot(const char* fen) {
    ASSERT_TRUE(freshSearch(fen)) << fen;
    worker.st.nullMoveEnabled = isNullMoveSafe(worker.pos, worker.eval);
    ASSERT_TRUE(generateLegalMoves(worker.pos, worker.moves));
    for (int i = worker.moves.start[0]; i < worker.moves.start[1]; i++) {
        makeMove(worker.pos, worker.moves.moves[i]);
        worker.st.moveScores[i] = -evaluate(worker.pos, worker.eval, -INFINITY_SCORE, INFINITY_SCORE);
        unmakeMove(worker.pos, worker.moves.moves[i]);
    }
}

// Iterations 2..lastDepth as the driver runs them, aging the history between
// two iterations (when asked) but not after the last one.
void iterateByHand(int lastDepth, bool age) {
    for (int depth = FIRST_ITERATION_DEPTH; depth <= lastDepth; depth++) {
        if (depth > FIRST_ITERATION_DEPTH && age)
            for (auto& row : worker.st.historyTable)
                for (int& h : row) h /= 2;
        worker.st.iterationCount++;
        searchPv(worker, -INFINITY_SCORE, INFINITY_SCORE, depth, inCheck(worker.pos), worker.st.rootPv, nullptr);
        std::memcpy(worker.st.followPv, worker.st.rootPv, sizeof worker.st.followPv);
        std::memcpy(worker.st.olderPv, worker.st.prevPv, sizeof worker.st.olderPv);
        std::memcpy(worker.st.prevPv, worker.st.rootPv, sizeof worker.st.prevPv);
    }
}

typedef int HistoryCopy[32][64];

TEST_F(DriverRules, HistoryIsHalvedAfterEveryFinishedIteration) {
    const char* fen = "r2q1rk1/ppp2ppp/2n1bn2/2bpp3/4P3/2PP1N2/PPBN1PPP/R1BQ1RK1 w - -";
    // by hand, without aging: the search would differ, so the aging shows
    prepareRoot(fen);
    iterateByHand(4, false);
    const uint64_t unagedNodes = worker.st.nodeCount;
    // by hand with aging, stopped before the last halving
    prepareRoot(fen);
    iterateByHand(4, true);
    const uint64_t agedNodes = worker.st.nodeCount;
    static HistoryCopy raw;
    std::memcpy(raw, worker.st.historyTable, sizeof raw);
    ASSERT_NE(agedNodes, unagedNodes);
    bool oddAboveOne = false;
    for (auto& row : raw)
        for (int h : row) oddAboveOne |= h > 1 && h % 2 == 1;
    ASSERT_TRUE(oddAboveOne) << "the halving would not show its rounding";

    ASSERT_TRUE(freshSearch(fen));
    limits.maxDepth = 4;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    // the same search node for node, and the last iteration's history halved too
    EXPECT_EQ(worker.st.nodeCount, agedNodes);
    for (int s = 0; s < 32; s++)
        for (int t = 0; t < 64; t++) ASSERT_EQ(worker.st.historyTable[s][t], raw[s][t] / 2) << s << " " << t;
}

// ---- the choice after an interrupted iteration

// Positions where the iteration cut off at node 4096 has already found a new
// best move after the one the previous iteration ended with.
const char* const InterruptedFens[] = {
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -",
    "r1b2rk1/2q1bppp/p2p1n2/np2p3/3PP3/2P2N1P/PPBN1PP1/R1BQR1K1 w - -",
    "rnbqk2r/ppp1ppbp/3p1np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR w KQkq -",
};

TEST_F(DriverRules, InterruptedIterationKeepsTheMoveThatBecameBestLast) {
    limits.post = true;
    for (const char* fen : InterruptedFens) {
        ASSERT_TRUE(freshSearch(fen));
        // The node limit is read at the poll of node 4096 (the interval of a
        // move with time to spend): the search stops there whatever the clock
        // reads.
        limits.maxNodes = TIME_POLL_INTERVAL;
        testing::internal::CaptureStdout();
        ThinkResult r = {-1, -1, 0, false};
        int ok = think(worker.pos, limits, &r);
        std::vector<ThinkingLine> lines = parseThinking(testing::internal::GetCapturedStdout());
        ASSERT_EQ(ok, 1);
        ASSERT_TRUE(worker.st.searchStopped) << fen;
        // the cut iteration printed its first move and then a better one
        const int cut = worker.st.iterationCount + 1;
        std::vector<ThinkingLine> ofCut;
        for (const ThinkingLine& l : lines)
            if (l.depth == cut) ofCut.push_back(l);
        ASSERT_EQ(lines.back().depth, cut) << fen;
        ASSERT_GE(ofCut.size(), 2u) << fen;
        ASSERT_NE(ofCut.front().firstMove, ofCut.back().firstMove) << fen;

        char text[8];
        EXPECT_EQ(moveToText(r.bestMove, text), ofCut.back().firstMove) << fen;
        EXPECT_EQ(r.score, ofCut.back().score) << fen;
        EXPECT_EQ(r.depth, cut) << fen;
    }
}

// ---- internal deepening at the first ply

struct PlyOneSearch {
    Move firstTried;  // the move the node's loop tried first
    Move best;        // the node's best move
};

// searchPv of fen's side to move one ply below the root, from a fresh state,
// with pvMove as the move the last iteration left for this ply.
PlyOneSearch searchAtPlyOne(const char* fen, int depth, Move pvMove) {
    PlyOneSearch s = {0, 0};
    EXPECT_TRUE(freshSearch(fen));
    pretendPly(1);
    worker.st.followPv[1] = pvMove;
    Move pv[PLY_ARRAY_SIZE] = {};
    searchPv(worker, -INFINITY_SCORE, INFINITY_SCORE, depth, inCheck(worker.pos), pv, &s.best);
    EXPECT_EQ(worker.pos.ply, 1);
    s.firstTried = worker.moves.moves[worker.moves.start[1]];
    worker.pos.ply = 0;
    return s;
}

// The move plain ordering puts first at ply 1, with no move to try first.
Move plainFirst(const char* fen) {
    EXPECT_TRUE(freshSearch(fen));
    pretendPly(1);
    generateMoves(worker.pos, worker.moves);
    const int first = worker.moves.start[1], end = worker.moves.start[2];
    scoreMoves(worker, 0, 0, 0, 0, 0, first, end - 1);
    pickNextMove(worker, first, end);
    Move m = worker.moves.moves[first];
    worker.pos.ply = 0;
    return m;
}

// Positions where plain ordering, the depth-2 and the depth-3 search each
// put a different move first.
const char* const DeepeningFens[] = {
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R b KQkq -",
    "r2q1rk1/ppp2ppp/2n1bn2/2bpp3/4P3/2PP1N2/PPBN1PPP/R1BQ1RK1 w - -",
};

TEST_F(DriverRules, PlyOneWithoutALineMoveFirstTriesTheShallowerSearchsBest) {
    char a[8], b[8];
    for (const char* fen : DeepeningFens) {
        const Move plain = plainFirst(fen);
        const Move best2 = searchAtPlyOne(fen, 2, 0).best;
        const Move best3 = searchAtPlyOne(fen, 3, 0).best;
        ASSERT_NE(plain, best2) << fen;
        ASSERT_NE(plain, best3) << fen;
        ASSERT_NE(best2, best3) << fen;

        // depth 2 is the shallowest: no deepening, plain order
        EXPECT_STREQ(moveToText(searchAtPlyOne(fen, 2, 0).firstTried, a), moveToText(plain, b)) << fen;
        // depth 3 first tries what depth 2 found best
        EXPECT_STREQ(moveToText(searchAtPlyOne(fen, 3, 0).firstTried, a), moveToText(best2, b)) << fen;
        // depth 4 what depth 3 found best, itself deepened from depth 2
        EXPECT_STREQ(moveToText(searchAtPlyOne(fen, 4, 0).firstTried, a), moveToText(best3, b)) << fen;
        // a move from the last iteration makes the deepening unnecessary
        EXPECT_STREQ(moveToText(searchAtPlyOne(fen, 3, best3).firstTried, a), moveToText(best3, b)) << fen;
    }
}

// ---- a forced move never reaches the book

TEST_F(DriverRules, LoneLegalMoveIsPlayedWithoutTheBook) {
    const char* fen = "4k3/8/8/8/8/8/r7/K1r5 w - -";
    ASSERT_TRUE(freshSearch(fen));
    clearPositionTable();
    Move only = findMove("a1", "a2");
    ASSERT_NE(only, 0u);
    makeMove(worker.pos, only);
    addPosition(worker.pos);  // the reply's position is a book position
    ASSERT_NE(findPosition(worker.pos), nullptr);
    unmakeMove(worker.pos, only);
    limits = playLimits(INT64_MAX / 4, 0);
    limits.post = false;
    limits.reporter = &printingReporter;
    // the engine asks the book only where there is a choice
    EXPECT_EQ(askBook(worker.pos, worker.moves), 0u);

    // The static root order comes before the book: a slot score it leaves
    // alone shows that neither ran.
    const int sentinel = -424242;
    worker.st.moveScores[worker.moves.start[0]] = sentinel;
    testing::internal::CaptureStdout();
    ThinkResult r = {-1, -1, 0, false};
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(r.bestMove, only);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.depth, 0);
    EXPECT_FALSE(r.fromBook);
    EXPECT_EQ(worker.st.moveScores[worker.moves.start[0]], sentinel);
    EXPECT_EQ(worker.st.nodeCount, 0u);
    EXPECT_EQ(findPosition(worker.pos), nullptr) << "the root was learned";

    // with thinking lines on, the forced move still shows its score: one
    // line of a depth-1 search; the result and the table stay as they were
    limits.post = true;
    testing::internal::CaptureStdout();
    r = {-1, -1, 0, false};
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    std::string line = testing::internal::GetCapturedStdout();
    EXPECT_EQ(line.substr(0, 2), "1 ") << line;
    EXPECT_NE(line.find(" a1a2\n"), std::string::npos) << line;
    EXPECT_EQ(r.bestMove, only);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.depth, 0);
    EXPECT_EQ(findPosition(worker.pos), nullptr) << "the root was learned";

    // with a second legal move the same think scores the root list
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/r7/K7 w - -"));
    limits = quietLimits(2);
    worker.st.moveScores[worker.moves.start[0]] = sentinel;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    EXPECT_NE(worker.st.moveScores[worker.moves.start[0]], sentinel);
}

}  // namespace
