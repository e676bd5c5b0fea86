// The poll of the clock (in ms), how often it comes, the hard limit, the one
// extension per move, and the rule for starting another iteration. Times
// are made up; no test waits.
#include <gtest/gtest.h>

#include "searchtest.h"

namespace {

// A search that started at clock 1000 with the given budget and best-move
// state, past its first iteration.
void clockState(int64_t budget, int64_t extra, int bestDepth, int previous, int latest) {
    startClock(worker, quietLimits(MAX_ITERATION_DEPTH));
    worker.st.iterationCount = 3;
    worker.st.searchStartTime = 1000;
    worker.st.lastClockTime = 1000;
    worker.st.timeBudget = budget;
    worker.st.extraTime = extra;
    worker.st.rootBestDepth = bestDepth;
    worker.st.previousScore = previous;
    worker.st.latestScore = latest;
}

void restoreClock() {
    startClock(worker, quietLimits(MAX_ITERATION_DEPTH));
    worker.st.rootBestDepth = 0;
    worker.st.iterationCount = 0;
}

TEST(PollTime, YoungSearchTakesItsExtensionOnce) {
    clockState(7500, 22500, 5, -1000000, 40);
    EXPECT_FALSE(pollTimeAt(worker, 1000 + 7499));
    EXPECT_FALSE(worker.st.timeExtended);
    EXPECT_FALSE(pollTimeAt(worker, 1000 + 7500));
    EXPECT_TRUE(worker.st.timeExtended);
    EXPECT_EQ(worker.st.timeBudget, 30000);
    EXPECT_EQ(worker.st.lastClockTime, 8500);
    EXPECT_FALSE(pollTimeAt(worker, 1000 + 29999));
    EXPECT_TRUE(pollTimeAt(worker, 1000 + 30000));
    EXPECT_TRUE(worker.st.searchStopped);
    // stopped stays stopped, and no later reading is taken
    EXPECT_TRUE(pollTimeAt(worker, 1000));
    EXPECT_EQ(worker.st.lastClockTime, 31000);
    restoreClock();
}

// A move stops on the millisecond its time is reached: the budget of a
// stable score, the extended budget, or the hard limit, whichever comes
// first, whatever the extension says.
TEST(PollTime, StopsOnTheMillisecondItsTimeIsReached) {
    struct Case { int64_t budget, extra, hardLimit; int bestDepth; int64_t running, stopped; };
    const Case cases[] = {
        {3, 0, NO_HARD_LIMIT, 9, 2, 3},         // a stable score at its budget
        {0, 0, NO_HARD_LIMIT, 9, -1, 0},        // no time at all: the first poll
        {3, 5, NO_HARD_LIMIT, 3, 7, 8},         // a young search at its extended budget
        {3, 5, 6, 3, 5, 6},                     // ... cut by the hard limit
        {7500, 22500, 950, 3, 949, 950},        // a hard limit before the budget
        {7500, 22500, 950, 9, 949, 950},
    };
    for (const Case& c : cases) {
        clockState(c.budget, c.extra, c.bestDepth, 0, 0);
        worker.st.hardLimit = c.hardLimit;
        if (c.running >= 0) {
            EXPECT_FALSE(pollTimeAt(worker, 1000 + c.running)) << c.budget << " " << c.extra << " " << c.hardLimit;
        }
        EXPECT_TRUE(pollTimeAt(worker, 1000 + c.stopped)) << c.budget << " " << c.extra << " " << c.hardLimit;
    }
    restoreClock();
}

struct StabilityCase {
    int bestDepth;
    int previous;
    int latest;
    bool stops;
};

// the first poll past a budget of 7500
const StabilityCase StabilityCases[] = {
    {8, 20, -11, false}, {8, 20, -10, true}, {8, 20, 50, true},
    {6, 20, 50, false},  {7, 20, 50, true},  {7, -1000000, 0, true},
};

TEST(PollTime, StableScoreStopsAtThePlainBudget) {
    for (const StabilityCase& c : StabilityCases) {
        clockState(7500, 22500, c.bestDepth, c.previous, c.latest);
        EXPECT_EQ(pollTimeAt(worker, 9000), c.stops) << c.bestDepth << " " << c.previous << " " << c.latest;
        EXPECT_EQ(worker.st.timeBudget, c.stops ? 7500 : 30000);
    }
    restoreClock();
}

TEST(PollTime, SecondPollPastTheBudgetStopsWhateverTheScore) {
    clockState(7500, 22500, 8, 20, -500);
    EXPECT_FALSE(pollTimeAt(worker, 9000));
    worker.st.latestScore = -5000;
    EXPECT_TRUE(pollTimeAt(worker, 31000));
    EXPECT_EQ(worker.st.timeBudget, 30000);
    restoreClock();
}

TEST(PollTime, ExtensionTooSmallStopsAtOnce) {
    clockState(7500, 1000, 3, 0, 0);
    EXPECT_TRUE(pollTimeAt(worker, 1000 + 9000));
    EXPECT_TRUE(worker.st.timeExtended);
    restoreClock();
}

TEST(PollTime, WrappedCounterRestartsElapsedTime) {
    clockState(7500, 22500, 3, 0, 0);
    EXPECT_FALSE(pollTimeAt(worker, 10));
    EXPECT_EQ(worker.st.searchStartTime, 10);
    EXPECT_FALSE(pollTimeAt(worker, 10 + 7499));
    EXPECT_FALSE(worker.st.timeExtended);
    restoreClock();
}

TEST(PollTime, NodeCounterPollsEvery4096Nodes) {
    clockState(-1, 0, 3, 0, 0);
    worker.st.searchStartTime = clockNow();
    worker.st.timeExtended = true;  // the first poll will stop
    worker.st.nodeCount = 4094;
    EXPECT_FALSE(countNodeStops(worker));
    EXPECT_EQ(worker.st.nodeCount, 4095u);
    EXPECT_TRUE(countNodeStops(worker));
    EXPECT_EQ(worker.st.nodeCount, 4096u);
    restoreClock();
}

// The first iteration runs past any budget, so a move on a clock too short
// for one is still searched; only the hard limit cuts it.
TEST(PollTime, TheBudgetNeverCutsTheFirstIteration) {
    clockState(0, 0, 0, 0, 0);
    worker.st.hardLimit = 5;
    worker.st.iterationCount = 1;
    EXPECT_FALSE(pollTimeAt(worker, 1000 + 4));
    EXPECT_FALSE(worker.st.timeExtended);
    EXPECT_TRUE(pollTimeAt(worker, 1000 + 5));
    // from the second iteration on the budget rules again
    clockState(0, 0, 0, 0, 0);
    worker.st.iterationCount = 2;
    EXPECT_TRUE(pollTimeAt(worker, 1000));
    restoreClock();
}

// At about 3 million nodes a second 4096 nodes take over a ms: a small
// budget, or a small hard limit, is read more often.
TEST(PollTime, SmallTimesArePolledMoreOften) {
    struct Case { int64_t budget, hardLimit; uint64_t interval; };
    const Case cases[] = {
        {-1, NO_HARD_LIMIT, 64},   {0, NO_HARD_LIMIT, 64},     {1, NO_HARD_LIMIT, 256},
        {3, NO_HARD_LIMIT, 512},   {4, NO_HARD_LIMIT, 1024},   {15, NO_HARD_LIMIT, 2048},
        {16, NO_HARD_LIMIT, 4096}, {7500, NO_HARD_LIMIT, 4096}, {7500, 2, 512},
        {INT64_MAX / 4, NO_HARD_LIMIT, 4096},
    };
    for (const Case& c : cases) {
        SearchLimits limits = quietLimits(MAX_ITERATION_DEPTH);
        limits.budget = c.budget;
        limits.hardLimit = c.hardLimit;
        startClock(worker, limits);
        EXPECT_EQ(worker.st.pollMask + 1, c.interval) << c.budget << " " << c.hardLimit;
    }
    // the counter polls at that interval: a move with no time stops at node 64
    SearchLimits limits = quietLimits(MAX_ITERATION_DEPTH);
    limits.budget = 0;
    startClock(worker, limits);
    worker.st.iterationCount = 2;
    worker.st.nodeCount = 62;
    EXPECT_FALSE(countNodeStops(worker));
    EXPECT_TRUE(countNodeStops(worker));
    EXPECT_EQ(worker.st.nodeCount, 64u);
    restoreClock();
}

// The poll only reads the clock: polled every 64 nodes, a search to a fixed
// depth (its budget spent at once, the extension endless) finds what it finds
// when polled every 4096.
TEST(PollTime, PollingMoreOftenChangesNothingTheSearchComputes) {
    const char* fen = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -";
    uint64_t nodes[2];
    ThinkResult results[2];
    for (int often = 0; often < 2; often++) {
        SearchLimits limits = quietLimits(6);
        if (often) {
            limits.budget = 0;
            limits.extra = INT64_MAX / 4;
        }
        ASSERT_TRUE(freshSearch(fen));
        ASSERT_EQ(think(worker.pos, limits, &results[often]), 1);
        EXPECT_EQ(worker.st.pollMask + 1, often ? 64u : 4096u);
        EXPECT_FALSE(worker.st.searchStopped);
        nodes[often] = worker.st.nodeCount;
    }
    EXPECT_EQ(nodes[0], nodes[1]);
    EXPECT_EQ(results[0].bestMove, results[1].bestMove);
    EXPECT_EQ(results[0].score, results[1].score);
    EXPECT_EQ(results[0].depth, results[1].depth);
    restoreClock();
    setStartPosition(worker.pos);
}

struct IterationCase {
    int score;
    int depth;
    int bestDepth;
    int previous;
    int latest;
    int64_t elapsed;
    bool continues;
};

const IterationCase IterationCases[] = {
    {999990, 7, 7, 0, 999990, 100, false},  {999990, 6, 6, 0, 999990, 100, true},
    {-999990, 8, 8, 0, -999990, 100, false}, {999900, 8, 8, 0, 999900, 100, true},
    {30, 8, 8, 20, 30, 4000, false},        {30, 8, 8, 20, 30, 3750, true},
    {-30, 8, 8, 20, -30, 4000, true},       {30, 8, 6, 20, 30, 7000, true},
    {30, 6, 6, 20, 30, 7400, true},
};

TEST(IterationMayContinue, MateOrHalfTheBudgetWithAStableScoreEndsThinking) {
    for (const IterationCase& c : IterationCases) {
        clockState(7500, 22500, c.bestDepth, c.previous, c.latest);
        worker.st.lastClockTime = worker.st.searchStartTime + c.elapsed;
        EXPECT_EQ(iterationMayContinue(worker, c.score, c.depth), c.continues) << c.score << " depth " << c.depth;
    }
    restoreClock();
}

TEST(ThinkBudget, ExtensionDoesNotOutliveTheMove) {
    // spent at the first poll; the extension is large enough to finish depth 5
    SearchLimits limits = quietLimits(5);
    limits.budget = -1;
    limits.extra = 1000000000;
    // the second move of the same limits starts from the budget given, not
    // from the first one's extended budget: it has to extend again
    for (int move = 0; move < 2; move++) {
        ASSERT_TRUE(freshSearch("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -"));
        ThinkResult result;
        ASSERT_EQ(think(worker.pos, limits, &result), 1);
        EXPECT_GE(worker.st.nodeCount, TIME_POLL_INTERVAL);
        EXPECT_TRUE(worker.st.timeExtended) << move;
        EXPECT_EQ(worker.st.rootBestDepth, 5);
        EXPECT_EQ(worker.st.timeBudget, -1 + 1000000000) << move;
    }
    restoreClock();
    setStartPosition(worker.pos);
}

}  // namespace
