// Several searchers on one move: the helpers run and stop with the main
// one, their nodes count, the move is legal, and one searcher is the
// single-threaded search exactly.
#include <gtest/gtest.h>

#include "searchtest.h"
#include "search/threads.h"

namespace {

const char* const POSITIONS[] = {
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    "2r2b1r/p1qk1ppp/2p1pn2/1B6/Pp6/4PP2/1PQB1P1P/2R2RK1 w - -",
    "8/8/4k3/3p4/3P4/4K3/8/8 w - -",
};

// Plays think at `depth` on fen with `threads` searchers: the move and the nodes.
ThinkResult thinkWith(int threads, const char* fen, int depth, uint64_t* nodes) {
    setSearchThreads(threads);
    EXPECT_TRUE(freshSearch(fen)) << fen;
    forgetEvaluations();
    Position root = worker.pos;
    ThinkResult r = {0, 0, 0, false};
    EXPECT_EQ(think(root, quietLimits(depth), &r), 1) << fen;
    *nodes = totalNodes(worker);
    return r;
}

bool isLegal(const char* fen, Move m) {
    Position p;
    auto ms = std::make_unique<MoveStack>();
    if (!setupFen(p, fen) || !generateLegalMoves(p, *ms)) return false;
    for (int i = ms->start[0]; i < ms->start[1]; i++)
        if (ms->moves[i] == m) return true;
    return false;
}

TEST(Threads, HelpersSearchAlongAndStopWithTheMainSearcher) {
    for (const char* fen : POSITIONS) {
        uint64_t one = 0, four = 0;
        ThinkResult single = thinkWith(1, fen, 7, &one);
        ThinkResult shared = thinkWith(4, fen, 7, &four);
        EXPECT_TRUE(isLegal(fen, shared.bestMove)) << fen;
        EXPECT_TRUE(isLegal(fen, single.bestMove)) << fen;
        // the helpers' nodes are counted with the main searcher's
        EXPECT_GT(four, worker.st.nodeCount) << fen;
        EXPECT_TRUE(helpersStopped());
    }
    setSearchThreads(1);
}

TEST(Threads, OneSearcherAfterManyIsTheSingleSearchAgain) {
    uint64_t before = 0, after = 0, many = 0;
    ThinkResult a = thinkWith(1, POSITIONS[0], 6, &before);
    thinkWith(3, POSITIONS[0], 6, &many);
    ThinkResult b = thinkWith(1, POSITIONS[0], 6, &after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(a.bestMove, b.bestMove);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(searchThreads(), 1);
}

TEST(Threads, AForcedMoveCountsNoNodesOfTheMoveBefore) {
    uint64_t searched = 0, forced = 0;
    thinkWith(4, POSITIONS[0], 7, &searched);
    // one legal move: the helpers take no part, and their last counts are gone
    thinkWith(4, "7k/8/8/8/8/8/6q1/7K w - -", 7, &forced);
    EXPECT_GT(searched, 100000u);
    EXPECT_LT(forced, 100u);
    setSearchThreads(1);
}

TEST(Threads, ANodeLimitCountsEverySearcher) {
    setSearchThreads(4);
    ASSERT_TRUE(freshSearch(POSITIONS[1]));
    SearchLimits limits = quietLimits(MAX_ITERATION_DEPTH);
    limits.maxNodes = 200000;
    Position root = worker.pos;
    ThinkResult r;
    ASSERT_EQ(think(root, limits, &r), 1);
    // the poll comes every few thousand nodes of the main searcher, and the
    // helpers' counts lag by at most one of their polls each
    EXPECT_LT(totalNodes(worker), limits.maxNodes + 4 * 8 * HELPER_POLL_INTERVAL + 8192);
    setSearchThreads(1);
}

// With helpers searching along, the move, its score and depth and the line
// left for the ponder move and the hint still agree.
TEST(Threads, TheMoveIsTheFirstMoveOfTheLineLeftForPonderAndHint) {
    setSearchThreads(4);
    for (const char* fen : POSITIONS) {
        for (uint64_t nodes : {30000, 120000, 400000}) {
            ASSERT_TRUE(freshSearch(fen));
            SearchLimits limits = quietLimits(MAX_ITERATION_DEPTH);
            limits.maxNodes = nodes;
            Position root = worker.pos;
            ThinkResult r;
            ASSERT_EQ(think(root, limits, &r), 1);
            EXPECT_TRUE(isLegal(fen, r.bestMove)) << fen;
            EXPECT_EQ(r.bestMove, worker.st.rootPv[0]) << fen << " " << nodes;
            EXPECT_EQ(r.score, worker.st.rootBestScore) << fen;
            EXPECT_EQ(r.depth, worker.st.rootBestDepth) << fen;
        }
    }
    setSearchThreads(1);
}

}  // namespace
