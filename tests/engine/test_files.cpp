// test_files.cpp: where the engine keeps its files (the program folder, or
// the user's data folder when that folder cannot take them), writes that fail
// and are said, learn-file values at and past their bounds through the real
// binary, and the --help and --version lines.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "board/fen.h"
#include "book/learnfile.h"
#include "book/postable.h"
#include "engine/files.h"
#include "support/engine_process.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, UserDataFolder) {
    const std::string longFolder = "/" + std::string(PATH_LIMIT, 'x');
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;   // null: none
    };
    const Case cases[] = {
        {"/x/data", "/home/ann", "/x/data/zorvik/"},
        {"/x/data/", "/home/ann", "/x/data/zorvik/"},
        {"/", "/home/ann", "/zorvik/"},
        {"", "/home/ann", "/home/ann/.local/share/zorvik/"},
        {nullptr, "/home/ann/", "/home/ann/.local/share/zorvik/"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/zorvik/"},   // not valid: passed over
        {nullptr, "relative", nullptr},
        {nullptr, "", nullptr},
        {nullptr, nullptr, nullptr},
        {longFolder.c_str(), "/home/ann", nullptr},   // no cut paths
        {nullptr, longFolder.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        std::string dir = "unchanged";
        std::string what = std::string(c.xdg ? c.xdg : "(unset)").substr(0, 20) + " / " +
                           std::string(c.home ? c.home : "(unset)").substr(0, 20);
        EXPECT_EQ(userDataDir(c.xdg, c.home, &dir), c.dir ? 1 : 0) << what;
        EXPECT_EQ(dir, c.dir ? c.dir : "") << what;
    }
}

// The process's environment and working folder, put back at the end; the
// paths of files.
struct PlacementFixture : testing::Test {
    std::string root, oldWork;
    FilePaths files;
    std::string oldXdg, oldHome;
    bool hadXdg = false, hadHome = false;
    void SetUp() override {
        char name[] = "/tmp/zorvik-files-XXXXXX";
        root = mkdtemp(name) ? name : "";
        ASSERT_FALSE(root.empty());
        oldWork = fs::current_path().string();
        if (const char* v = std::getenv("XDG_DATA_HOME")) hadXdg = true, oldXdg = v;
        if (const char* v = std::getenv("HOME")) hadHome = true, oldHome = v;
    }
    void TearDown() override {
        fs::current_path(oldWork);
        if (hadXdg) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
        if (hadHome) setenv("HOME", oldHome.c_str(), 1); else unsetenv("HOME");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string folder(const std::string& name) {
        fs::create_directories(root + "/" + name);
        return root + "/" + name + "/";
    }
    static void touch(const std::string& path) { std::fclose(std::fopen(path.c_str(), "w")); }
    // placeFiles' own line, if any
    std::string place(const std::string& dir) {
        testing::internal::CaptureStdout();
        placeFiles(&files, dir);
        return testing::internal::GetCapturedStdout();
    }
};

// Every case in the engine's own process; only an unwritable program folder
// needs another user and is tried through the binary below.
TEST_F(PlacementFixture, WhereTheFilesLive) {
    struct Case {
        const char* what;
        const char* programFolder;   // "" = started by a bare name, from the working folder
        const char* holds;           // a file already in the program folder, or ""
        bool installed;              // the program folder is the installed games folder
        bool inDataFolder;           // expected: learn file, log and record in the data folder
    };
    const Case cases[] = {
        {"a folder of its own", "mine", "", false, false},
        {"the installed folder", "games", "", true, true},
        {"the installed folder holding a learn file", "games", "zorvik.lrn", true, false},
        {"the installed folder holding a book", "games", "zorvik.boo", true, false},
        {"a bare name, empty working folder", "", "", false, true},
        {"a bare name, working folder with a learn file", "", "zorvik.lrn", false, false},
        {"a bare name, working folder with a book", "", "zorvik.boo", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string at = "case" + std::to_string(n++);
        const std::string work = folder(at + "/work"), share = folder(at + "/share");
        const std::string data = root + "/" + at + "/data/zorvik/";
        touch(share + "zorvik.boo");
        const std::string program = c.programFolder[0] ? folder(at + "/" + c.programFolder) : "";
        const std::string seen = program.empty() ? work : program;   // where the program folder's files are
        if (c.holds[0]) touch(seen + c.holds);
        const std::string games = c.installed ? root + "/" + at + "/games" : "/nonexistent/games";
        files.installedGames = games;
        files.installedShare = share;
        setenv("XDG_DATA_HOME", (root + "/" + at + "/data").c_str(), 1);
        fs::current_path(work);

        std::string said = place(program);
        if (c.inDataFolder) {
            EXPECT_EQ(said, "# data folder--> " + data + "\n") << c.what;
            EXPECT_TRUE(fs::is_directory(data)) << c.what;
            EXPECT_EQ(files.dataDir, data) << c.what;
            EXPECT_EQ(files.learn, data + "zorvik.lrn") << c.what;
            EXPECT_EQ(files.log, data + "zorvik.log") << c.what;
            EXPECT_EQ(files.pgn, data + "zorvik_games.pgn") << c.what;
            EXPECT_EQ(files.book, share + "zorvik.boo") << c.what;
        } else {
            EXPECT_EQ(said, "") << c.what;
            EXPECT_FALSE(fs::exists(data)) << c.what;
            EXPECT_EQ(files.dataDir, "") << c.what;
            EXPECT_EQ(files.learn, program + "zorvik.lrn") << c.what;
            EXPECT_EQ(files.book, program + "zorvik.boo") << c.what;
            EXPECT_EQ(files.pgn, program + "zorvik_games.pgn") << c.what;
        }
        fs::current_path(oldWork);
    }
}

TEST_F(PlacementFixture, ADataFolderThatCannotBeMadeIsSaid) {
    const std::string games = folder("games");
    files.installedGames = games;
    touch(root + "/file");
    setenv("XDG_DATA_HOME", (root + "/file").c_str(), 1);   // below a plain file
    EXPECT_EQ(place(games), "# data folder--> " + root + "/file/zorvik/ - .... error: Not a directory\n");
    EXPECT_EQ(files.learn, root + "/file/zorvik/zorvik.lrn");   // its save fails and says so
    // with no home at all the files stay in the program folder
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(place(games), "");
    EXPECT_EQ(files.learn, games + "zorvik.lrn");
}

// The folder of a test run reachable by another user: the folder itself
// open to all, with a copy of the binary in prog/ (the build folder may lie
// where that user cannot reach) and a data home of that user's own.
struct SharedFolder {
    EngineFolder f;
    std::string prog, data;
    SharedFolder() {
        prog = f.path("prog");
        data = f.path("data");
        chmod(f.dir.c_str(), 0755);
        fs::create_directory(prog);
        fs::create_directory(data);
        std::error_code ec;
        fs::copy_file(ZORVIK_BINARY, prog + "/zorvik", ec);
        if (ec) ADD_FAILURE() << "cannot copy the binary: " << ec.message();
        if (geteuid() == 0 && chown(data.c_str(), OTHER_USER_ID, OTHER_USER_ID) != 0) ADD_FAILURE() << "chown";
    }
    ~SharedFolder() { chmod(prog.c_str(), 0755); }
};

TEST(FilesThroughTheBinary, AnUnwritableProgramFolderSendsTheFilesToTheDataFolder) {
    SharedFolder s;
    s.f.write("prog/zorvik.boo", "a2a3 a7a6\n");
    ASSERT_EQ(chmod(s.prog.c_str(), 0555), 0);
    StartOptions options;
    options.command = s.prog + "/zorvik";
    options.asOtherUser = true;   // root may write anywhere: the test plays an ordinary user
    EngineRun run = runEngineWith(s.f, "quit\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string data = s.data + "/zorvik/";
    ASSERT_EQ(run.out.rfind(BANNER, 0), 0u) << run.out;
    EXPECT_EQ(run.out.substr(std::strlen(BANNER)),
              "# data folder--> " + data + "\n"
              "# load learn file--> " + data + "zorvik.lrn -  none yet\n"
              "# load open book file--->  " + s.prog + "/zorvik.boo ... \n"
              "# .... done \n" + FEATURES);
    EXPECT_TRUE(fs::exists(data + "zorvik.lrn"));
    EXPECT_EQ(s.f.read("data/zorvik/zorvik_games.pgn"), "\n");
    std::vector<std::string> inProg;
    for (const auto& e : fs::directory_iterator(s.prog)) inProg.push_back(e.path().filename().string());
    EXPECT_EQ(inProg.size(), 2u) << "the program folder gained files";
    // the next run learns on from the data folder and reads no book
    run = runEngineWith(s.f, "force\ne2e4\nquit\n", options);
    EXPECT_NE(run.out.find("# load learn file--> " + data + "zorvik.lrn - .... done\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("# load open book file"), std::string::npos) << run.out;
    EXPECT_EQ(s.f.read("data/zorvik/zorvik_games.pgn"), "\n 1. e2e4 \n");
}

TEST(FilesThroughTheBinary, ABareCommandNameUsesTheDataFolderUnlessTheWorkingFolderHoldsTheFiles) {
    EngineFolder f;
    fs::create_directory(f.path("work"));
    StartOptions options;
    options.command = "zorvik";   // found through PATH, as an interface may start it
    options.path = f.dir;
    options.workDir = f.path("work");
    EngineRun run = runEngineWith(f, "quit\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string data = f.path("data") + "/zorvik/";
    EXPECT_NE(run.out.find("# data folder--> " + data + "\n# load learn file--> " + data + "zorvik.lrn - "),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("# load open book file--->  " + FilePaths().installedShare + "/zorvik.boo ... \n"),
              std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(data + "zorvik.lrn"));
    EXPECT_TRUE(fs::is_empty(f.path("work")));
    // a working folder that holds a learn file keeps all four files, as it always did
    fs::copy_file(data + "zorvik.lrn", f.path("work/zorvik.lrn"));
    run = runEngineWith(f, "quit\n", options);
    EXPECT_EQ(run.out.substr(std::strlen(BANNER)).rfind("# load learn file--> zorvik.lrn - .... done\n", 0), 0u)
        << run.out;
    EXPECT_TRUE(fs::exists(f.path("work/zorvik_games.pgn")));
}

TEST(FilesThroughTheBinary, FailedWritesKeepWhatWasThereAndAreSaid) {
    EngineFolder f;
    std::ifstream shipped(ZORVIK_SOURCE_DIR "/book/zorvik.boo", std::ios::binary);
    std::stringstream book;
    book << shipped.rdbuf();
    f.write("zorvik.boo", book.str());   // a learn file larger than the limit below
    ASSERT_EQ(runEngineProcess(f, "quit\n").status, 0);
    const std::string learned = f.read("zorvik.lrn");
    ASSERT_GT(learned.size(), 8192u);
    // a full disk: the file size limit stops the learn file, not the short lines
    StartOptions options;
    options.fileSizeLimit = 8192;
    EngineRun run = runEngineWith(f, "quit\n", options);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string path = f.path("zorvik.lrn");
    EXPECT_NE(run.out.find(FEATURES + std::string("# save learn file--> ") + path + " - .... error: File too large\n"),
              std::string::npos) << run.out;
    EXPECT_EQ(f.read("zorvik.log"), "error save learn---> " + path + ": File too large \n");
    EXPECT_EQ(f.read("zorvik.lrn"), learned);
    EXPECT_EQ(f.temporaryLearnFiles(), 0);
    EXPECT_EQ(f.read("zorvik_games.pgn"), "\n\n");   // the record went on as before
    // a game record that cannot be opened
    std::remove(f.path("zorvik_games.pgn").c_str());
    fs::create_directory(f.path("zorvik_games.pgn"));
    std::remove(f.path("zorvik.log").c_str());
    run = runEngineProcess(f, "quit\n");
    const std::string record = f.path("zorvik_games.pgn");
    EXPECT_NE(run.out.find(FEATURES + std::string("# game record--> ") + record + " - .... error: Is a directory\n"),
              std::string::npos) << run.out;
    EXPECT_EQ(f.read("zorvik.log"), "error game record---> " + record + ": Is a directory \n");
}

// One learn-file record for the position, with the given values.
std::string learnRecord(const char* fen, int score, int count, int side, int depth, int isBook) {
    EXPECT_TRUE(setupFen(pos, fen));
    char text[POSITION_TEXT_SIZE];
    positionText(pos, text);
    HashKey key = pos.hashKey;
    setStartPosition(pos);
    std::string record(size_t(LEARN_HEADER_BYTES) + std::strlen(text), '\0');
    auto put = [&](int offset, uint32_t w) {
        for (int i = 0; i < 4; i++) record[size_t(offset + i)] = char((w >> (8 * i)) & 0xff);
    };
    put(LEARN_SCORE_OFFSET, uint32_t(score));
    put(LEARN_COUNT_OFFSET, uint32_t(count));
    put(LEARN_SIDE_OFFSET, uint32_t(side));
    put(LEARN_DEPTH_OFFSET, uint32_t(depth));
    put(LEARN_SIZE_OFFSET, uint32_t(record.size()));
    put(LEARN_BOOK_OFFSET, uint32_t(isBook));
    put(LEARN_KEY_LOW_OFFSET, uint32_t(key));
    put(LEARN_KEY_HIGH_OFFSET, uint32_t(key >> 32));
    std::memcpy(&record[LEARN_TEXT_OFFSET], text, std::strlen(text));
    return record;
}

// A bare-kings position whose search runs along a known line: its fifth
// position (Black to move) is met deep enough for the learned score to be
// used, so a loaded score reaches the search's arithmetic.
const char* const SEARCHED_FEN = "7k/8/8/8/8/8/8/K7 w - - 0 1";
const char* const MET_FEN = "5k2/8/8/8/K7/8/8/8 b - - 0 1";

// The bounds of every field, and just past them, through the real binary
// (under the sanitizers in `make sanitize`): what the engine can write loads
// and plays; anything else is a spoiled file, and the engine plays from the
// book instead.
TEST(FilesThroughTheBinary, LearnedValuesAtAndPastTheirBounds) {
    struct Case {
        const char* what;
        int score, count, side, depth, isBook;
        bool loads;
    };
    const int S = ENTRY_SCORE_LIMIT, C = ENTRY_COUNT_LIMIT, D = ENTRY_DEPTH_LIMIT;
    const Case cases[] = {
        {"lowest score", -S, 0, BLACK, D, 0, true},
        {"highest score", S, 0, BLACK, D, 0, true},
        {"score below", -S - 1, 0, BLACK, D, 0, false},
        {"score above", S + 1, 0, BLACK, D, 0, false},
        {"score INT_MIN", INT_MIN, 0, BLACK, D, 0, false},
        {"score INT_MAX", INT_MAX, 0, BLACK, D, 0, false},
        {"depth 0", 0, 0, BLACK, 0, 0, true},
        {"depth below", 0, 0, BLACK, -1, 0, false},
        {"depth above", 0, 0, BLACK, D + 1, 0, false},
        {"lowest counter", 0, -C, BLACK, D, 1, true},
        {"highest counter", 0, C, BLACK, D, 1, true},
        {"counter below", 0, -C - 1, BLACK, D, 1, false},
        {"counter above", 0, C + 1, BLACK, D, 1, false},
        {"counter INT_MIN", 0, INT_MIN, BLACK, D, 1, false},
        {"side -1", 0, 0, -1, D, 0, false},
        {"side 2", 0, 0, 2, D, 0, false},
        {"book mark 2", 0, 0, BLACK, D, 2, false},
        {"book mark -1", 0, 0, BLACK, D, -1, false},
    };
    const std::string input = std::string("post\nsetboard ") + SEARCHED_FEN + "\nsd 8\ngo\nquit\n";
    for (const Case& c : cases) {
        EngineFolder f;
        f.write("zorvik.lrn", learnRecord(MET_FEN, c.score, c.count, c.side, c.depth, c.isBook));
        EngineRun run = runEngineProcess(f, input);
        const std::string loadLine = "# load learn file--> " + f.path("zorvik.lrn") + " - " +
                                     (c.loads ? ".... done\n" : ".... error: file spoiled\n");
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
        EXPECT_EQ(run.err, "") << c.what;
        EXPECT_NE(run.out.find(loadLine), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_EQ(run.out.find("# load open book file") != std::string::npos, !c.loads) << c.what;
        EXPECT_NE(afterFeatures(run.out).find("move a1"), std::string::npos) << c.what << "\n" << run.out;
    }
    // the fixture does reach the search: a loaded score changes the sixth
    // iteration (Black steers away from the lost position) where no learn
    // file leaves it as it was
    auto sixthIteration = [&](const std::string& file) {
        EngineFolder f;
        if (!file.empty()) f.write("zorvik.lrn", file);
        std::string out = runEngineProcess(f, input).out;
        size_t at = out.find("\n 6 ");
        return at == std::string::npos ? std::string("none") : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    };
    std::string plain = sixthIteration(""), learned = sixthIteration(learnRecord(MET_FEN, -S, 0, BLACK, D, 0));
    EXPECT_NE(plain, "none");
    EXPECT_NE(learned, plain);
}

TEST(FilesThroughTheBinary, HelpAndVersionAnswerAndEnd) {
    struct Case {
        const char* argument;
        const char* begins;
    };
    const Case cases[] = {{"--version", "zorvik 1.0\n"}, {"--help", "Usage: zorvik  "}, {"-h", "Usage: zorvik  "}};
    for (const Case& c : cases) {
        std::string out;
        FILE* p = popen((std::string(ZORVIK_BINARY) + " " + c.argument + " </dev/null 2>&1").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        EXPECT_EQ(pclose(p), 0) << c.argument;
        EXPECT_EQ(out.rfind(c.begins, 0), 0u) << c.argument << "\n" << out;
        EXPECT_EQ(out.find("feature"), std::string::npos) << c.argument;   // the engine did not start
    }
}

}  // namespace
