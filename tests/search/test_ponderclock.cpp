// The clock of a ponder search: none before its hit, whatever the time;
// after it the budget counts from the search's start (the time pondered is
// spent on the move) and the hard limit from the hit.
#include <gtest/gtest.h>

#include "searchtest.h"

namespace {

// A ponder search that started `pondered` ms ago, past its first
// iterations, with a stable score.
void ponderingFor(int64_t pondered) {
    SearchLimits limits = quietLimits(MAX_ITERATION_DEPTH);
    limits.ponder = true;
    limits.budget = 100;
    limits.hardLimit = 400;
    armPonder();
    startClock(worker, limits);
    worker.st.searchStartTime = clockNow() - pondered;
    worker.st.iterationCount = 9;
    worker.st.rootBestDepth = 8;
    worker.st.previousScore = worker.st.latestScore = 20;
}

class PonderClockTest : public testing::Test {
protected:
    void TearDown() override {
        armPonder();
        startClock(worker, quietLimits(MAX_ITERATION_DEPTH));
        worker.st.iterationCount = worker.st.rootBestDepth = 0;
    }
};

TEST_F(PonderClockTest, NoClockBeforeTheHit) {
    ponderingFor(100000);
    EXPECT_FALSE(pollTime(worker));
    EXPECT_FALSE(pollTimeAt(worker, clockNow() + 1000000));
    EXPECT_TRUE(iterationMayContinue(worker, 30, 20));
    EXPECT_FALSE(ponderHitCame());
}

TEST_F(PonderClockTest, AfterTheHitTheTimePonderedCountsAndTheHardLimitRunsFromTheHit) {
    struct Case { int64_t pondered, sinceHit, budget, hardLimit; bool stops; const char* why; };
    const Case cases[] = {
        {5000, 10, 100, 1000, true, "the budget was spent while pondering: the move comes at once"},
        {5000, 10, 60000, 70000, false, "the budget is not yet spent"},
        {5000, 500, 60000, 200, true, "the hard limit counts from the hit"},
        {300, 10, 60000, 200, false, "the time before the hit is not on the clock"},
    };
    for (const Case& c : cases) {
        ponderingFor(c.pondered);
        ponderHitWith(clockNow() - c.sinceHit, c.budget, 0, c.hardLimit);
        EXPECT_TRUE(ponderHitCame());
        EXPECT_EQ(pollTime(worker), c.stops) << c.why;
        EXPECT_FALSE(worker.st.ponderWaiting) << c.why;
    }
}

TEST_F(PonderClockTest, AHitWithoutAClockKeepsTheSearchsOwnLimits) {
    ponderingFor(5000);   // its own budget, 100 ms, was spent while pondering
    ponderHit(clockNow());
    EXPECT_TRUE(pollTime(worker));
}

}  // namespace
