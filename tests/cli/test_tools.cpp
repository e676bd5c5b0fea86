// The developer tools: the bench signature, the same on every run and
// through the real command, and the bench positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/fen.h"
#include "board/movegen.h"
#include "board/attack.h"
#include "cli/tools.h"
#include "search/hash.h"

namespace {

TEST(Bench, NodeCountIsTheSameOnEveryRun) {
    uint32_t ms = 0;
    uint64_t first = runBench(4, 10, &ms);
    uint64_t second = runBench(4, 10, &ms);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(first, second);
    setStartPosition(pos);
}

// The search's signature: any change to what the search or the evaluation
// decides moves it. Update it on purpose only, and quote "Bench: N" (of the
// default depth) in that commit.
TEST(Bench, SignatureOfTheRealCommand) {
    std::string out;
    FILE* p = popen((std::string(ZORVIK_BINARY) + " bench 5 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(out.find("\nNodes searched: 1159132\n"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("Total time (ms): ", 0), 0u) << out;
    EXPECT_NE(out.find("Nodes/second: "), std::string::npos) << out;
}

// The modern search keeps its table from move to move; its bench starts
// from an empty one, and leaves the classic results as they were.
TEST(Bench, ModernCountIsTheSameOnEveryRunAndLeavesTheClassicOne) {
    uint32_t ms = 0;
    const uint64_t classic = runBench(4, 10, &ms);
    const uint64_t first = runBench(6, 10, &ms, SearchKind::modern);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(runBench(6, 10, &ms, SearchKind::modern), first);
    EXPECT_EQ(runBench(4, 10, &ms), classic);
    setStartPosition(pos);
}

// The modern search's own signature: quote "Bench modern: N" (bench 10 1
// modern) in every commit that changes it.
TEST(Bench, SignatureOfTheModernSearch) {
    std::string out;
    FILE* p = popen((std::string(ZORVIK_BINARY) + " bench 10 1 modern 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(out.find("\nNodes searched: 573208\n"), std::string::npos) << out;
    FILE* bad = popen((std::string(ZORVIK_BINARY) + " bench 10 1 fast 2>&1").c_str(), "r");
    ASSERT_NE(bad, nullptr);
    out.clear();
    while (fgets(buf, sizeof buf, bad)) out += buf;
    EXPECT_EQ(pclose(bad), 2 << 8);
    EXPECT_EQ(out, "bench: the search is classic or modern\n");
}

TEST(Bench, AllPositionsAreReadable) {
    for (int i = 0; i < BenchPositionCount; i++) {
        ASSERT_TRUE(setupFen(pos, BenchPositions[i])) << BenchPositions[i];
        pos.ply = 0;
        generateLegalMoves(pos, moveStack);
        EXPECT_GT(moveStack.start[1] - moveStack.start[0], 1) << BenchPositions[i];
    }
    setStartPosition(pos);
}

}  // namespace
