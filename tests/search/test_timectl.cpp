// The poll of the clock, the one extension per move, and the rule for
// starting another iteration. Times are made up; no test waits.
#include <gtest/gtest.h>

#include "searchtest.h"

namespace {

// A search that started at clock 1000 with the given budget and best-move state.
void clockState(int64_t budget, int64_t extra, int bestDepth, int previous, int latest) {
    startClock(quietLimits(MAX_ITERATION_DEPTH));
    searchState.searchStartTime = 1000;
    searchState.lastClockTime = 1000;
    searchState.timeBudget = budget;
    searchState.extraTime = extra;
    searchState.rootBestDepth = bestDepth;
    searchState.previousScore = previous;
    searchState.latestScore = latest;
}

void restoreClock() {
    startClock(quietLimits(MAX_ITERATION_DEPTH));
    searchState.rootBestDepth = 0;
}

TEST(PollTime, YoungSearchTakesItsExtensionOnce) {
    clockState(750, 2250, 5, -1000000, 40);
    EXPECT_FALSE(pollTimeAt(1000 + 750));
    EXPECT_FALSE(searchState.timeExtended);
    EXPECT_FALSE(pollTimeAt(1000 + 751));
    EXPECT_TRUE(searchState.timeExtended);
    EXPECT_EQ(searchState.timeBudget, 3000);
    EXPECT_EQ(searchState.lastClockTime, 1751);
    EXPECT_FALSE(pollTimeAt(1000 + 3000));
    EXPECT_TRUE(pollTimeAt(1000 + 3001));
    EXPECT_TRUE(searchState.searchStopped);
    // stopped stays stopped, and no later reading is taken
    EXPECT_TRUE(pollTimeAt(1000));
    EXPECT_EQ(searchState.lastClockTime, 4001);
    restoreClock();
}

struct StabilityCase {
    int bestDepth;
    int previous;
    int latest;
    bool stops;
};

// the first poll past a budget of 750
const StabilityCase StabilityCases[] = {
    {8, 20, -11, false}, {8, 20, -10, true}, {8, 20, 50, true},
    {6, 20, 50, false},  {7, 20, 50, true},  {7, -1000000, 0, true},
};

TEST(PollTime, StableScoreStopsAtThePlainBudget) {
    for (const StabilityCase& c : StabilityCases) {
        clockState(750, 2250, c.bestDepth, c.previous, c.latest);
        EXPECT_EQ(pollTimeAt(1800), c.stops) << c.bestDepth << " " << c.previous << " " << c.latest;
        EXPECT_EQ(searchState.timeBudget, c.stops ? 750 : 3000);
    }
    restoreClock();
}

TEST(PollTime, SecondPollPastTheBudgetStopsWhateverTheScore) {
    clockState(750, 2250, 8, 20, -500);
    EXPECT_FALSE(pollTimeAt(1800));
    searchState.latestScore = -5000;
    EXPECT_TRUE(pollTimeAt(4001));
    EXPECT_EQ(searchState.timeBudget, 3000);
    restoreClock();
}

TEST(PollTime, ExtensionTooSmallStopsAtOnce) {
    clockState(750, 100, 3, 0, 0);
    EXPECT_TRUE(pollTimeAt(1000 + 900));
    EXPECT_TRUE(searchState.timeExtended);
    restoreClock();
}

TEST(PollTime, WrappedCounterRestartsElapsedTime) {
    clockState(750, 2250, 3, 0, 0);
    EXPECT_FALSE(pollTimeAt(10));
    EXPECT_EQ(searchState.searchStartTime, 10);
    EXPECT_FALSE(pollTimeAt(760));
    EXPECT_FALSE(searchState.timeExtended);
    restoreClock();
}

TEST(PollTime, NodeCounterPollsEvery4096Nodes) {
    clockState(-1, 0, 3, 0, 0);
    searchState.searchStartTime = clockNow();
    searchState.timeExtended = true;  // the first poll will stop
    searchState.nodeCount = 4094;
    EXPECT_FALSE(countNodeStops());
    EXPECT_EQ(searchState.nodeCount, 4095u);
    EXPECT_TRUE(countNodeStops());
    EXPECT_EQ(searchState.nodeCount, 4096u);
    restoreClock();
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
    {999990, 7, 7, 0, 999990, 10, false},  {999990, 6, 6, 0, 999990, 10, true},
    {-999990, 8, 8, 0, -999990, 10, false}, {999900, 8, 8, 0, 999900, 10, true},
    {30, 8, 8, 20, 30, 400, false},        {30, 8, 8, 20, 30, 375, true},
    {-30, 8, 8, 20, -30, 400, true},       {30, 8, 6, 20, 30, 700, true},
    {30, 6, 6, 20, 30, 740, true},
};

TEST(IterationMayContinue, MateOrHalfTheBudgetWithAStableScoreEndsThinking) {
    for (const IterationCase& c : IterationCases) {
        clockState(750, 2250, c.bestDepth, c.previous, c.latest);
        searchState.lastClockTime = searchState.searchStartTime + c.elapsed;
        EXPECT_EQ(iterationMayContinue(c.score, c.depth), c.continues) << c.score << " depth " << c.depth;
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
        ASSERT_EQ(think(limits, &result), 1);
        EXPECT_GE(searchState.nodeCount, TIME_POLL_INTERVAL);
        EXPECT_TRUE(searchState.timeExtended) << move;
        EXPECT_EQ(searchState.rootBestDepth, 5);
        EXPECT_EQ(searchState.timeBudget, -1 + 1000000000) << move;
    }
    restoreClock();
    setStartPosition();
}

}  // namespace
