// test_protocol.cpp: the engine binary driven through its standard streams,
// as an interface drives it: replies, errors and the files it leaves.
#include <gtest/gtest.h>

#include <csignal>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "board/fen.h"
#include "board/history.h"
#include "board/movetext.h"
#include "board/position.h"
#include "engine/game.h"
#include "protocol/input.h"
#include "support/engine_process.h"

namespace {

// 1 when text names a legal move after the given moves from the start.
bool legalAfter(const std::vector<const char*>& moves, const std::string& text) {
    GameRecord game;
    startGame(game, START_FEN);
    Move m;
    for (const char* t : moves) {
        if (!textToMove(pos, moveStack, t, &m)) return false;
        gamePlayMove(game, m);
    }
    bool ok = textToMove(pos, moveStack, text.c_str(), &m) != 0;
    startGame(game, START_FEN);
    return ok;
}

}  // namespace

TEST(Protocol, GreetsAndEndOfInputActsAsQuit) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(BANNER, 0), 0u) << run.out;
    // the notes of the learn file and book come between banner and features
    std::string notes = run.out.substr(std::strlen(BANNER));
    EXPECT_EQ(notes.rfind("# load learn file--> " + f.enginePath("zorvik.lrn") + " - ", 0), 0u) << notes;
    EXPECT_NE(notes.find("# load open book file--->  " + f.enginePath("zorvik.boo")), std::string::npos) << notes;
    EXPECT_EQ(afterFeatures(run.out), "");
    EXPECT_EQ(run.err, "");
    // quitting right after start-up records an empty game and saves the table
    EXPECT_EQ(f.read("zorvik_games.pgn"), "\n");
    EXPECT_TRUE(f.exists("zorvik.lrn"));
    // a program folder that can be written keeps every file: no data folder is made
    EXPECT_FALSE(f.exists("data"));
    EXPECT_FALSE(f.exists("home"));
    // "quit" ends like the end of input, and the lines after it are never read
    run = runEngineProcess(f, "quit\nfoo\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(f.read("zorvik_games.pgn"), "\n\n");
}

TEST(Protocol, ProtoverGetsNoSecondDoneAndScore) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "protover 2\nscore\nquit\n");
    // the start-up features were the answer: a second done=1 would make
    // some interfaces start a new game
    std::string after = afterFeatures(run.out);
    EXPECT_TRUE(std::regex_match(after, std::regex("# -?[0-9]+\n"))) << after;
    EXPECT_EQ(countOf(run.out, "feature done=1\n"), 1);
    EXPECT_EQ(run.err, "");
}

TEST(Protocol, ForceThenMovesThenGo) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "st 1\nforce\ne2e4\ne7e5\ngo\nquit\n");
    std::string after = afterFeatures(run.out);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(after, m, std::regex("move ([a-h][1-8][a-h][1-8])\n"))) << after;
    std::string reply = m[1];
    EXPECT_TRUE(legalAfter({"e2e4", "e7e5"}, reply)) << reply;
    EXPECT_EQ(run.err, "");
    // the engine's move may carry the score it learned for its position
    EXPECT_TRUE(std::regex_match(f.read("zorvik_games.pgn"),
                                 std::regex(" 1\\. e2e4 e7e5  2\\. " + reply + "(\\{-?[0-9]+\\})? \n")))
        << f.read("zorvik_games.pgn");
}

TEST(Protocol, NewLeavesForceModeAndTheEngineAnswers) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "force\ne2e4\nquit\n");
    EXPECT_EQ(afterFeatures(run.out), "");
    // xboard sends force at a game's end; New Game must bring the engine back
    for (const char* input : {"st 1\ne2e4\nquit\n", "force\nnew\nst 1\ne2e4\nquit\n"}) {
        run = runEngineProcess(f, input);
        std::vector<std::string> lines = linesOf(afterFeatures(run.out));
        ASSERT_EQ(lines.size(), 1u) << run.out;
        EXPECT_TRUE(legalAfter({"e2e4"}, lines[0].substr(5))) << lines[0];
        EXPECT_EQ(lines[0].rfind("move ", 0), 0u);
    }
}

TEST(Protocol, TheEngineAnswersWithoutForce) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "st 1\ne2e4\nquit\n");
    std::vector<std::string> lines = linesOf(afterFeatures(run.out));
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_TRUE(legalAfter({"e2e4"}, lines[0].substr(5))) << lines[0];
    EXPECT_EQ(lines[0].rfind("move ", 0), 0u);
}

TEST(Protocol, UndoAndRedo) {
    struct Case { const char* input; const char* record; const char* err; };
    const Case cases[] = {
        // moves taken back stay in the record, and redo replays them
        {"force\ne2e4\ne7e5\nundo\nundo\nquit\n", " 1. e2e4 e7e5 \n", ""},
        {"force\ne2e4\ne7e5\nundo\nundo\nredo\ne7e5\nquit\n", " 1. e2e4 e7e5 \n", ""},
        {"force\ne2e4\ne7e5\nundo\nundo\nredo\nredo\nredo\ng1f3\nquit\n", " 1. e2e4 e7e5  2. g1f3 \n", ""},
        // a new move ends the replay
        {"force\ne2e4\ne7e5\nundo\nundo\nd2d4\nredo\ne7e5\nquit\n", " 1. d2d4 e7e5 \n", ""},
        // nothing to take back or replay: silently nothing
        {"undo\nredo\nforce\ne2e4\nundo\nundo\nquit\n", " 1. e2e4 \n", ""},
        // the position after undo is the one before the move
        {"force\ne2e4\nundo\ne7e5\nquit\n", " 1. e2e4 \n", "#error: e7e5\n"},
    };
    for (const Case& c : cases) {
        EngineFolder f;
        EngineRun run = runEngineProcess(f, c.input);
        // a refused move is answered on standard output too, as the protocol has it
        std::string err = c.err, told = err.empty() ? "" : "Illegal move: " + err.substr(8);
        EXPECT_EQ(afterFeatures(run.out), told) << c.input;
        EXPECT_EQ(run.err, c.err) << c.input;
        EXPECT_EQ(f.read("zorvik_games.pgn"), c.record) << c.input;
    }
}

TEST(Protocol, UndoTwiceAfterAReplyTakesBackBothMoves) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"st 1\ne2e4\n", "move "}, {"undo\nundo\nforce\nd2d4\nquit\n", ""}});
    std::vector<std::string> lines = linesOf(afterFeatures(run.out));
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. d2d4 \n");
}

TEST(Protocol, DebAndSetboard) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f,
                                     "deb 1\ndeb 2\ndeb 3\ndeb 4\ndeb 5\ndeb\ndeb x\n"
                                     "setboard 4k3/8/8/8/8/8/8/4K3 w - -\n"
                                     "setboard 8/8/8/8/8/8/8/8 w - -\nsetboard\n"
                                     "force\ne1e2\nquit\n");
    // a refused set-up is told to the user with the text refused, and no move
    // is played in the old position until a position is set up again
    EXPECT_EQ(afterFeatures(run.out), "tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - -\n"
                                      "tellusererror Illegal position: \n"
                                      "Illegal move (no position set up): e1e2\n");
    EXPECT_EQ(run.err, "#error\n#error\n#error\n#error: setboard\n#error: setboard\n#error: e1e2\n");
    EXPECT_FALSE(f.exists("zorvik_games.pgn"));   // a set-up game is never recorded
    // a failed setboard leaves the game as it was, but refuses moves and go
    // until "new" or a sound setboard
    run = runEngineProcess(f, "force\ne2e4\nsetboard 8/8/8/8/8/8/8/8 w - -\ne7e5\ngo\nnew\nforce\nd2d4\nquit\n");
    EXPECT_EQ(afterFeatures(run.out), "tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - -\n"
                                      "Illegal move (no position set up): e7e5\nError (no position set up): go\n");
    EXPECT_EQ(run.err, "#error: setboard\n#error: e7e5\n#error: go\n");
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. d2d4 \n");
    run = runEngineProcess(f, "setboard 8/8/8/8/8/8/8/8 w - -\nsetboard 4k3/8/8/8/8/8/8/4K3 w - -\nforce\ne1e2\nquit\n");
    EXPECT_EQ(afterFeatures(run.out), "tellusererror Illegal position: 8/8/8/8/8/8/8/8 w - -\n");
    EXPECT_EQ(run.err, "#error: setboard\n");
}

// Pawns on the first or last rank, a castling field of more than four
// rights, or one right named twice, and a king of the side not to move in
// check are no position on any path: setboard, edit, UCI position fen,
// perft and the epd tool all refuse them.
TEST(Protocol, ImpossiblePositionsAreRefusedOnEveryPath) {
    const char* fens[] = {"PPPPPPPP/8/8/4k3/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/3pK3 b - -",
                          "r3k2r/8/8/8/8/8/8/R3K2R w KQkqKQkq -", "r3k2r/8/8/8/8/8/8/R3K2R w KK -",
                          "4k3/4R3/8/8/8/8/8/4K3 w - -"};
    EngineFolder f;
    for (const char* fen : fens) {
        EngineRun wb = runEngineProcess(f, std::string("force\nsetboard ") + fen + "\ngo\nquit\n");
        EXPECT_EQ(afterFeatures(wb.out),
                  "tellusererror Illegal position: " + std::string(fen) + "\nError (no position set up): go\n");
        EngineRun uci = runEngineProcess(f, std::string("uci\nposition fen ") + fen + "\ngo depth 1\nquit\n");
        EXPECT_NE(uci.out.find(std::string("info string invalid FEN: ") + fen + "\n"), std::string::npos) << uci.out;
        std::string perft = std::string(ZORVIK_BINARY) + " perft 1 " + fen + " >/dev/null 2>&1";
        int status = std::system(perft.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << fen;
        f.write("one.epd", std::string(fen) + " bm e1e2;\n");
        std::string epd = std::string(ZORVIK_BINARY) + " epd " + f.path("one.epd") + " --depth 1 2>" + f.path("err");
        std::system(epd.c_str());
        EXPECT_EQ(f.read("err").rfind("epd: line 1 skipped: no position\n", 0), 0u) << f.read("err");
    }
    // edit puts a pawn where none can stand: "." refuses the board
    EngineRun edit = runEngineProcess(f, "force\nedit\n#\nKe1\nPa1\nc\nKe8\n.\ne1d1\nquit\n");
    EXPECT_EQ(afterFeatures(edit.out),
              "tellusererror Illegal position: 4k3/8/8/8/8/8/8/P3K3 w - -\nIllegal move (no position set up): e1d1\n");
}

TEST(Protocol, OnlyGamesFromTheExactStartTextAreRecorded) {
    EngineFolder f;
    runEngineProcess(f, std::string("setboard ") + START_FEN + " 0 1\nforce\ne2e4\nquit\n");
    EXPECT_FALSE(f.exists("zorvik_games.pgn"));
    runEngineProcess(f, std::string("setboard ") + START_FEN + "\r\nforce\ne2e4\nquit\n");
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 \n");
    // two games in one run: only the one in progress at the end
    runEngineProcess(f, "force\ng1f3\nnew\nforce\nd2d4\nd7d5\nc2c4\ne7e6\nb1c3\nquit\n");
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 \n 1. d2d4 d7d5  2. c2c4 e7e6  3. b1c3 \n");
}

TEST(Protocol, UnknownWordsAndGarbageGetErrorLines) {
    EngineFolder f;
    std::string input =
        "xboard\nmemory 64\nlevel 40 5 0\notim 100\npost\nlevel x\ncores 2\nquit\t\nE2E4\ne2e5\n"
        "\x01\xff\xfe junk\n   \n\n\t\n";
    input += std::string("ab\0cd\n", 6);
    input += "force\r\ne2e4\r\nquit\r\nd2d4\n";
    EngineRun run = runEngineProcess(f, input);
    EXPECT_EQ(run.status, 0);
    // an unknown word and a move refused get the protocol's replies; a line
    // with a NUL byte is refused whole
    EXPECT_EQ(afterFeatures(run.out),
              "Error (unknown command): quit\t\nError (unknown command): E2E4\nIllegal move: e2e5\n"
              "Error (unknown command): \x01\xff\xfe\nError (unknown command): \t\nError (NUL byte in line): ab\n");
    EXPECT_EQ(run.err,
              "#error: level\n"
              "#error: quit\t\n#error: E2E4\n#error: e2e5\n#error: \x01\xff\xfe\n#error: \t\n"
              "#error: NUL byte in line\n");
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 \n");
}

TEST(Protocol, LongLinesAndHugeNumbers) {
    EngineFolder f;
    std::string input = std::string(2000, 'a') + "\n";
    input += "st 99999999\ntime 99999999999\ntime -5\nst -1\ndeb 99999999999999999999\n";
    input += "setboard " + std::string(3000, 'p') + "\n";
    input += std::string(MAX_LINE_LENGTH + 1, 'e') + "\n";
    input += "new\nforce\ne2e4\nquit\n";
    EngineRun run = runEngineProcess(f, input);
    EXPECT_EQ(run.status, 0);
    // a long line is one line, never pieces read as commands of their own;
    // one too long is refused whole
    EXPECT_EQ(run.err, "#error: " + std::string(2000, 'a') + "\n#error\n#error: setboard\n#error: line too long\n");
    EXPECT_EQ(afterFeatures(run.out), "Error (unknown command): " + std::string(2000, 'a') +
                                          "\ntellusererror Illegal position: " + std::string(3000, 'p') + "\nError (line too long): " +
                                          std::string(LINE_EXCERPT_LENGTH, 'e') + "\n");
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 \n");
}

TEST(Protocol, TheGameHoldsFourHundredMoves) {
    EngineFolder f;
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string input = "st 1\nforce\n";
    for (int i = 0; i < MAX_GAME_MOVES - 1; ++i) input += std::string(cycle[i % 4]) + "\n";
    input += "go\ne2e4\ngo\nquit\n";
    EngineRun run = runEngineProcess(f, input);
    int moveLines = 0, notes = 0;
    for (const std::string& l : linesOf(afterFeatures(run.out))) {
        if (l.rfind("move ", 0) == 0) moveLines++;
        else if (l == "# ---> repetition found    ") notes++;
        else if (l == "Illegal move (the game is full): e2e4") moveLines += 10;
        else ADD_FAILURE() << l;
    }
    EXPECT_EQ(moveLines, 11);   // the 400th move, by the engine, and the refusal of the 401st
    EXPECT_GT(notes, 300);     // the knights repeat the position over and over
    EXPECT_EQ(run.err, "#error: e2e4\n#error: go\n");
    std::string record = f.read("zorvik_games.pgn");
    EXPECT_NE(record.find(" 200. "), std::string::npos);
    EXPECT_EQ(record.find(" 201. "), std::string::npos);
    EXPECT_EQ(record.substr(0, 30), " 1. g1f3 g8f6  2. f3g1 f6g8  3");
}

TEST(Protocol, GoWithoutALegalMove) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "setboard 7k/5Q2/6K1/8/8/8/8/8 b - -\ngo\nquit\n");
    EXPECT_EQ(afterFeatures(run.out), "");
    EXPECT_EQ(run.err, "#error: go\n");
}

TEST(Protocol, AMatingMoveIsAPlainMoveAndTheMateIsClaimed) {
    struct Case { const char* fen; const char* expected; };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "move a1a8\n1-0 {White mates}\n# computer mated\n"},
        {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "move a8a1\n0-1 {Black mates}\n# computer mated\n"},
    };
    for (const Case& c : cases) {
        EngineFolder f;
        EngineRun run = talkToEngine(f, {{std::string("st 1\nsetboard ") + c.fen + "\ngo\n", "mates}"}, {"quit\n", ""}});
        std::string after = afterFeatures(run.out);
        size_t at = after.find("move ");
        ASSERT_NE(at, std::string::npos) << after;
        EXPECT_EQ(after.substr(at), c.expected);
    }
}

TEST(Protocol, OnlyTheFirstOfTwoCopiesSavesTheLearnFile) {
    EngineFolder f;
    std::string name = uniqueInstanceName();
    LiveEngine first = startEngineProcess(f, name, "first.txt");
    sendToEngine(first, "xboard\nprotover 2\n");   // the engine greets once the interface speaks
    ASSERT_TRUE(waitForText(f, "first.txt", "feature done=1\n", 20000));
    EngineRun second = runEngineProcess(f, "force\ne2e4\nquit\n", name);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out.rfind(BANNER, 0), 0u);   // its greeting and play are the same
    EXPECT_EQ(f.read("zorvik.log"), "error write learn---> 2 prog. run \n");
    EXPECT_FALSE(f.exists("zorvik.lrn"));
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 \n");   // the record is kept all the same
    EXPECT_EQ(finishEngineProcess(first), 0);
    EXPECT_TRUE(f.exists("zorvik.lrn"));
    EXPECT_EQ(f.read("zorvik.log"), "error write learn---> 2 prog. run \n");
    // once the first copy has ended, a new one is the first again
    runEngineProcess(f, "quit\n", name);
    EXPECT_EQ(f.read("zorvik.log"), "error write learn---> 2 prog. run \n");
}

TEST(Protocol, AKilledFirstCopyLeavesNoMarkBehind) {
    // the name of the first copy goes with its process, however it ends
    EngineFolder f;
    std::string name = uniqueInstanceName();
    LiveEngine first = startEngineProcess(f, name, "first.txt");
    sendToEngine(first, "xboard\nprotover 2\n");   // the engine greets once the interface speaks
    ASSERT_TRUE(waitForText(f, "first.txt", "feature done=1\n", 20000));
    runEngineProcess(f, "quit\n", name);
    EXPECT_EQ(f.read("zorvik.log"), "error write learn---> 2 prog. run \n");
    killEngineProcess(first);
    EXPECT_FALSE(f.exists("zorvik.lrn"));   // a killed engine saves nothing
    EngineRun next = runEngineProcess(f, "quit\n", name);
    EXPECT_EQ(next.status, 0);
    EXPECT_TRUE(f.exists("zorvik.lrn"));
    EXPECT_EQ(f.read("zorvik.log"), "error write learn---> 2 prog. run \n");
}

TEST(Protocol, AnInterruptFromTheInterfaceDoesNotEndTheGame) {
    // xboard sends SIGINT to engines that did not turn it off
    EngineFolder f;
    LiveEngine engine = startEngineProcess(f, uniqueInstanceName(), "out.txt");
    sendToEngine(engine, "xboard\nprotover 2\n");   // the engine greets once the interface speaks
    ASSERT_TRUE(waitForText(f, "out.txt", "feature done=1\n", 20000));
    kill(engine.pid, SIGINT);
    const char moves[] = "force\ne2e4\nquit\n";
    ASSERT_EQ(write(engine.input, moves, sizeof moves - 1), ssize_t(sizeof moves - 1));
    EXPECT_EQ(finishEngineProcess(engine), 0);
    EXPECT_EQ(f.read("zorvik_games.pgn"), " 1. e2e4 \n");  // the game went on and was saved
}

// One learn-file record as stored: score, side and depth of a position.
struct StoredRecord { int score, side, depth, isBook; std::string text; };

static std::vector<StoredRecord> readLearnFile(const std::string& bytes) {
    std::vector<StoredRecord> records;
    auto word = [&](size_t at) {
        uint32_t w = 0;
        for (int i = 3; i >= 0; --i) w = w << 8 | uint8_t(bytes[at + i]);
        return int(w);
    };
    for (size_t p = 0; p + 48 <= bytes.size();) {
        int size = word(p + 16);
        if (size <= 48 || p + size_t(size) > bytes.size()) break;
        records.push_back({word(p), word(p + 8), word(p + 12), word(p + 20), std::string(bytes.c_str() + p + 40)});
        p += size_t(size);
    }
    return records;
}

TEST(Protocol, LearningCarriesOverToTheNextRun) {
    EngineFolder f;
    f.write("zorvik.boo", "a2a3 a7a6\n");
    EngineRun run = runEngineProcess(f, "st 1\ne2e4\nquit\n");
    EXPECT_NE(run.out.find("# load open book file--->"), std::string::npos);
    std::vector<StoredRecord> saved = readLearnFile(f.read("zorvik.lrn"));
    const StoredRecord* learned = nullptr;
    for (const StoredRecord& r : saved)
        if (r.text == "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b QKqk e1") learned = &r;
    ASSERT_NE(learned, nullptr) << "the searched position after e2e4 was not learned";
    EXPECT_EQ(learned->isBook, 0);
    EXPECT_GT(learned->depth, 0);
    int bookEntries = 0;
    for (const StoredRecord& r : saved) bookEntries += r.isBook;
    EXPECT_EQ(bookEntries, 2);
    // the second run finds the position it learned, and reads no book
    run = runEngineProcess(f, "force\ne2e4\ne7e5\nquit\n");
    EXPECT_EQ(run.out.find("# load open book file--->"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("# load learn file--> " + f.enginePath("zorvik.lrn") + " - .... done"), std::string::npos);
    std::vector<std::string> games = linesOf(f.read("zorvik_games.pgn"));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[1], " 1. e2e4 e7e5{" + std::to_string(-learned->score) + "} ");
    EXPECT_EQ(readLearnFile(f.read("zorvik.lrn")).size(), saved.size());
}
