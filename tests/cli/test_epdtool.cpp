// zorvik epd through the real binary: bm with one and with several moves,
// a bm the engine does not play, am, lines that are no test named and left
// out of the count, a file saved on Windows, and the limits refused.
// Depth-limited, so no clock decides anything.
#include <gtest/gtest.h>

#include <string>

#include "cli/tool_run.h"

namespace {

const std::string Suite = std::string(ZORVIK_SOURCE_DIR) + "/tests/cli/epd/small.epd";

TEST(Epd, SolvesAndCountsTheSuite) {
    EngineFolder folder;
    ToolRun run = runTool(folder, "epd " + Suite + " --depth 4");
    EXPECT_EQ(run.status, 0) << run.err;
    const char* lines[] = {
        "1 scholar: solved Qxf7# (bm Qxf7#) score ",
        "\n2 back rank; white: solved Rb8# (bm Rb8#) score ",
        "\n3 two mates: solved ",
        "\n4 not the mate: failed Qxf7# (bm Qxe5+) score ",
        "\n5 poisoned: solved ",
    };
    size_t at = 0;
    for (const char* line : lines) {
        size_t found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << run.out;
        at = found;
    }
    EXPECT_EQ(run.out.find("poisoned: solved Qxd5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" depth 4 time "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 15), "\nsolved 4 of 5\n") << run.out;
    EXPECT_EQ(run.err,
              "epd: line 7 skipped: no bm or am\n"
              "epd: line 8 skipped: a bm or am move that is no legal move\n"
              "epd: line 9 skipped: no position\n");
}

// A mate in 3 that a mate in 5 transposes into: under each limit the
// shortest mate is found, not the first.
TEST(Epd, ShortestMateUnderEveryLimit) {
    EngineFolder folder;
    folder.write("mate.epd", "8/pR6/2rp4/2k5/4Q3/5P2/q1PK4/8 w - - bm Qe3+; id \"three\";\n");
    for (const char* limit : {"--depth 12", "--nodes 2000000", "--time 0.5"}) {
        ToolRun run = runTool(folder, "epd " + folder.path("mate.epd") + " " + limit);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("1 three: solved Qe3+ (bm Qe3+) score 999994 depth "), std::string::npos)
            << limit << "\n" << run.out;
    }
}

// A suite saved by a Windows program: a byte order mark before the first
// position and CR LF line ends.
TEST(Epd, ByteOrderMarkAndCarriageReturns) {
    EngineFolder folder;
    folder.write("bom.epd",
                 "\xEF\xBB\xBF"
                 "6k1/5ppp/8/8/8/8/r4PPP/1R4K1 w - - bm Rb8#; id \"first\";\r\n"
                 "4k3/8/4p3/3p4/8/8/8/3QK3 w - - am Qxd5; id \"second\";\r\n");
    ToolRun run = runTool(folder, "epd " + folder.path("bom.epd") + " --depth 4");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("1 first: solved Rb8# (bm Rb8#) score "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nsolved 2 of 2\n"), std::string::npos) << run.out;
}

// no position searched is no suite passed: exit 1 with the reason
TEST(Epd, AFileWithoutATestFails) {
    EngineFolder folder;
    const char* files[] = {"", "\x7f" "ELF\x02\x01\x01\n\x00\x00garbage\n", "# only a comment\n",
                           "4k3/8/8/8/8/8/8/4K3 w - - id \"no bm\";\nnot a position bm e4;\n"};
    for (const char* text : files) {
        folder.write("bad.epd", text);
        ToolRun run = runTool(folder, "epd " + folder.path("bad.epd") + " --depth 2");
        EXPECT_EQ(run.status, 1) << text;
        EXPECT_NE(run.err.find("bad.epd holds no position with a bm or am operation"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("solved 0 of 0\n"), std::string::npos) << run.out;
    }
}

TEST(Epd, LimitsRefusedAndHelp) {
    EngineFolder folder;
    for (const char* limit : {"--depth 0", "--depth 2.5", "--time 0", "--time x", "--nodes -3", "--depth", "--fast 1",
                              "--depth 4 --time 1"})
        EXPECT_EQ(runTool(folder, "epd " + Suite + " " + limit).status, 2) << limit;
    EXPECT_EQ(runTool(folder, "epd").status, 2);
    EXPECT_EQ(runTool(folder, "epd " + folder.path("none.epd")).status, 1);
    EXPECT_EQ(runTool(folder, "epd " + folder.dir).status, 1);
    ToolRun help = runTool(folder, "epd --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: zorvik epd FILE", 0), 0u) << help.out;
}

}  // namespace
