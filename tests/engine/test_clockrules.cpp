// The time rules of a known time control: "level" read, and budgets that
// never run the clock out, spend the increment and use the session's moves.
#include <gtest/gtest.h>

#include "board/position.h"
#include "engine/clockrules.h"

namespace {

TEST(Level, ReadsMovesBaseAndIncrement) {
    struct Case { const char* text; int ok; int mps; int64_t base; int64_t increment; };
    const Case cases[] = {
        {"40 5 0", 1, 40, 30000, 0},
        {"0 0:30 0\n", 1, 0, 3000, 0},
        {"0 1 1", 1, 0, 6000, 100},
        {"0 2 0.5", 1, 0, 12000, 50},
        {"0 0:15 0.25", 1, 0, 1500, 25},
        {"1 0:01 0", 1, 1, 100, 0},
        {"  40   15   0  ", 1, 40, 90000, 0},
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
// never fall below zero while it holds the fixed cost of every move (600
// hundredths for 200 moves in sudden death).
int64_t lowestClock(const TimeControl& c) {
    int64_t clock = c.base, lowest = clock;
    for (int made = 0; made < MAX_GAME_MOVES / 2; made++) {
        TimeSetting t = levelMoveTime(c, clock, made);
        EXPECT_GE(t.budget, 0);
        EXPECT_GE(t.extra, 0);
        clock -= t.budget + t.extra + MOVE_OVERHEAD;
        if (clock < lowest) lowest = clock;
        clock += c.increment;
        if (c.movesPerSession > 0 && (made + 1) % c.movesPerSession == 0) clock += c.base;
    }
    return lowest;
}

TEST(LevelMoveTime, TheLongestGameNeverRunsTheClockOut) {
    const TimeControl controls[] = {
        {0, 600, 0},   {0, 1000, 0},  {0, 1500, 0},  {0, 3000, 0},  {0, 6000, 0},  {0, 30000, 0},
        {0, 1500, 100}, {0, 6000, 100}, {0, 1000, 1}, {0, 1000, 10}, {0, 100, 50},
        {40, 1500, 0}, {40, 500, 0},  {40, 30000, 0}, {1, 100, 0},   {2, 300, 0},  {40, 6000, 50},
    };
    for (const TimeControl& c : controls)
        EXPECT_GE(lowestClock(c), 0) << c.movesPerSession << " " << c.base << " " << c.increment;
}

TEST(LevelMoveTime, BudgetsOfTypicalControls) {
    struct Case { TimeControl control; int64_t clock; int made; int64_t budget; int64_t extra; };
    const Case cases[] = {
        // sudden death: the fixed cost of 200 moves stays, the rest over 40 moves
        {{0, 3000, 0}, 3000, 0, 60, 60},
        {{0, 3000, 0}, 3000, 150, 71, 71},
        // an increment is spent, not banked
        {{0, 6000, 100}, 6000, 0, 250, 250},
        {{0, 6000, 100}, 300, 30, 107, 43},
        // a session of 40 moves: the rest of the clock over the moves still to go
        {{40, 1500, 0}, 1500, 0, 34, 34},
        {{40, 1500, 0}, 400, 39, 198, 0},
        // an empty clock: nothing to spend
        {{0, 3000, 0}, 0, 10, 0, 0},
        {{0, 3000, 0}, -50, 10, 0, 0},
    };
    for (const Case& c : cases) {
        TimeSetting t = levelMoveTime(c.control, c.clock, c.made);
        EXPECT_EQ(t.budget, c.budget) << c.clock << " " << c.made;
        EXPECT_EQ(t.extra, c.extra) << c.clock << " " << c.made;
    }
}

}  // namespace
