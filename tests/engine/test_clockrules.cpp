// The time rules in milliseconds: "level" read, budgets of a known time
// control that never run the clock out, spend the increment and use the
// session's moves, clocks of a few ms, and the fixed time per move that the
// clock poll never lets an unstable score extend.
#include <gtest/gtest.h>

#include "board/position.h"
#include "engine/clockrules.h"
#include "search/state.h"
#include "search/timectl.h"

namespace {

TEST(Level, ReadsMovesBaseAndIncrement) {
    struct Case { const char* text; int ok; int mps; int64_t base; int64_t increment; };
    const Case cases[] = {
        {"40 5 0", 1, 40, 300000, 0},
        {"0 0:30 0\n", 1, 0, 30000, 0},
        {"0 1 1", 1, 0, 60000, 1000},
        {"0 2 0.5", 1, 0, 120000, 500},
        {"0 0:15 0.25", 1, 0, 15000, 250},
        {"0 0:15 0.125", 1, 0, 15000, 125},
        {"1 0:01 0", 1, 1, 1000, 0},
        {"  40   15   0  ", 1, 40, 900000, 0},
        {"40 5", 0, 0, 0, 0},
        {"x 5 0", 0, 0, 0, 0},
        {"-1 5 0", 0, 0, 0, 0},
        {"40 -5 0", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TimeControl t = {-7, -7, -7};
        EXPECT_EQ(parseLevel(c.text, &t), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(t.movesPerSession, c.mps) << c.text;
        EXPECT_EQ(t.base, c.base) << c.text;
        EXPECT_EQ(t.increment, c.increment) << c.text;
    }
}

// A whole game of the longest kind under a time control: every move spends
// its budget, the full extension and the fixed cost besides. The clock must
// never fall below zero while it holds the fixed cost of every move (6000
// ms for 200 moves in sudden death).
int64_t lowestClock(const TimeControl& c, int64_t overhead = MOVE_OVERHEAD) {
    int64_t clock = c.base, lowest = clock;
    for (int made = 0; made < MAX_GAME_MOVES / 2; made++) {
        TimeSetting t = levelMoveTime(c, clock, made, overhead);
        EXPECT_GE(t.budget, 0);
        EXPECT_GE(t.extra, 0);
        clock -= t.budget + t.extra + overhead;
        if (clock < lowest) lowest = clock;
        clock += c.increment;
        if (c.movesPerSession > 0 && (made + 1) % c.movesPerSession == 0) clock += c.base;
    }
    return lowest;
}

TEST(LevelMoveTime, TheLongestGameNeverRunsTheClockOut) {
    const TimeControl controls[] = {
        {0, 6000, 0},   {0, 10000, 0},  {0, 15000, 0},  {0, 30000, 0},  {0, 60000, 0},  {0, 300000, 0},
        {0, 15000, 1000}, {0, 60000, 1000}, {0, 10000, 10}, {0, 10000, 100}, {0, 1000, 500},
        {40, 15000, 0}, {40, 5000, 0},  {40, 300000, 0}, {1, 1000, 0},   {2, 3000, 0},  {40, 60000, 500},
    };
    for (const TimeControl& c : controls)
        EXPECT_GE(lowestClock(c), 0) << c.movesPerSession << " " << c.base << " " << c.increment;
}

// Move Overhead: what every move costs beyond its budget stays on the clock
// whatever the user sets, and more of it leaves less to spend now (on
// clocks that can pay it at all: 200 moves of 250 ms need 50 s). An
// increment of at least the overhead is left out: the rule then keeps
// nothing back for the move itself, which may dip below zero by up to the
// overhead on the last ms of a long game.
TEST(LevelMoveTime, TheMoveOverheadKeptIsTheOneSet) {
    const TimeControl controls[] = {{0, 60000, 0}, {0, 60000, 50}, {40, 60000, 0}, {40, 15000, 20}};
    for (int64_t overhead : {int64_t(0), int64_t(100), int64_t(250)}) {
        for (const TimeControl& c : controls)
            EXPECT_GE(lowestClock(c, overhead), 0)
                << overhead << ": " << c.movesPerSession << " " << c.base << " " << c.increment;
    }
    int64_t roomy = levelMoveTime({0, 10000, 0}, 10000, 0, 0).budget;
    int64_t tight = levelMoveTime({0, 10000, 0}, 10000, 0, 250).budget;
    EXPECT_LT(tight, roomy);
}

TEST(LevelMoveTime, BudgetsOfTypicalControls) {
    struct Case { TimeControl control; int64_t clock; int made; int64_t budget; int64_t extra; };
    const Case cases[] = {
        // sudden death: the fixed cost of 200 moves stays, the rest over 40 moves
        {{0, 30000, 0}, 30000, 0, 600, 600},
        {{0, 30000, 0}, 30000, 150, 712, 712},
        // an increment is spent, not banked
        {{0, 60000, 1000}, 60000, 0, 2500, 2500},
        {{0, 60000, 1000}, 3000, 30, 1075, 425},
        // a session of 40 moves: the rest of the clock over the moves still to go
        {{40, 15000, 0}, 15000, 0, 345, 345},
        {{40, 15000, 0}, 4000, 39, 1985, 0},
        // an empty clock: nothing to spend
        {{0, 30000, 0}, 0, 10, 0, 0},
        {{0, 30000, 0}, -500, 10, 0, 0},
    };
    for (const Case& c : cases) {
        TimeSetting t = levelMoveTime(c.control, c.clock, c.made, MOVE_OVERHEAD);
        EXPECT_EQ(t.budget, c.budget) << c.clock << " " << c.made;
        EXPECT_EQ(t.extra, c.extra) << c.clock << " " << c.made;
        // the extension is the only time the poll may add
        EXPECT_EQ(t.hardLimit, c.budget + c.extra) << c.clock << " " << c.made;
    }
}

// With 1..20 ms left, in UCI's forms (sudden death, an increment, a session
// and "movestogo 1") and WinBoard's ("time 1", "time 2" and "level" with
// them), the move's hard limit lies below the clock, and the budget within
// it. A clock that holds no more than the fixed cost of the moves to come
// gives no budget, but a few ms for the first iteration.
TEST(ClockRules, ClocksOfAFewMillisecondsGiveAHardLimitBelowThem) {
    struct Case { int64_t clock, hardLimit; };
    const Case least[] = {{6000, 10}, {2000, 10}, {20, 5}, {5, 1}, {3, 0}};
    for (const Case& c : least) {
        TimeSetting t = levelMoveTime({0, 0, 0}, c.clock, 0, MOVE_OVERHEAD);
        EXPECT_EQ(t.budget, 0) << c.clock;
        EXPECT_EQ(t.extra, 0) << c.clock;
        EXPECT_EQ(t.hardLimit, c.hardLimit) << c.clock;
    }
    const TimeControl controls[] = {{0, 0, 0}, {0, 0, 10}, {40, 0, 0}, {1, 0, 0}};
    for (int64_t clock = 1; clock <= 20; clock++) {
        for (const TimeControl& c : controls) {
            for (int made : {0, 30, 199}) {
                TimeSetting t = levelMoveTime(c, clock, made, MOVE_OVERHEAD);
                EXPECT_GE(t.budget, 0);
                EXPECT_LE(t.budget + t.extra, t.hardLimit);
                EXPECT_LT(t.hardLimit, clock) << clock << " ms, " << c.movesPerSession << "/" << c.increment;
            }
        }
    }
    for (const char* arg : {"1", "2"}) {
        int64_t clock = protocolClock(arg);
        for (int g : {0, 60, 79}) {
            TimeSetting t = clockMoveTime(arg, g, g & 1);
            EXPECT_LE(t.budget + t.extra, t.hardLimit);
            EXPECT_LT(t.hardLimit, clock) << "time " << arg << " after " << g;
        }
        TimeSetting t = levelMoveTime({0, 60000, 0}, clock, 20, MOVE_OVERHEAD);
        EXPECT_LT(t.hardLimit, clock) << "level, time " << arg;
    }
}

TEST(ClockRules, FixedTimeKeepsAMarginForTheWayOut) {
    struct Case { int64_t moveTime, limit; };
    const Case cases[] = {
        {-5, 0}, {0, 0}, {1, 0}, {5, 4}, {20, 18}, {300, 284}, {980, 930}, {1000, 950}, {60000, 59950},
    };
    for (const Case& c : cases) EXPECT_EQ(fixedTimeLimit(c.moveTime), c.limit) << c.moveTime;
}

// "st 1" on an unstable score: the young search would take its extension at
// the budget, but the move stops at the hard limit, 50 ms before the second
// is over, as it does on a stable score.
TEST(ClockRules, FixedTimePerMoveStopsAtItsHardLimitWhateverTheScore) {
    const TimeSetting st = fixedMoveTime("1");
    EXPECT_EQ(st.hardLimit, 950);
    EXPECT_LE(st.budget + st.extra, st.hardLimit);
    struct Case { int bestDepth, previous, latest; };
    const Case scores[] = {{3, 0, 0}, {9, 100, -200}, {9, 100, 90}};   // young, falling, stable
    for (const Case& c : scores) {
        SearchLimits limits = playLimits(st.budget, st.extra);
        limits.hardLimit = st.hardLimit;
        // an extension that would run to four seconds is still cut at the hard limit
        limits.extra = 3000;
        startClock(mainSearchWorker(), limits);
        SearchState& s = mainSearchWorker().st;
        const int64_t start = s.searchStartTime;
        s.rootBestDepth = c.bestDepth;
        s.previousScore = c.previous;
        s.latestScore = c.latest;
        EXPECT_FALSE(pollTimeAt(mainSearchWorker(), start + 949)) << c.bestDepth << " " << c.latest;
        EXPECT_TRUE(pollTimeAt(mainSearchWorker(), start + 950)) << c.bestDepth << " " << c.latest;
    }
    startClock(mainSearchWorker(), playLimits(NO_HARD_LIMIT, 0));
    mainSearchWorker().st.rootBestDepth = 0;
}

}  // namespace
