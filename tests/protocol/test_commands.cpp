// test_commands.cpp: the pieces of the command loop that need no process:
// number reading, the "st" and "time" arithmetic, line reading, the
// program's folder and the command words' effect on the time settings.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/platform.h"
#include "board/position.h"
#include "protocol/commands.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/game.h"

TEST(Commands, ParseNumberReadsSignedDecimalsAndSaturates) {
    struct Case { const char* text; int64_t value; };
    const Case cases[] = {
        {"5", 5}, {"-7", -7}, {"+12", 12}, {"42abc", 42}, {"abc", 0}, {"", 0}, {"-", 0},
        {" 5", 0},   // a number must start at the word's start
        {"\t5", 0},
        {"99999999999", 99999999999LL},
        {"99999999999999999999999999", NUMBER_LIMIT},
        {"-99999999999999999999999999", -NUMBER_LIMIT},
    };
    for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
}

// "st N": all of N seconds but 50 ms, and no extension past it.
TEST(Commands, FixedMoveTime) {
    struct Case { const char* arg; int64_t budget, extra, hardLimit; };
    const Case cases[] = {
        {nullptr, 7500, 0, NO_HARD_LIMIT},   // "st" alone
        {"0", 950, 0, 950},
        {"abc", 950, 0, 950},
        {"-5", 950, 0, 950},
        {"1", 950, 0, 950},
        {"5", 4950, 0, 4950},
        {"99999999", 99999998950LL, 0, 99999998950LL},    // past the 32-bit range, still exact
        {"99999999999999999999", NUMBER_LIMIT * 1000 - 50, 0, NUMBER_LIMIT * 1000 - 50},
    };
    for (const Case& c : cases) {
        TimeSetting t = fixedMoveTime(c.arg);
        EXPECT_EQ(t.budget, c.budget) << (c.arg ? c.arg : "(none)");
        EXPECT_EQ(t.extra, c.extra) << (c.arg ? c.arg : "(none)");
        EXPECT_EQ(t.hardLimit, c.hardLimit) << (c.arg ? c.arg : "(none)");
    }
}

TEST(Commands, ClockMoveTimeKeepsTheRuleWhereTheClockHasRoom) {
    struct Case { const char* arg; int gameLength, side; int64_t budget, extra; };
    const Case cases[] = {
        {nullptr, 0, 0, 7500, 0},             // "time" alone
        {"30000", 0, 0, 7500, 22500},         // 40 to go: target 7500, reserve 60000
        {"6000", 0, 0, 1500, 0},              // reserve negative: none
        {"400000", 0, 0, 30000, 90000},       // target capped at 30 s, extra at 3 x target
        {"30000", 60, 0, 30000, 0},           // 10 to go: no reserve
        {"24600", 0, 0, 6150, 6000},          // reserve 6000 below 3 x target
        {"4000", 0, 0, 1000, 0},              // target below 1 s becomes 1 s
        {"1000", 0, 0, 250, 0},               // ...but never more than a fortieth of a short clock
        {"99999999999", 0, 0, 30000, 90000},  // past 32 bits: no overflow
        {"30000", 80, 0, 7500, 22500},        // move 41 starts a new period of 40
    };
    for (const Case& c : cases) {
        TimeSetting t = clockMoveTime(c.arg, c.gameLength, c.side);
        EXPECT_EQ(t.budget, c.budget) << (c.arg ? c.arg : "(none)") << " after " << c.gameLength;
        EXPECT_EQ(t.extra, c.extra) << (c.arg ? c.arg : "(none)") << " after " << c.gameLength;
    }
}

// Where the rule would spend much of what is left, the move is held to an
// eighth of the clock above the reserve.
TEST(Commands, ClockMoveTimeNeverRunsTheClockDown) {
    struct Case { const char* arg; int gameLength, side; int64_t budget, extra; };
    const Case cases[] = {
        {"500", 79, 1, 562, 0},      // one to go, Black: the rule says 3000 of 5000 ms
        {"500", 78, 0, 562, 0},      // one to go, White: the rule says all 5000
        {"150", 0, 0, 37, 0},        // the floor is a fortieth of a short clock
        {"90", 0, 0, 22, 0},         // below twice the reserve
        {"3", 0, 0, 1, 0},           // next to nothing left: the smallest budget
        {"0", 0, 0, 1, 0},
        {"-500", 0, 0, 1, 0},        // a flag already fallen
        {"3000", 70, 0, 3687, 0},    // 5 to go: 6000 is more than an eighth of 30 s
        {"4000", 76, 0, 4937, 0},    // 2 to go: 20000 is half of 40 s
        {"30000", 60, 0, 30000, 0},  // 10 to go: 30000 fits under 37437
    };
    for (const Case& c : cases) {
        TimeSetting t = clockMoveTime(c.arg, c.gameLength, c.side);
        EXPECT_EQ(t.budget, c.budget) << c.arg << " after " << c.gameLength;
        EXPECT_EQ(t.extra, c.extra) << c.arg << " after " << c.gameLength;
    }
}

TEST(Commands, ClockMoveTimeBudgetAndExtensionStayWithinTheLimit) {
    for (int64_t t = -100; t <= 200000; t += 37) {
        for (int g : {0, 20, 58, 60, 76, 78, 79}) {
            char arg[32];
            std::snprintf(arg, sizeof arg, "%lld", (long long)t);
            TimeSetting s = clockMoveTime(arg, g, g & 1);
            const int64_t ms = 10 * t;   // "time" counts hundredths
            ASSERT_GE(s.budget, 1);
            ASSERT_GE(s.extra, 0);
            ASSERT_LE(s.budget + s.extra, clockSpendLimit(ms)) << t << " after " << g;
            if (ms >= 2 * CLOCK_RESERVE) {
                ASSERT_LE(2 * (s.budget + s.extra), ms - CLOCK_RESERVE);
            }
            // the poll stops the move where budget and extension end, below any clock left
            ASSERT_GE(s.hardLimit, s.budget + s.extra);
            ASSERT_LE(s.hardLimit, s.budget + s.extra + FIRST_ITERATION_TIME);
            if (t > 0) {
                ASSERT_LT(s.hardLimit, ms) << t << " after " << g;
            }
        }
    }
}

// Reads every line of text through a memory stream: the text of each, with
// "!" and the refusal in front of a refused one.
static std::vector<std::string> readLines(const std::string& text) {
    std::vector<std::string> lines;
    FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    InputLine line;
    while (readInputLine(f, &line)) {
        std::string shown;
        if (line.refusal) shown.append(1, '!').append(std::to_string(line.refusal));
        lines.push_back(shown.append(line.text));
    }
    std::fclose(f);
    return lines;
}

TEST(Commands, ReadInputLineTakesWholeLinesAndRefusesBadOnesWhole) {
    const std::string longest(MAX_LINE_LENGTH, 'a');
    const std::string excerpt(LINE_EXCERPT_LENGTH, 'a');
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        // CR LF, a bare CR inside a line, an empty line, a last line without newline
        {"quit\r\ne2e4\na\rb\n\nlast\r", {"quit", "e2e4", "a\rb", "", "last"}},
        // a line of any length is one line, never two commands
        {std::string(16383, 'p') + "\nisready\n", {std::string(16383, 'p'), "isready"}},
        {std::string(2000, 'q') + "\r\nquit\n", {std::string(2000, 'q'), "quit"}},
        {longest + "\nquit\n", {longest, "quit"}},
        // too long: refused whole, and the next line is still a line of its own
        {longest + "b\nisready\n", {"!1" + excerpt, "isready"}},
        {longest + longest + "\nquit", {"!1" + excerpt, "quit"}},
        // a NUL byte: refused whole, and it does not swallow the next line
        {std::string("x\0", 2) + "\nisready\n", {"!2x", "isready"}},
        {std::string("\0\0\0", 3) + "\n", {"!2"}},
        {std::string("position startpos\0 moves e2e4", 30) + "\r\ngo\n", {"!2position startpos", "go"}},
    };
    for (const Case& c : cases) EXPECT_EQ(readLines(c.input), c.lines) << c.input.substr(0, 60);
}

TEST(Commands, ReadInputLineTakesEveryByteValue) {
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += char((i * 37 + 11) & 0xff);
    std::vector<std::string> lines = readLines(garbage);
    EXPECT_EQ(lines.size(), size_t(std::count(garbage.begin(), garbage.end(), '\n') + (garbage.back() != '\n')));
}

TEST(Commands, DeriveProgramDir) {
    struct Case { const char* argv0; const char* dir; };
    const Case cases[] = {
        {"C:\\engines\\zorvik.exe", "C:\\engines\\"},
        {"./zorvik", "./"},
        {"zorvik", ""},
        {"C:\\a/b/zorvik", "C:\\"},     // the last backslash decides
        {"/usr/local/bin/zorvik", "/usr/local/bin/"},
        {"/zorvik", "/"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(deriveProgramDir(c.argv0), c.dir) << c.argv0;
}

TEST(Commands, OverlongFoldersFallBackToTheWorkingDirectory) {
    std::string folder(1500, 'd');
    EXPECT_EQ(deriveProgramDir((folder + "/zorvik").c_str()), "");
    // a folder that just fits leaves room for the longest file name
    std::string fits(PATH_LIMIT - 18, 'e');
    fits += "/";
    EXPECT_EQ(deriveProgramDir((fits + "zorvik").c_str()), fits);
    // one more character and it no longer does
    EXPECT_EQ(deriveProgramDir(("e" + fits + "zorvik").c_str()), "");
    FilePaths files;
    buildFilePaths(&files, fits);
    EXPECT_EQ(files.pgn, fits + "zorvik_games.pgn");
    EXPECT_LT(files.pgn.size(), PATH_LIMIT);
    buildFilePaths(&files, std::string(2000, 'f'));
    EXPECT_EQ(files.pgn, "zorvik_games.pgn");
    EXPECT_EQ(files.learn, "zorvik.lrn");
    buildFilePaths(&files, "/tmp/x/");
    EXPECT_EQ(files.pgn, "/tmp/x/zorvik_games.pgn");
    EXPECT_EQ(files.book, "/tmp/x/zorvik.boo");
    EXPECT_EQ(files.learn, "/tmp/x/zorvik.lrn");
    EXPECT_EQ(files.log, "/tmp/x/zorvik.log");
}

// An engine of its own with a WinBoard session over it, for one test.
struct Session {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    WinboardSession wb{*engine};
    Session() { startGame(engine->game, START_FEN); }
    ~Session() { startGame(engine->game, START_FEN); }   // the next test finds the start position
};

// Runs command lines in-process and returns what they wrote to standard error.
static std::string runLines(WinboardSession& s, const std::vector<const char*>& lines) {
    testing::internal::CaptureStderr();
    for (const char* l : lines) runCommandLine(s, l);
    return testing::internal::GetCapturedStderr();
}

TEST(Commands, TimeCommandsSetTheBudgetAndANewGameResetsIt) {
    Session t;
    runLines(t.wb, {"st 5\n"});
    EXPECT_EQ(t.wb.timeSetting.budget, 4950);
    EXPECT_EQ(t.wb.timeSetting.extra, 0);
    EXPECT_EQ(t.wb.timeSetting.hardLimit, 4950);
    runLines(t.wb, {"st\n"});
    EXPECT_EQ(t.wb.timeSetting.budget, 7500);
    EXPECT_EQ(t.wb.timeSetting.extra, 0);
    runLines(t.wb, {"time 30000 extra words\n"});
    EXPECT_EQ(t.wb.timeSetting.budget, 7500);
    EXPECT_EQ(t.wb.timeSetting.extra, 22500);
    runLines(t.wb, {"time\n"});
    EXPECT_EQ(t.wb.timeSetting.extra, 0);
    runLines(t.wb, {"st 99999999\n"});
    EXPECT_EQ(t.wb.timeSetting.budget, 99999998950LL);
    runLines(t.wb, {"new\n"});
    EXPECT_EQ(t.wb.timeSetting.budget, 7500);
    EXPECT_EQ(t.wb.timeSetting.extra, 22500);
    // a fixed time per move outlives a set-up (interfaces send it before
    // setboard), not a new game; the clock rule replaces it
    runLines(t.wb, {"st 2\n", "setboard 4k3/8/8/8/8/8/8/4K3 w - -\n", "deb 1\n"});
    EXPECT_EQ(t.wb.timeSetting.hardLimit, 1950);
    runLines(t.wb, {"time 30000\n", "setboard 4k3/8/8/8/8/8/8/4K3 w - -\n"});
    EXPECT_EQ(t.wb.timeSetting.budget, 7500);
    runLines(t.wb, {"st 2\n", "new\n", "setboard 4k3/8/8/8/8/8/8/4K3 w - -\n"});
    EXPECT_EQ(t.wb.timeSetting.budget, 7500);
    EXPECT_EQ(t.wb.timeSetting.extra, 22500);
}

TEST(Commands, QuitEndsTheLoopAndNothingElseDoes) {
    Session t;
    EXPECT_EQ(runCommandLine(t.wb, "quit\n"), 0);
    EXPECT_EQ(runCommandLine(t.wb, "  quit   now\n"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runCommandLine(t.wb, "quitx\n"), 1);
    EXPECT_EQ(runCommandLine(t.wb, "\n"), 1);
    EXPECT_EQ(runCommandLine(t.wb, ""), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#error: quitx\n");
}

TEST(Commands, DebAndSetboardSetUpOrReport) {
    Session t;
    EXPECT_EQ(runLines(t.wb, {"deb 1\n"}), "");
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(runLines(t.wb, {"deb 3\n"}), "");
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_STREQ(t.engine->game.startFen, "2r2b1r/p1qk1ppp/2p1pn2/1B6/Pp6/4PP2/1PQB1P1P/2R2RK1 w - - 0 16 ");
    EXPECT_EQ(runLines(t.wb, {"deb 0\n", "deb 5\n", "deb\n", "deb x\n", "deb 99999999999999999999\n"}),
              "#error\n#error\n#error\n#error\n#error\n");
    EXPECT_EQ(runLines(t.wb, {"setboard 4k3/8/8/8/8/8/8/4K3 b - -\n"}), "");
    EXPECT_STREQ(t.engine->game.startFen, "4k3/8/8/8/8/8/8/4K3 b - -");
    EXPECT_EQ(runLines(t.wb, {"setboard 8/8/8/8/8/8/8/8 w - -\n", "setboard\n", "setboard \n"}),
              "#error: setboard\n#error: setboard\n#error: setboard\n");
    EXPECT_STREQ(t.engine->game.startFen, "4k3/8/8/8/8/8/8/4K3 b - -");
}
