// test_datagen.cpp: the self-play data and the fit through the real
// commands: a few games on two copies make positions with results that
// the tune command reads and fits to; bad options and files are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "board/attack.h"
#include "board/fen.h"
#include "cli/tool_run.h"
#include "eval/tuner.h"

namespace {

// Every line a legal position out of check, with a result.
void expectPositionLines(const std::string& text, int* count) {
    // Callers get the number of lines through the pointer because gtest's ASSERT macros only
    // compile in a function returning void. A failed ASSERT leaves this helper but not the calling
    // test, and the count then stops at the lines accepted so far.
    std::istringstream in(text);
    std::string line;
    *count = 0;
    Position p;
    while (std::getline(in, line)) {
        // The FEN has spaces of its own, so the result is split off at the last one: "... b KQkq -
        // 0 1 1-0" gives the result "1-0" and leaves the rest as the position.
        size_t space = line.rfind(' ');
        ASSERT_NE(space, std::string::npos) << line;
        std::string result = line.substr(space + 1), fen = line.substr(0, space);
        EXPECT_TRUE(result == "1-0" || result == "0-1" || result == "1/2-1/2") << line;
        // This has to stop on failure, as the check test below needs a position that was really
        // set up.
        ASSERT_TRUE(setupFen(p, fen.c_str())) << line;
        EXPECT_FALSE(inCheck(p)) << line;
        ++*count;
    }
}

}  // namespace

TEST(Datagen, GamesGiveQuietPositionsTheFitReads) {
    EngineFolder folder;
    std::string data = folder.path("data.txt"), weights = folder.path("w.inc");
    // Two openings, after 1. e4 and after 1. e4 e5, for four games.
    folder.write("openings.epd", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\n"
                                 "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2\n");
    ToolRun run = runTool(folder, "datagen --games 4 --nodes 800 --threads 2 --seed 3 --positions 5 --openings " +
                                      folder.path("openings.epd") + " --out " + data);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("games 4/4"), std::string::npos) << run.err;
    int count = 0;
    expectPositionLines(folder.read("data.txt"), &count);
    EXPECT_GE(count, 10);
    // At most 4 games times 5 positions are 20 lines; the lower bound of 10 leaves room for games
    // that give fewer than five.
    EXPECT_LE(count, 20);
    run = runTool(folder, "tune " + data + " --out " + weights + " --epochs 3 --threads 2 --groups 4,5");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string table = folder.read("w.inc");
    // A match at offset 0 means the table must begin with this header, not merely contain it.
    EXPECT_EQ(table.rfind("// Fitted by zorvik tune to ", 0), 0u) << table.substr(0, 200);
    EXPECT_NE(table.find(".bishopPair = "), std::string::npos);
    // the command's loss of the hand-set table is the one worked out here
    double k = 0, before = 0;
    ASSERT_EQ(std::sscanf(table.c_str() + table.find(": K "), ": K %lf, loss %lf", &k, &before), 2) << table;
    TuneData positions;
    std::string error;
    FILE* f = std::fopen(data.c_str(), "rb");
    ASSERT_TRUE(f && readTuneData(f, positions, &error)) << error;
    std::fclose(f);
    // The K printed in the header is used again here, since a loss worked out with another K could
    // not be compared.
    EXPECT_NEAR(evaluationLoss(positions, DesignWeights, k, TuneSubset::training, 1), before, 1e-4);
}

TEST(Datagen, RefusesBadOptionsAndFiles) {
    EngineFolder folder;
    folder.write("bad.txt", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 1-0\nnonsense 1-0\n");
    struct Case {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"datagen --games 0 --nodes 10 --out x", 2, "usage: zorvik datagen"},
        {"datagen --games 2 --out x", 2, "usage: zorvik datagen"},
        {"datagen --games 2 --nodes 10 --openings " + folder.path("none.epd") + " --out " + folder.path("o.txt"), 1,
         "no openings"},
        {"tune " + folder.path("bad.txt") + " --out " + folder.path("w.inc"), 1, "line 2: not a legal position"},
        {"tune " + folder.path("none.txt") + " --out " + folder.path("w.inc"), 1, "cannot read"},
        {"tune " + folder.path("bad.txt") + " --out " + folder.path("w.inc") + " --groups 7", 2, "usage: zorvik tune"},
        {"tune " + folder.path("bad.txt"), 2, "usage: zorvik tune"},
    };
    // Status 2 goes with a usage text, 1 with a file that can't be used. The row with group 7
    // names the bad file too, yet expects the usage text: options are refused first.
    for (const Case& c : cases) {
        ToolRun run = runTool(folder, c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
    }
}
