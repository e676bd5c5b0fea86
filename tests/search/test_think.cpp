// The think driver: mates found at a fixed depth and scored on the mate
// scale, forced moves, the root bookkeeping and its thinking lines, the
// position left as found.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/history.h"
#include "board/movetext.h"
#include "search/timectl.h"
#include "searchtest.h"

namespace {

// Runs think quietly to a fixed depth with no book and no learning.
class ThinkTest : public QuietThinkTest {
protected:
    // Six is the iteration ceiling unless a test sets limits.maxDepth. The longest mate in the
    // table, three moves, is given at ply 5 and so lies within it.
    ThinkTest() : QuietThinkTest(6) {}
    ThinkResult run(const char* fen) {
        EXPECT_TRUE(freshSearch(fen)) << fen;
        // The -1 markers show whether think wrote the result: a score or depth it left alone would
        // fail the checks for 0 or for a positive depth.
        ThinkResult r = {-1, -1, 0, false};
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_EQ(think(worker.pos, limits, &r), 1) << fen;
        return r;
    }
};

struct MateCase {
    const char* fen;
    int moves;      // mate in this many moves for the side to move; negative: it is mated
    // null where the test doesn't pin the first move by name
    const char* bestMove;
};

const MateCase MateCases[] = {
    {"k7/8/1K6/8/8/8/8/7R w - -", 1, "h1h8"},
    {"7r/8/8/8/8/1k6/8/K7 b - -", 1, "h8h1"},
    {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -", 1, "d1d8"},
    {"k7/8/2K5/8/8/8/8/7R w - -", 2, nullptr},
    {"4k3/8/8/8/8/8/8/R3K2R w KQ -", 2, nullptr},
    {"7k/8/8/5K2/8/8/8/6Q1 w - -", 2, nullptr},
    {"k7/8/8/3K4/8/8/8/7R w - -", 3, nullptr},
    {"3k4/8/8/3K4/8/8/8/7R w - -", 3, nullptr},
    {"K7/8/1k6/8/8/8/3P4/7r w - -", -1, nullptr},
};

TEST_F(ThinkTest, MatesAreFoundAndScoredByTheirDistance) {
    for (const MateCase& c : MateCases) {
        // Sets the board for the solver; run sets it up again before the search.
        ASSERT_TRUE(freshSearch(c.fen));
        // the independent solver confirms the length of each mate
        if (c.moves > 0) {
            ASSERT_TRUE(matesInExactly(c.moves)) << c.fen;
        } else {
            // Mated in exactly n: within n moves but not within n - 1. For -1 that is
            // matedWithin(1) and not matedWithin(0), so the side is not mated yet.
            ASSERT_TRUE(matedWithin(-c.moves) && !matedWithin(-c.moves - 1)) << c.fen;
        }
        ThinkResult r = run(c.fen);
        // mate given at ply 2n - 1, or suffered at ply 2n
        int expected = c.moves > 0 ? MATE_SCORE - (2 * c.moves - 1) : 2 * -c.moves - MATE_SCORE;
        // A mate in 3 must score MATE_SCORE - 5, and being mated in 1 must score 2 - MATE_SCORE,
        // so quicker mates score higher for the winner and lower for the loser.
        EXPECT_EQ(r.score, expected) << c.fen;
        // Depth 0 is what a forced move reports. The mated side in the last case has pawn moves
        // besides its king move, so it is searched too.
        EXPECT_GT(r.depth, 0);
        EXPECT_LE(r.depth, 6);
        char text[8];
        if (c.bestMove) {
            EXPECT_STREQ(moveToText(r.bestMove, text), c.bestMove) << c.fen;
        }
        if (c.moves > 0) {
            // the chosen move really starts the mate
            makeMove(worker.pos, r.bestMove);
            // After the first move of a mate in n the opponent must be mated within n - 1; for a
            // mate in one, matedWithin(0) asks for mate on the board.
            EXPECT_TRUE(matedWithin(c.moves - 1)) << c.fen;
            unmakeMove(worker.pos, r.bestMove);
        }
    }
}

TEST_F(ThinkTest, MateInOneScores999998AtTheRoot) {
    ThinkResult r = run("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -");
    char text[8];
    // A literal on purpose: the table test computes from MATE_SCORE and would follow a change of
    // that constant, while this one would fail.
    EXPECT_EQ(r.score, 999998);
    EXPECT_STREQ(moveToText(r.bestMove, text), "h5f7");
}

TEST_F(ThinkTest, ForcedMoveIsPlayedWithoutSearch) {
    // the lone reply to check
    ThinkResult r = run("4k3/8/8/8/8/8/r7/K1r5 w - -");
    // run starts score and depth at -1, so these zeros were written by think.
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.depth, 0);
    char text[8];
    EXPECT_STREQ(moveToText(r.bestMove, text), "a1a2");
    EXPECT_EQ(worker.st.nodeCount, 0u);
}

TEST_F(ThinkTest, NoLegalMoveReturnsZeroAndLeavesTheResult) {
    // The first position is checkmate, the second stalemate; think treats both alike.
    for (const char* fen : {"k7/1Q6/1K6/8/8/8/8/8 b - -", "k7/8/1QK5/8/8/8/8/8 b - -"}) {
        ASSERT_TRUE(freshSearch(fen));
        // Three distinct values, so that a write to any of these fields shows. run can't be used
        // here, as it expects think to return 1.
        ThinkResult r = {11, 22, 33, false};
        EXPECT_EQ(think(worker.pos, limits, &r), 0) << fen;
        EXPECT_EQ(r.score, 11);
        EXPECT_EQ(r.depth, 22);
        EXPECT_EQ(r.bestMove, 33u);
    }
}

TEST_F(ThinkTest, RootReversibleCountStopsAtTheLastIrreversibleMove) {
    ASSERT_TRUE(freshSearch("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/8/PPP2PPP/RNBQKBNR w KQkq -"));
    const char* moves[] = {"d4e5", "g8f6", "g1f3", "f6g4"};  // a capture, then three knight moves
    for (const char* t : moves) {
        Move m;
        ASSERT_TRUE(textToMove(worker.pos, worker.moves, t, &m)) << t;
        ASSERT_TRUE(playGameMove(worker.pos, m));
    }
    limits.maxDepth = 2;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    // d4e5 resets the count, and g8f6, g1f3 and f6g4 bring it to 3.
    EXPECT_EQ(worker.st.rootReversibleCount, 3);
    // With no game moves behind the root the count must be 0, not the 3 of the search before.
    ASSERT_TRUE(freshSearch(START_FEN));
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    EXPECT_EQ(worker.st.rootReversibleCount, 0);
}

TEST_F(ThinkTest, ThinkingLinesFollowTheRootBookkeeping) {
    limits.maxDepth = 5;
    limits.post = true;
    testing::internal::CaptureStdout();
    ThinkResult r = run("r2q1rk1/ppp2ppp/2n1bn2/2bpp3/4P3/2PP1N2/PPBN1PPP/R1BQ1RK1 w - -");
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<ThinkingLine> lines = parseThinking(out);
    ASSERT_FALSE(lines.empty());
    // The first iteration searches to depth 2, which is why iterationCount ends one below the
    // depth.
    EXPECT_EQ(lines.front().depth, 2);
    // Equal depths are allowed, since one iteration may print several lines.
    for (size_t i = 1; i < lines.size(); i++) EXPECT_GE(lines[i].depth, lines[i - 1].depth);
    for (int d = 2; d <= 5; d++) {
        bool seen = false;
        for (const ThinkingLine& l : lines) seen |= l.depth == d;
        EXPECT_TRUE(seen) << "no line at depth " << d;
    }
    const ThinkingLine& last = lines.back();
    EXPECT_EQ(last.depth, 5);
    EXPECT_EQ(r.depth, 5);
    EXPECT_EQ(r.score, last.score);
    EXPECT_EQ(worker.st.rootBestScore, last.score);
    EXPECT_EQ(worker.st.latestScore, last.score);
    char text[8];
    EXPECT_EQ(last.firstMove, moveToText(r.bestMove, text));
    // worker.st.previousScore: the last best score of depth 4
    int lastOfFour = 0;
    // Each later line of depth 4 overwrites the one before, leaving the score that iteration ended
    // with.
    for (const ThinkingLine& l : lines)
        if (l.depth == 4) lastOfFour = l.score;
    EXPECT_EQ(worker.st.previousScore, lastOfFour);
    EXPECT_EQ(worker.st.iterationCount, 4);
    // the chosen move carries the best-move band of the last iteration
    EXPECT_GT(worker.st.moveScores[worker.moves.start[0]], ROOT_BEST_BAND + 100 * worker.st.iterationCount);
    // With iterationCount 4 the score lies strictly between ROOT_BEST_BAND + 400 and
    // ROOT_BEST_BAND + 500.
    EXPECT_LT(worker.st.moveScores[worker.moves.start[0]], ROOT_BEST_BAND + 100 * (worker.st.iterationCount + 1));
}

TEST_F(ThinkTest, SearchLeavesThePositionAsItFoundIt) {
    ASSERT_TRUE(freshSearch("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"));
    Move m;
    // Both sides castle first, so the root has game moves behind it that the search must also
    // leave alone.
    ASSERT_TRUE(textToMove(worker.pos, worker.moves, "e1g1", &m));
    ASSERT_TRUE(playGameMove(worker.pos, m));
    ASSERT_TRUE(textToMove(worker.pos, worker.moves, "e8c8", &m));
    ASSERT_TRUE(playGameMove(worker.pos, m));
    static Position before, after;
    // memcpy takes the padding bytes along, which the memcmp below compares as well; a plain
    // assignment need not copy them.
    std::memcpy(&before, &worker.pos, sizeof worker.pos);
    limits.maxDepth = 5;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, limits, &r), 1);
    EXPECT_EQ(worker.pos.ply, 0);
    std::memcpy(&after, &worker.pos, sizeof worker.pos);
    // the search line behind the game is scratch space
    for (int i = worker.pos.gameLength; i < HISTORY_SIZE; i++) {
        // Copying the old entries over takes these slots out of the comparison, while those below
        // gameLength are still compared.
        after.moveHistory[i] = before.moveHistory[i];
        after.keyHistory[i] = before.keyHistory[i];
    }
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

// A mate found ends the thinking by the limits' rule: from the settled depth
// on in play; a few plies past the mate's length under an explicit limit
// (for "go mate N" only a mate in at most N by the side to move); never in
// an analysis.
TEST_F(ThinkTest, MateEndsTheThinkingByTheLimitsRule) {
    const char* mating = "k7/8/2K5/8/8/8/8/7R w - -";     // mate in 2: 3 plies
    const char* mated = "K7/8/1k6/8/8/8/3P4/7r w - -";    // mated at ply 2
    struct Case { const char* fen; MateStop stop; int mateMoves; int lastDepth; };
    const Case cases[] = {
        {mating, MATE_STOP_ANY, 0, STABLE_SCORE_DEPTH + 1},
        {mating, MATE_STOP_SHORTEST, 0, 3 + MATE_PROOF_PLIES},
        {mating, MATE_STOP_SHORTEST, 2, 3 + MATE_PROOF_PLIES},
        {mating, MATE_STOP_SHORTEST, 1, 12},
        {mating, MATE_STOP_NEVER, 0, 12},
        {mated, MATE_STOP_SHORTEST, 0, 2 + MATE_PROOF_PLIES},
        {mated, MATE_STOP_SHORTEST, 3, 12},
    };
    limits.maxDepth = 12;
    for (const Case& c : cases) {
        limits.mateStop = c.stop;
        limits.mateMoves = c.mateMoves;
        ThinkResult r = run(c.fen);
        EXPECT_TRUE(isMateScore(r.score)) << c.fen;
        EXPECT_EQ(worker.st.iterationDepth, c.lastDepth) << c.fen << " rule " << c.stop << " mate in " << c.mateMoves;
    }
}

TEST_F(ThinkTest, DepthLimitIsTheLastIteration) {
    // Starts at 2, the depth of the first iteration; there iterationCount is 1.
    for (int depth : {2, 3, 4}) {
        limits.maxDepth = depth;
        ThinkResult r = run(START_FEN);
        EXPECT_EQ(r.depth, depth);
        EXPECT_EQ(worker.st.iterationCount, depth - 1);
    }
}

}  // namespace
