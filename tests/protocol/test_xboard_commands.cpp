// test_xboard_commands.cpp: the commands of WinBoard protocol version 2
// beyond play and time, through the engine binary: options, usermove, bk,
// draw offers, playother, pause and resume, nps, variant, name, and the
// version-1 set-up (edit, white, black).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_process.h"

namespace {

// The book of several tests: two first moves of White.
const char BOOK[] = "e2e4 e7e5\nd2d4 d7d5\n";

// A pawn each, kings apart: the engine's score is within a few points of a draw.
const char LEVEL_FEN[] = "4k3/4p3/8/8/8/8/4P3/4K3 w - -";
// White a queen up.
const char WON_FEN[] = "4k3/8/8/8/8/8/8/3QK3 w - -";

struct ReplyCase {
    const char* input;
    const char* out;   // afterFeatures, thinking lines dropped
    const char* err;
};

void expectReplies(const ReplyCase* cases, size_t n) {
    for (size_t i = 0; i < n; i++) {
        EngineFolder f;
        EngineRun run = runEngineProcess(f, cases[i].input);
        EXPECT_EQ(run.status, 0) << cases[i].input;
        EXPECT_EQ(afterFeatures(run.out), cases[i].out) << cases[i].input;
        EXPECT_EQ(run.err, cases[i].err) << cases[i].input;
    }
}

// The lines of the output that are moves.
int moveLines(const std::string& out) {
    int n = 0;
    for (const std::string& l : linesOf(afterFeatures(out))) n += l.rfind("move ", 0) == 0;
    return n;
}

// Depth, score, time (hundredths) and nodes of each thinking line.
struct Thinking { long depth, score, time, nodes; };
std::vector<Thinking> thinkingLines(const std::string& out) {
    std::vector<Thinking> lines;
    static const std::regex line("^ *([0-9]+) +(-?[0-9]+) +([0-9]+) +([0-9]+) .*$");
    for (const std::string& l : linesOf(out)) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            lines.push_back({std::stol(m[1]), std::stol(m[2]), std::stol(m[3]), std::stol(m[4])});
    }
    return lines;
}

}  // namespace

TEST(XboardCommands, OptionsAreAnsweredOrRefused) {
    const ReplyCase cases[] = {
        {"option Hash=64\noption Hash=1\noption OwnBook=0\noption OwnBook=1\noption Learning=1\n", "", ""},
        {"option Hash=0\n", "Error (Hash must be a number from 1 to 4096): option Hash=0\n", "#error: option\n"},
        {"option Hash=4097\n", "Error (Hash must be a number from 1 to 4096): option Hash=4097\n", "#error: option\n"},
        {"option Hash=12x\n", "Error (Hash must be a number from 1 to 4096): option Hash=12x\n", "#error: option\n"},
        {"option Hash\n", "Error (Hash must be a number from 1 to 4096): option Hash\n", "#error: option\n"},
        {"option OwnBook=true\n", "Error (OwnBook must be 0 or 1): option OwnBook=true\n", "#error: option\n"},
        {"option Learning=\n", "Error (Learning must be 0 or 1): option Learning=\n", "#error: option\n"},
        {"option Contempt=5\n", "Error (unknown option): option Contempt=5\n", "#error: option\n"},
        {"option Threads=2\noption Threads=1\ncores 3\ncores 1\nmemory 16\n", "", ""},
        {"option Threads=0\n", "Error (Threads must be a number from 1 to 256): option Threads=0\n", "#error: option\n"},
        {"option Threads=257\n", "Error (Threads must be a number from 1 to 256): option Threads=257\n",
         "#error: option\n"},
        {"cores 0\n", "Error (cores must be a number from 1 to 256): cores 0\n", ""},
        {"cores x\n", "Error (cores must be a number from 1 to 256): cores x\n", ""},
        {"memory 0\n", "Error (memory must be a number from 1 to 4096): memory 0\n", ""},
        {"memory 99999999999\n", "Error (memory must be a number from 1 to 4096): memory 99999999999\n", ""},
        // a button has no value
        {"option Clear Learning=1\n", "Error (unknown option): option Clear Learning=1\n", "#error: option\n"},
        {"option Clear Learning\n", "# learned positions cleared; the book comes back at the next new game\n", ""},
        {"option Skill Level=0\noption Skill Level=20\noption UCI_LimitStrength=1\noption UCI_Elo=1000\n"
         "option UCI_Elo=2000\noption UCI_LimitStrength=0\n", "", ""},
        {"option Skill Level=21\n", "Error (Skill Level must be a number from 0 to 20): option Skill Level=21\n",
         "#error: option\n"},
        {"option Skill Level=-1\n", "Error (Skill Level must be a number from 0 to 20): option Skill Level=-1\n",
         "#error: option\n"},
        {"option UCI_Elo=999\n", "Error (UCI_Elo must be a number from 1000 to 2000): option UCI_Elo=999\n",
         "#error: option\n"},
        {"option UCI_Elo=1500x\n", "Error (UCI_Elo must be a number from 1000 to 2000): option UCI_Elo=1500x\n",
         "#error: option\n"},
        {"option UCI_LimitStrength=true\n", "Error (UCI_LimitStrength must be 0 or 1): option UCI_LimitStrength=true\n",
         "#error: option\n"},
        {"option MultiPV=256\noption MultiPV=1\noption Move Overhead=0\noption Move Overhead=5000\nhard\neasy\n", "", ""},
        {"option MultiPV=0\n", "Error (MultiPV must be a number from 1 to 256): option MultiPV=0\n", "#error: option\n"},
        {"option MultiPV=3x\n", "Error (MultiPV must be a number from 1 to 256): option MultiPV=3x\n", "#error: option\n"},
        {"option Move Overhead=5001\n",
         "Error (Move Overhead must be a number from 0 to 5000): option Move Overhead=5001\n", "#error: option\n"},
        {"option Move Overhead=-1\n",
         "Error (Move Overhead must be a number from 0 to 5000): option Move Overhead=-1\n", "#error: option\n"},
        {"option Clear Hash\n", "# hash cleared\n", ""},
        {"option Search=modern\noption Clear Hash\noption Search=classic\n", "# hash cleared\n", ""},
        {"option Search=fast\n", "Error (Search must be classic or modern): option Search=fast\n", "#error: option\n"},
        {"option Search\n", "Error (Search must be classic or modern): option Search\n", "#error: option\n"},
        {"option Clear Hash=1\n", "Error (unknown option): option Clear Hash=1\n", "#error: option\n"},
    };
    expectReplies(cases, sizeof cases / sizeof cases[0]);
}

TEST(XboardCommands, LearningOffLeavesTheLearnFileAlone) {
    EngineFolder f;
    runEngineProcess(f, "option Learning=0\nforce\ne2e4\nquit\n");
    EXPECT_FALSE(f.exists("zorvik.lrn"));
    runEngineProcess(f, "option Learning=0\noption Learning=1\nquit\n");
    EXPECT_TRUE(f.exists("zorvik.lrn"));
}

// The records of a learn file, sorted: a save writes the whole table again
// and may order a bucket's records otherwise, so only the set tells.
std::vector<std::string> learnRecords(const std::string& file) {
    std::vector<std::string> records;
    for (size_t at = 0; at + 48 <= file.size();) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(file.data() + at + 16);
        size_t size = size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
        if (size <= 48 || at + size > file.size()) break;
        // the link and reserved fields hold no meaning in the file
        records.push_back(file.substr(at, 24) + file.substr(at + 32, size - 32));
        at += size;
    }
    std::sort(records.begin(), records.end());
    return records;
}

TEST(XboardCommands, AWeakenedGameTeachesTheLearnFileNothing) {
    EngineFolder f;
    talkToEngine(f, {{"xboard\nprotover 2\nnew\nsd 3\ne2e4\n", "move "}, {"quit\n", ""}});
    const std::vector<std::string> before = learnRecords(f.read("zorvik.lrn"));
    ASSERT_FALSE(before.empty());
    // a game at a level, in each protocol, and a lost position searched
    talkToEngine(f, {{"xboard\nprotover 2\noption Skill Level=4\nnew\nd2d4\n", "move "},
                     {"g1f3\n", "move ", 2},
                     {"setboard 3qk3/8/8/8/8/8/8/4K3 w - -\ngo\n", "move ", 3},
                     {"quit\n", ""}});
    EXPECT_EQ(learnRecords(f.read("zorvik.lrn")), before);
    talkToEngine(f, {{"uci\nsetoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 1200\n"
                      "position startpos moves c2c4\ngo wtime 5000 btime 5000\n",
                      "bestmove "},
                     {"quit\n", ""}});
    EXPECT_EQ(learnRecords(f.read("zorvik.lrn")), before);
    // the same game at full strength learns its searched roots
    talkToEngine(f, {{"xboard\nprotover 2\nnew\nsd 3\nd2d4\n", "move "}, {"quit\n", ""}});
    EXPECT_NE(learnRecords(f.read("zorvik.lrn")), before);
}

TEST(XboardCommands, OwnBookOffPlaysNoBookMove) {
    // a one-move book: with the book on, most games would open a2a3
    EngineFolder f;
    f.write("zorvik.boo", "a2a3\n");
    std::vector<Step> steps = {{"option OwnBook=0\noption Learning=0\n", ""}};
    for (int i = 0; i < 6; i++) steps.push_back({"new\nsd 2\ngo\n", "move ", i + 1});
    steps.push_back({"quit\n", ""});
    EngineRun run = talkToEngine(f, steps);
    EXPECT_EQ(moveLines(run.out), 6) << run.out;
    EXPECT_EQ(run.out.find("move a2a3"), std::string::npos) << run.out;
}

TEST(XboardCommands, BkListsBookAndLearnedMovesWithScoreCountAndChance) {
    EngineFolder f;
    f.write("zorvik.boo", BOOK);
    // the book is asked in 81 of 100 draws in the first full move, and a
    // move has its share of that; none while the engine plays without its book
    EngineRun run = runEngineProcess(f, "bk\nforce\ne2e4\nbk\ne7e5\nbk\noption OwnBook=0\nundo\nbk\nquit\n");
    EXPECT_EQ(afterFeatures(run.out),
              " d2d4 book count 0 chance 40.5%\n e2e4 book count 0 chance 40.5%\n\n"
              " e7e5 book count 0 chance 81.0%\n\n"
              " no book or learned moves\n\n"
              " e7e5 book count 0 chance 0.0%\n\n");
    // a searched position is learned: bk shows its score for the side that
    // moves into it, the score the game record shows in White's view
    EngineFolder g;
    g.write("zorvik.boo", "d2d4 d7d5\n");
    run = talkToEngine(g, {{"force\ne2e4\nsd 3\ngo\n", "move "}, {"undo\nundo\nbk\nquit\n", ""}});
    std::smatch m;
    std::string record = g.read("zorvik_games.pgn");
    ASSERT_TRUE(std::regex_match(record, m, std::regex(" 1\\. e2e4 [a-h][1-8][a-h][1-8]\\{(-?[0-9]+)\\} \n"))) << record;
    std::string after = afterFeatures(run.out);
    EXPECT_EQ(after.substr(after.find(" d2d4")), " d2d4 book count 0 chance 81.0%\n e2e4 learned score " +
                                                     std::string(m[1]) + " depth 3 count 0 chance 0.0%\n\n");
}

// after a refused setboard the old position is gone for bk and hint too,
// until a position is set up again
TEST(XboardCommands, BkAndHintWithoutAPositionSaySo) {
    EngineFolder f;
    f.write("zorvik.boo", BOOK);
    EngineRun run = runEngineProcess(f, "force\ne2e4\nsetboard 8/8/8/8/8/8/8/8 w - -\nbk\nhint\n"
                                        "new\nhint\nbk\nquit\n");
    // with a position again, both answer from it
    EXPECT_EQ(afterFeatures(run.out),
              "tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - -\n no position set up\n\n"
              "Error (no position set up): hint\nHint: d2d4\n d2d4 book count 0 chance 40.5%\n"
              " e2e4 book count 0 chance 40.5%\n\n");
    EXPECT_EQ(run.err, "#error: setboard\n#error: hint\n");
}

TEST(XboardCommands, ClearLearningEmptiesTheBookUntilTheNextGame) {
    EngineFolder f;
    f.write("zorvik.boo", BOOK);
    EngineRun run = runEngineProcess(f, "option Clear Learning\nbk\nnew\nbk\nquit\n");
    std::string after = afterFeatures(run.out);
    EXPECT_NE(after.find("# learned positions cleared; the book comes back at the next new game\n"
                         " no book or learned moves\n\n"),
              std::string::npos)
        << after;
    // "new" reads the book again (its loading notes), and bk finds it
    EXPECT_NE(after.find(" d2d4 book count 0 chance 40.5%\n e2e4 book count 0 chance 40.5%\n\n"), std::string::npos)
        << after;
}

TEST(XboardCommands, UsermoveCarriesTheMove) {
    const ReplyCase cases[] = {
        {"force\nusermove e2e4\nusermove e7e5\nusermove e1e2\nusermove e8e7\n", "", ""},
        {"force\nusermove e2e5\n", "Illegal move: e2e5\n", "#error: e2e5\n"},
        // whatever its shape, the word after usermove is a move, never a command
        {"force\nusermove go\nusermove quit\n", "Illegal move: go\nIllegal move: quit\n", "#error: go\n#error: quit\n"},
        {"usermove\n", "Error (no move given): usermove\n", "#error: usermove\n"},
        {"setboard 8/8/8/8/8/8/8/8 w - -\nusermove e2e4\n",
         "tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - -\nIllegal move (no position set up): e2e4\n",
         "#error: setboard\n#error: e2e4\n"},
        // Black's king could be taken: no game reaches the position
        {"setboard 4k3/4R3/8/8/8/8/8/4K3 w - -\nusermove e1d1\n",
         "tellusererror Illegal position: 4k3/4R3/8/8/8/8/8/4K3 w - -\nIllegal move (no position set up): e1d1\n",
         "#error: setboard\n#error: e1d1\n"},
    };
    expectReplies(cases, sizeof cases / sizeof cases[0]);
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "accepted usermove\nsd 2\nusermove e2e4\nquit\n");
    EXPECT_EQ(moveLines(run.out), 1) << run.out;   // the engine answers a usermove like a bare move
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(f.read("zorvik_games.pgn").rfind(" 1. e2e4 ", 0), 0u);
}

TEST(XboardCommands, VariantNameAndComputer) {
    const ReplyCase cases[] = {
        {"variant normal\nname Ann Other\ncomputer\nforce\ne2e4\n", "", ""},
        {"variant suicide\n", "Error (unsupported variant): suicide\n", "#error: variant\n"},
        // a Fischer random game waits for its start position
        {"variant fischerandom\ngo\ne2e4\n", "Error (no position set up): go\nIllegal move (no position set up): e2e4\n",
         "#error: go\n#error: e2e4\n"},
        {"variant\n", "Error (no variant given): variant\n", "#error: variant\n"},
        // what is not announced stays unknown
        {"setscore 50 4\n", "Error (unknown command): setscore\n", "#error: setscore\n"},
    };
    expectReplies(cases, sizeof cases / sizeof cases[0]);
}

TEST(XboardCommands, DrawOffersAreTakenNearADrawOnly) {
    struct Case { std::string first, then; bool offers; };
    const std::string level = std::string("setboard ") + LEVEL_FEN + "\nsd 5\ngo\n";
    const Case cases[] = {
        {"", "draw\n", false},   // no search yet: no score to judge by
        {level, "draw\n", true},
        {std::string("setboard ") + WON_FEN + "\nsd 5\ngo\n", "draw\n", false},
        // the opponent's move since the engine's still counts
        {level, "force\ne8d8\ndraw\n", true},
        // a new game forgets the score
        {level, "new\ndraw\n", false},
        {level, "undo\ndraw\n", false},
    };
    for (const Case& c : cases) {
        EngineFolder f;
        std::vector<Step> steps;
        if (!c.first.empty()) steps.push_back({c.first, "move "});
        steps.push_back({c.then + "quit\n", ""});
        EngineRun run = talkToEngine(f, steps);
        EXPECT_EQ(countOf(run.out, "offer draw\n"), c.offers ? 1 : 0) << c.first << c.then << run.out;
        EXPECT_EQ(run.err, "") << c.first << c.then;
    }
}

TEST(XboardCommands, PlayotherLeavesForceModeAndWaits) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "force\nplayother\nquit\n");
    EXPECT_EQ(afterFeatures(run.out), "");   // the opponent is on move: nothing to play
    run = runEngineProcess(f, "force\nplayother\nsd 2\nusermove e2e4\nquit\n");
    EXPECT_EQ(moveLines(run.out), 1) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(XboardCommands, PausedEngineNeitherThinksNorMovesUntilResumed) {
    EngineFolder f;
    LiveEngine e = startEngineProcess(f, uniqueInstanceName(), "out.txt");
    // paused before the search: a ping is still answered, the go waits
    sendToEngine(e, "xboard\nprotover 2\nsd 4\nforce\npause\nping 1\n");
    ASSERT_TRUE(waitForText(f, "out.txt", "pong 1\n", 20000));
    sendToEngine(e, "go\nping 2\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(f.read("out.txt").find("move "), std::string::npos);
    sendToEngine(e, "resume\n");
    ASSERT_TRUE(waitForText(f, "out.txt", "pong 2\n", 20000));
    std::string out = f.read("out.txt");
    EXPECT_LT(out.find("move "), out.find("pong 2\n"));
    // paused in the middle of a search: the move would be due after about
    // a second, and does not come while paused
    sendToEngine(e, "new\nst 1\npost\nforce\ngo\n");
    ASSERT_TRUE(waitForCount(f, "out.txt", "move ", 1, 20000));
    ASSERT_TRUE(waitForText(f, "out.txt", "\n 2 ", 20000));   // the search runs
    sendToEngine(e, "pause\n");
    int before = countOf(f.read("out.txt"), "move ");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(countOf(f.read("out.txt"), "move "), before);
    sendToEngine(e, "resume\n");
    EXPECT_TRUE(waitForCount(f, "out.txt", "move ", 2, 20000));
    EXPECT_EQ(finishEngineProcess(e), 0);
}

// "level 40 0 0" and never "time" (an interface with a clock that only
// counts): no clock, so the move gets the budget it would have without a
// level, never the zero a clock of nothing would leave (depth 2, some 50
// nodes). Time in nodes, 2000 a second: the default 7.5 s are 15000 nodes
// (with the extension up to 60000), "st 1" 2000. Two lines (MultiPV) are
// shown after every iteration, so the last one tells how far it went.
TEST(XboardCommands, ALevelWithoutBaseOrIncrementIsNoClock) {
    const std::string fen = "setboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -\n";
    struct Case { std::string input; long minNodes, maxNodes, depth; };
    const Case cases[] = {
        {"level 40 0 0\n" + fen, 5000, 60000 + 60000 / 8, 0},
        {"level 40 5 0\nlevel 40 0 0\n" + fen, 5000, 60000 + 60000 / 8, 0},
        {"st 1\nlevel 40 0 0\n" + fen, 100, 2000 + 2000 / 8, 0},
        {"level 40 0 0\nsd 3\n" + fen, 0, 60000, 3},
    };
    for (const Case& c : cases) {
        EngineFolder f;
        EngineRun run = talkToEngine(f, {{"nps 2000\npost\noption MultiPV=2\n" + c.input + "go\n", "move "},
                                         {"quit\n", ""}});
        EXPECT_EQ(moveLines(run.out), 1) << run.out;
        std::vector<Thinking> lines = thinkingLines(run.out);
        ASSERT_FALSE(lines.empty()) << c.input << run.out;
        EXPECT_GE(lines.back().nodes, c.minNodes) << c.input << run.out;
        EXPECT_LE(lines.back().nodes, c.maxNodes) << c.input << run.out;
        if (c.depth) EXPECT_EQ(lines.back().depth, c.depth) << c.input << run.out;
    }
}

TEST(XboardCommands, NpsCountsTimeInNodes) {
    // 2000 nodes a second for at most 30 s: some 60000 nodes, in a moment
    // on any machine, and the same search every time
    const std::string input = "nps 2000\nst 30\npost\nsetboard r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -\n"
                              "go\nquit\n";
    EngineFolder f;
    auto start = std::chrono::steady_clock::now();
    EngineRun first = runEngineProcess(f, input);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(moveLines(first.out), 1) << first.out;
    std::vector<Thinking> lines = thinkingLines(first.out);
    ASSERT_FALSE(lines.empty()) << first.out;
    for (const Thinking& t : lines) {
        EXPECT_LE(t.nodes, 60000 + 60000 / 8);
        EXPECT_LE(t.time * 2000 / 100, t.nodes);   // the time shown is the nodes' time
    }
    EngineFolder other;   // without the first run's learn file, which could steer the search
    EngineRun second = runEngineProcess(other, input);
    EXPECT_EQ(afterFeatures(second.out), afterFeatures(first.out));
    EXPECT_EQ(thinkingLines(second.out).size(), lines.size());
    EXPECT_EQ(thinkingLines(second.out).back().nodes, lines.back().nodes);
    // "new" brings the wall clock back: a second of it, at least half of
    // which the engine spends, where 2000 nodes would take a moment
    start = std::chrono::steady_clock::now();
    EngineRun wall = talkToEngine(f, {{"nps 2000\nnew\nst 1\ngo\n", "move "}, {"quit\n", ""}});
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, 0.4);
    EXPECT_EQ(moveLines(wall.out), 1);
}

TEST(XboardCommands, EditSetsUpTheBoardPieceByPiece) {
    const ReplyCase cases[] = {
        // the side to move stays: xboard's way to set up a position with Black on move
        {"new\nforce\na2a3\nedit\n#\nKe1\nc\nKe8\n.\ne1d1\ne8d8\n", "Illegal move: e1d1\n", "#error: e1d1\n"},
        // a king and rook at home may castle
        {"force\nedit\n#\nKe1\nRh1\nc\nKe8\n.\ne1g1\n", "", ""},
        {"force\nedit\n#\nKe1\nRh2\nc\nKe8\n.\ne1g1\n", "Illegal move: e1g1\n", "#error: e1g1\n"},
        // "c" switches the colour back, "x" empties a square
        {"force\nedit\n#\nKe1\nc\nKe8\nc\nQd1\n.\nd1d8\n", "", ""},
        {"force\nedit\nxe2\n.\ne1e2\n", "", ""},
        {"force\nedit\n.\ne1e2\n", "Illegal move: e1e2\n", "#error: e1e2\n"},
        {"edit\nZz9\nPz9\nK\n.\n", "Error (unknown edit command): Zz9\nError (unknown edit command): Pz9\n"
                                   "Error (unknown edit command): K\n", "#error: Zz9\n#error: Pz9\n#error: K\n"},
        // a board without a black king is refused like a setboard, and one
        // whose side not to move is in check
        {"force\nedit\n#\nKe1\n.\ne1d1\n",
         "tellusererror Illegal position: 8/8/8/8/8/8/8/4K3 w - -\nIllegal move (no position set up): e1d1\n",
         "#error: setboard\n#error: e1d1\n"},
        {"force\nedit\n#\nKe1\nRe2\nc\nKe8\n.\ne1d1\n",
         "tellusererror Illegal position: 4k3/8/8/8/8/8/4R3/4K3 w - -\nIllegal move (no position set up): e1d1\n",
         "#error: setboard\n#error: e1d1\n"},
    };
    expectReplies(cases, sizeof cases / sizeof cases[0]);
    // the start position edited as it is is the start position: its game is recorded
    EngineFolder f;
    runEngineProcess(f, "edit\n.\nforce\ne2e4\nquit\n");
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 \n");
}

TEST(XboardCommands, WhiteAndBlackSetTheSideOnMove) {
    const ReplyCase cases[] = {
        {"force\nblack\nforce\ne2e4\ne7e5\n", "Illegal move: e2e4\n", "#error: e2e4\n"},
        {"force\nwhite\nforce\ne2e4\n", "", ""},
        // the castling rights stay
        {"force\nblack\nforce\ne7e5\ng1f3\nb8c6\ng2g3\ng8f6\nf1g2\nf8e7\ne1g1\n", "", ""},
        // White in check, Black on move: refused like any illegal position
        {"setboard 4k3/8/8/8/8/8/4r3/4K3 w - -\nforce\nblack\nforce\ne8d8\n",
         "tellusererror Illegal position: 4k3/8/8/8/8/8/4r3/4K3 b - -\nIllegal move (no position set up): e8d8\n",
         "#error: setboard\n#error: e8d8\n"},
    };
    expectReplies(cases, sizeof cases / sizeof cases[0]);
    // the engine plays the other side: Black's move gets its reply
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "force\nblack\nsd 2\ne7e5\nquit\n");
    EXPECT_EQ(moveLines(run.out), 1) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(XboardCommands, EditDuringAnAnalysisEndsWithItsDot) {
    // the analysis stops at "edit"; the "." that ends the edit must not be
    // taken for the analysis's status request
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"post\nanalyze\n", "\n 2 "},
                                     {"edit\n#\nKe1\nQd1\nc\nKe8\n.\nexit\nforce\nd1d8\nquit\n", ""}});
    std::string after = afterFeatures(run.out);
    EXPECT_EQ(after.find("stat01"), std::string::npos) << after;
    EXPECT_EQ(after.find("Error"), std::string::npos) << after;
    EXPECT_EQ(after.find("Illegal"), std::string::npos) << after;
    EXPECT_EQ(run.err, "");
}
