// test_interface.cpp: the protocol as real interfaces use it, through the
// binary: start-up in a fresh folder, ping, remove, level, post, sd, hint,
// result, st as the most a move may take, input read while the engine
// thinks ("?", new, quit), analysis, and SIGTERM as an orderly end. Delays
// are printed, not asserted tightly.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/engine_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// A WinBoard engine that shows its thinking lines (xboard asks for them with post).
struct Session : EngineSession {
    Session() : EngineSession("xboard\nprotover 2\npost\n", "feature done=1\n") {}
};

TEST(Interface, FirstStartSaysNothingThatReadsAsAFailedStart) {
    for (bool withBook : {false, true}) {
        EngineFolder f;
        if (withBook) f.write("zorvik.boo", "e2e4 e7e5\n");
        EngineRun run = runEngineProcess(f, "quit\n");
        EXPECT_EQ(run.out.find("not found"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("# load learn file--> " + f.enginePath("zorvik.lrn") + " -  none yet\n"), std::string::npos)
            << run.out;
        if (!withBook) {
            EXPECT_NE(run.out.find("# ... missing  \n"), std::string::npos) << run.out;
        }
        // the learn file written at the end makes the next start find it
        EXPECT_TRUE(f.exists("zorvik.lrn"));
    }
}

TEST(Interface, PingIsAnsweredAfterEveryEarlierCommand) {
    EngineFolder f;
    // the pong comes after the engine's move, not while it thinks
    EngineRun run = talkToEngine(f, {{"protover 2\nping 1\n", "pong 1\n"},
                                     {"st 1\ne2e4\nping 2\n", "pong 2\n"},
                                     {"quit\n", ""}});
    std::string out = run.out;
    size_t move = out.find("\nmove "), pong2 = out.find("pong 2\n");
    ASSERT_NE(move, std::string::npos) << out;
    EXPECT_LT(move, pong2);
    EXPECT_LT(out.find("pong 1\n"), move);
    EXPECT_EQ(run.err, "");
}

TEST(Interface, RemoveTakesBackTwoMovesOrNothing) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"force\ne2e4\nremove\ne7e5\n", "Error"}, {"quit\n", ""}});
    EXPECT_NE(run.out.find("Error (fewer than two moves to take back): remove\n"), std::string::npos) << run.out;
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 e7e5 \n");   // nothing was taken back
    // after the engine's reply, remove takes back both moves
    run = talkToEngine(f, {{"st 1\ne2e4\n", "move "}, {"remove\nforce\nd2d4\nquit\n", ""}});
    EXPECT_EQ(f.read("zorvik_games.pgn").substr(f.read("zorvik_games.pgn").rfind(" 1.")), " 1. d2d4 \n");
    EXPECT_EQ(run.err, "");
}

TEST(Interface, QuietWordsOfTheProtocolAreAccepted) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f,
                                     "xboard\nprotover 2\naccepted ping\nrejected usermove\ncomputer\nname Someone\n"
                                     "rating 2100 1800\nrandom\nhard\neasy\ndraw\npost\nnopost\notim 500\n"
                                     "level 0 1 0\nsd 4\nresult 1-0 {White mates}\nfoo\nquit\n");
    EXPECT_EQ(run.err, "#error: foo\n");
}

TEST(Interface, ThinkingLinesOnlyAfterPostAndSdOneIsASearch) {
    // an interface that never says "post" gets no thinking lines (it may
    // read them as moves); "post" turns them on, "nopost" off again
    const std::string fen = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -";
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"sd 4\nsetboard " + fen + "\ngo\n", "move "},
                                     {"post\nnopost\nforce\nsetboard " + fen + "\ngo\n", "move ", 2},
                                     {"post\nsd 1\nforce\nsetboard " + fen + "\ngo\n", "move ", 3},
                                     {"quit\n", ""}});
    std::vector<std::string> lines = linesOf(run.out);
    int moves = 0, thinkingBefore = 0, lastLines = 0, deepest = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].rfind("move ", 0) == 0) moves++;
        int depth = 0, score = 0;
        long long t = 0, n = 0;
        if (std::sscanf(lines[i].c_str(), "%d %d %lld %lld", &depth, &score, &t, &n) == 4) {
            if (moves < 2) thinkingBefore++;
            else lastLines++;
            if (depth > deepest) deepest = depth;
            EXPECT_GT(n, 0) << lines[i];
        }
    }
    EXPECT_EQ(thinkingBefore, 0) << run.out;
    // depth 1 searches one ply and the captures after it, and says so
    EXPECT_GT(lastLines, 0) << run.out;
    EXPECT_EQ(deepest, 1) << run.out;
}

TEST(Interface, ThinkingLinesCarryNodesAndMateScores) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"post\nst 1\nsetboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo\n", "move "},
                                     {"quit\n", ""}});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex("\n *[0-9]+ 100001 +[0-9]+ +([0-9]+) a1a8 ")))
        << run.out;
    EXPECT_GT(std::stoll(m[1]), 0);
}

TEST(Interface, HintOffersABookMoveOrTheExpectedReply) {
    EngineFolder f;
    f.write("zorvik.boo", "e2e4 e7e5\n");
    EngineRun run = talkToEngine(f, {{"hint\n", "Hint: "}, {"quit\n", ""}});
    EXPECT_NE(run.out.find("Hint: e2e4\n"), std::string::npos) << run.out;
    // without its book the engine offers no book move: here nothing at all
    run = talkToEngine(f, {{"option OwnBook=0\nhint\nping 1\n", "pong 1"}, {"quit\n", ""}});
    EXPECT_EQ(run.out.find("Hint:"), std::string::npos) << run.out;
    EngineFolder g;
    run = talkToEngine(g, {{"st 1\nsetboard r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -\ngo\n", "move "},
                           {"hint\nping 1\n", "pong 1"},
                           {"quit\n", ""}});
    EXPECT_TRUE(std::regex_search(run.out, std::regex("Hint: [a-h][1-8][a-h][1-8]\n"))) << run.out;
}

TEST(Interface, ResultEndsTheGame) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"st 1\ne2e4\n", "move "}, {"result 1/2-1/2 {Draw}\nd2d4\nping 3\n", "pong 3"},
                                     {"quit\n", ""}});
    EXPECT_EQ(countOf(run.out, "\nmove "), 1) << run.out;
}

// "st 1" is the most a move may take. This position is so full of captures
// that the first second reaches depth 2 or 3 only: the score is far from
// settled, which once bought the search an extension to four seconds. The
// engine's own times (the thinking lines', in hundredths) are all inside the
// second; the wall clock is only bounded loosely, since the machine may be
// busy (a slow build may print no line at all within the second).
TEST(Interface, FixedTimePerMoveIsNeverExtended) {
    Session s;
    s.send("post\nsetboard q2k2q1/2nqn2b/1n1P1n1b/2rnr2Q/1NQ1QN1Q/3Q3B/2RQR2B/Q2K2Q1 w - - 0 1\nst 1\nping 1\n");
    ASSERT_TRUE(s.waitFor("pong 1\n"));
    long long ms = s.millisUntil("go\n", "\nmove ", 1, 60000);
    std::printf("[ measured ] st 1: move after %lld ms\n", ms);
    ASSERT_GE(ms, 0);
    std::string out = s.out();
    std::regex line("\n *[0-9]+ +-?[0-9]+ +([0-9]+) +[0-9]+ [a-h]");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        EXPECT_LT(std::stoll((*it)[1]), 100) << out;
    EXPECT_LT(ms, 3000);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(Interface, MoveNowIsAnsweredLongBeforeTheBudget) {
    Session s;
    s.send("st 60\nsetboard r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -\ngo\n");
    // let it think past its first iterations
    ASSERT_TRUE(s.waitFor("\n 5 "));
    long long ms = s.millisUntil("?\n", "\nmove ", 1, 60000);
    std::printf("[ measured ] '?' answered after %lld ms (budget 60 s)\n", ms);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 5000);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(Interface, NewWhileThinkingStopsTheSearchAndDropsItsMove) {
    Session s;
    s.send("st 60\nsetboard r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -\ngo\n");
    ASSERT_TRUE(s.waitFor("\n 5 "));
    long long ms = s.millisUntil("new\nping 9\n", "pong 9\n", 1, 60000);
    std::printf("[ measured ] 'new' stopped the search after %lld ms\n", ms);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 5000);
    EXPECT_EQ(s.out().find("\nmove "), std::string::npos) << s.out();
    // the new game is played as usual
    s.send("st 1\ne2e4\n");
    EXPECT_TRUE(s.waitFor("\nmove "));
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
    EXPECT_EQ(s.folder.read("zorvik_games.pgn").substr(0, 9), " 1. e2e4 ");
}

TEST(Interface, QuitWhileThinkingEndsAtOnceAndSaves) {
    Session s;
    s.send("st 60\ne2e4\n");
    ASSERT_TRUE(s.waitFor("\n 5 "));
    auto start = Clock::now();
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::printf("[ measured ] 'quit' while thinking ended the process after %lld ms\n", ms);
    EXPECT_LT(ms, 5000);
    EXPECT_TRUE(s.folder.exists("zorvik.lrn"));
    EXPECT_EQ(s.folder.read("zorvik_games.pgn").substr(0, 9), " 1. e2e4 ");
}

TEST(Interface, SigtermIsAnOrderlyEnd) {
    struct Case { const char* name; const char* input; const char* waitFor; };
    const Case cases[] = {
        {"idle", "force\ne2e4\nping 1\n", "pong 1"},
        {"thinking", "st 60\ne2e4\n", "\n 5 "},
        // xboard's way out: quit, and the signal right behind it
        {"after quit", "force\ne2e4\nping 1\n", "pong 1"},
    };
    for (const Case& c : cases) {
        Session s;
        s.send(c.input);
        ASSERT_TRUE(s.waitFor(c.waitFor)) << c.name;
        auto start = Clock::now();
        if (std::string(c.name) == "after quit") s.send("quit\n");
        kill(s.engine.pid, SIGTERM);
        EXPECT_EQ(s.finish(), 0) << c.name;
        long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        std::printf("[ measured ] SIGTERM %s: ended after %lld ms\n", c.name, ms);
        EXPECT_TRUE(s.folder.exists("zorvik.lrn")) << c.name;
        EXPECT_EQ(s.folder.read("zorvik_games.pgn").substr(0, 9), " 1. e2e4 ") << c.name;
    }
}

TEST(Interface, AnalysisThinksUntilToldAndRestartsOnEveryChange) {
    Session s;
    s.send("post\nanalyze\n");
    ASSERT_TRUE(s.waitFor("\n 4 "));
    // the status line while it runs
    s.send(".\n");
    ASSERT_TRUE(s.waitFor("stat01: "));
    EXPECT_TRUE(std::regex_search(s.out(), std::regex("stat01: [0-9]+ [0-9]+ [0-9]+ [0-9]+ 20 [a-h][1-8][a-h][1-8]\n")))
        << s.out();
    // a move restarts it on the new position: iterations from depth 2 again
    int before = countOf(s.out(), "\n 2 ");
    auto start = Clock::now();
    s.send("e2e4\n");
    ASSERT_TRUE(s.waitFor("\n 2 ", before + 1));
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    std::printf("[ measured ] analysis restarted after a move in %lld ms\n", ms);
    before = countOf(s.out(), "\n 2 ");
    s.send("undo\n");
    ASSERT_TRUE(s.waitFor("\n 2 ", before + 1));
    // no move is ever played in analysis, and exit ends it
    s.send("exit\nping 5\n");
    ASSERT_TRUE(s.waitFor("pong 5"));
    EXPECT_EQ(s.out().find("\nmove "), std::string::npos);
    std::string quiet = s.out();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(s.out(), quiet) << "thinking lines after exit";
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

// A mate found does not end an analysis: the iterations go on to the last
// depth, where a move in play would stop from depth 7 on. Each iteration
// shows a line, its first move always being a new best one.
TEST(Interface, AnAnalysisGoesOnPastAMate) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"post\nsd 12\nsetboard k7/8/2K5/8/8/8/8/7R w - -\nanalyze\n", "\n12 "},
                                     {"exit\nquit\n", ""}});
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\n12 +100002 "))) << run.out;
}

TEST(Interface, AnalysisLearnsNothing) {
    EngineFolder f;
    f.write("zorvik.boo", "e2e4 e7e5\n");
    runEngineProcess(f, "quit\n");
    std::string before = f.read("zorvik.lrn");
    ASSERT_FALSE(before.empty());
    EngineRun run = talkToEngine(f, {{"post\nanalyze\nd2d4\n", "\n 4 "}, {"exit\nquit\n", ""}});
    EXPECT_EQ(f.read("zorvik.lrn"), before);
}

}  // namespace

namespace {

// A learn file of n small records: big enough that saving it takes a while.
std::string bigLearnFile(int n) {
    std::string bytes;
    for (int i = 0; i < n; i++) {
        char text[16];
        int length = std::snprintf(text, sizeof text, "p%07d", i);
        unsigned char record[64] = {};
        uint32_t fields[10] = {0, 0, uint32_t(i & 1), 0, uint32_t(48 + length), 1, 0, 0, uint32_t(i * 2654435761u),
                               uint32_t(i)};
        for (int f = 0; f < 10; f++)
            for (int b = 0; b < 4; b++) record[4 * f + b] = (unsigned char)(fields[f] >> (8 * b));
        std::memcpy(record + 40, text, size_t(length));
        bytes.append(reinterpret_cast<const char*>(record), size_t(48 + length));
    }
    return bytes;
}

TEST(Interface, SigtermDuringTheSaveLetsTheSaveComplete) {
    EngineFolder f;
    const std::string learned = bigLearnFile(400000);
    f.write("zorvik.lrn", learned);
    LiveEngine e = startEngineProcess(f, uniqueInstanceName(), "out.txt");
    sendToEngine(e, "xboard\nprotover 2\n");   // the engine greets once the interface speaks
    ASSERT_TRUE(waitForText(f, "out.txt", "feature done=1\n", 60000));
    ASSERT_NE(f.read("out.txt").find(".... done"), std::string::npos);
    sendToEngine(e, "quit\n");
    // the signal lands while the temporary file is being written
    bool caught = false;
    for (int i = 0; i < 20000 && !caught; i++) {
        caught = f.temporaryLearnFiles() > 0;
        if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    kill(e.pid, SIGTERM);
    EXPECT_EQ(finishEngineProcess(e), 0);
    std::printf("[ measured ] SIGTERM %s the save\n", caught ? "during" : "after");
    EXPECT_EQ(f.temporaryLearnFiles(), 0);
    EXPECT_EQ(f.read("zorvik.lrn").size(), learned.size());
    EXPECT_EQ(f.read("zorvik_games.pgn"), "\n");
}

}  // namespace
