// The principal-variation helpers: the line copy, and no thinking lines unless asked.
#include <gtest/gtest.h>

#include <string>

#include "searchtest.h"

namespace {

TEST(UpdatePv, MoveThenTheChildLineEndedByZero) {
    Move src[PLY_ARRAY_SIZE], dst[PLY_ARRAY_SIZE];
    for (int k = 0; k < PLY_ARRAY_SIZE; k++) src[k] = dst[k] = 0xdead;
    src[3] = 11;
    src[4] = 12;
    src[5] = 0;
    updatePv(2, dst, src, 7);
    EXPECT_EQ(dst[2], 7u);
    EXPECT_EQ(dst[3], 11u);
    EXPECT_EQ(dst[4], 12u);
    EXPECT_EQ(dst[5], 0u);
    EXPECT_EQ(dst[1], 0xdeadu);  // entries before the ply are not touched
    EXPECT_EQ(dst[6], 0xdeadu);
    // a line that runs on is cut at index 96
    for (int k = 0; k < PLY_ARRAY_SIZE; k++) src[k] = 5;
    updatePv(90, dst, src, 9);
    EXPECT_EQ(dst[90], 9u);
    EXPECT_EQ(dst[95], 5u);
    EXPECT_EQ(dst[96], 0u);
    // the deepest ply a child line can come from
    updatePv(97, dst, src, 4);
    EXPECT_EQ(dst[97], 4u);
    EXPECT_EQ(dst[98], 0u);
}

TEST(ThinkingLine, SilentWhenSwitchedOff) {
    ASSERT_TRUE(freshSearch(START_FEN));
    testing::internal::CaptureStdout();
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, quietLimits(3), &r), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    setStartPosition(worker.pos);
}

}  // namespace
