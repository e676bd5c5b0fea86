// test_tables.cpp: the endgame tables through the binary: the options of
// both protocols and what a good or a bad path says, won endings played out
// to mate by the engine on both sides, a drawn one held, a cursed win scored
// as a draw, and the table hits in the thinking lines.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <unistd.h>

#include "support/engine_process.h"
#include "support/tablefolder.h"

namespace {

const char* const LOADED = "tablebases: 35 WDL and 35 DTZ files, up to 4 pieces";

// A WinBoard game from fen in which the engine plays both sides, one "go"
// per half-move at a small depth; its output.
std::string selfPlay(const std::string& setup, const char* fen, int halfMoves) {
    EngineFolder f;
    std::string input = "xboard\nprotover 2\n" + setup + "new\nforce\nsetboard " + fen + "\nsd 3\n";
    for (int i = 0; i < halfMoves; i++) input += "go\n";
    return runEngineProcess(f, input + "quit\n").out;
}

}  // namespace

TEST(Tables, UciPathsSayWhatTheyFoundAndABadOneChangesNothing) {
    SKIP_WITHOUT_TABLES();
    EngineFolder f;
    const std::string good = tableFolder();
    EngineRun run = talkToEngine(
        f, {{"uci\nsetoption name SyzygyPath value " + good +
                 "\nsetoption name SyzygyPath value /nonexistent/syzygy\nsetoption name SyzygyPath value " + f.dir +
                 "\nsetoption name SyzygyProbeDepth value 0\nsetoption name Syzygy50MoveRule value maybe\n"
                 "position fen 8/8/8/8/8/3k4/8/3KQ3 w - - 0 1\ngo depth 3\n",
             "bestmove "},
            {"quit\n", ""}});
    EXPECT_NE(run.out.find(std::string("info string ") + LOADED + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("info string cannot read the tablebase folder /nonexistent/syzygy: the tablebases stay "
                           "as they were\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("info string no tablebase files in " + f.dir + ": the tablebases stay as they were\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("info string SyzygyProbeDepth must be a number from 1 to 100\n"), std::string::npos);
    EXPECT_NE(run.out.find("info string Syzygy50MoveRule must be true or false\n"), std::string::npos);
    // the first path still serves: the root is the tables' win
    EXPECT_NE(run.out.find("score cp 49991 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" tbhits "), std::string::npos);
}

TEST(Tables, WinboardEgtpathAndOptions) {
    SKIP_WITHOUT_TABLES();
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "xboard\nprotover 2\negtpath syzygy " + tableFolder() +
                                            "\negtpath gaviota /tb\noption SyzygyProbeDepth=101\n"
                                            "option SyzygyPath=/nonexistent/syzygy\nquit\n");
    EXPECT_NE(run.out.find(std::string("# ") + LOADED + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Error (only syzygy tables are read): egtpath gaviota /tb\n"), std::string::npos);
    EXPECT_NE(run.out.find("Error (SyzygyProbeDepth must be a number from 1 to 100): option SyzygyProbeDepth=101\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("# cannot read the tablebase folder /nonexistent/syzygy"), std::string::npos);
}

TEST(Tables, WonEndingsArePlayedOutToMate) {
    SKIP_WITHOUT_TABLES();
    const std::string setup = "egtpath syzygy " + tableFolder() + "\n";
    struct Case {
        const char* fen;
        const char* result;
    };
    const Case cases[] = {
        {"8/8/8/3k4/8/8/8/3KQ3 w - - 0 1", "1-0 {White mates}"},   // KQvK
        {"8/8/8/8/4k3/8/8/R5K1 w - - 0 1", "1-0 {White mates}"},   // KRvK, far from the corner
        {"8/8/8/8/8/2k5/4P3/4K3 w - - 0 1", "1-0 {White mates}"},  // KPvK: the pawn queens first
        {"4k3/8/8/8/8/8/3r4/4K3 b - - 0 1", "0-1 {Black mates}"},  // KRvK for Black
    };
    for (const Case& c : cases) {
        std::string out = selfPlay(setup, c.fen, 140);
        EXPECT_NE(out.find(c.result), std::string::npos) << c.fen;
        EXPECT_EQ(out.find("1/2-1/2"), std::string::npos) << c.fen;
    }
}

TEST(Tables, ADrawnEndingIsNeverLost) {
    SKIP_WITHOUT_TABLES();
    // KRvKR: of fifteen moves only Rc1 keeps the draw
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nsetoption name SyzygyPath value " + tableFolder() +
                                          "\nposition fen 8/8/8/6r1/2R5/1k6/8/K7 w - - 0 1\ngo depth 6\n",
                                      "bestmove "},
                                     {"quit\n", ""}});
    EXPECT_NE(run.out.find("bestmove c4c1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("score cp 0 "), std::string::npos);
}

TEST(Tables, ACursedWinIsScoredAsADrawUnderTheFiftyMoveRule) {
    SKIP_WITHOUT_TABLES();
    // KQvK wins in 9 half-moves to the next reset, 95 are gone already
    const std::string go = "position fen 8/8/8/8/8/3k4/8/3KQ3 w - - 95 1\ngo depth 4\n";
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nsetoption name SyzygyPath value " + tableFolder() + "\n" + go, "bestmove "},
                                     {"setoption name Syzygy50MoveRule value false\n" + go, "bestmove ", 2},
                                     {"quit\n", ""}});
    size_t rule = run.out.find("bestmove");
    ASSERT_NE(rule, std::string::npos);
    EXPECT_NE(run.out.substr(0, rule).find("score cp 0 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(0, rule).find("score cp 499"), std::string::npos);
    EXPECT_NE(run.out.substr(rule).find("score cp 49991 "), std::string::npos) << run.out;
}

TEST(Tables, TheStatusLineCountsTheHits) {
    SKIP_WITHOUT_TABLES();
    // KRPvKR: the captures lead into the tables
    EngineSession s("xboard\nprotover 2\n", "feature done=1\n");
    s.send("egtpath syzygy " + tableFolder() + "\nsetboard 8/8/4k3/8/2R5/4K3/4P3/5r2 w - - 0 1\npost\nanalyze\n");
    ASSERT_TRUE(s.waitFor("\n 7 "));
    s.send(".\n");
    ASSERT_TRUE(s.waitFor("stat01: "));
    EXPECT_TRUE(std::regex_search(s.out(), std::regex("stat01: [0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+ [a-h][1-8][a-h][1-8] "
                                                      "tbhits [1-9][0-9]*\n")))
        << s.out();
    s.send("exit\nquit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(Tables, WithoutAPathNothingChanges) {
    EngineFolder f;
    EngineRun run =
        talkToEngine(f, {{"uci\nposition fen 8/8/8/8/8/3k4/8/3KQ3 w - - 0 1\ngo depth 3\n", "bestmove "}, {"quit\n", ""}});
    EXPECT_NE(run.out.find("info depth 3 "), std::string::npos);
    EXPECT_EQ(run.out.find("tbhits"), std::string::npos);
}
