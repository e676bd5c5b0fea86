// learn show and learn merge through the real binary: the lines of a small
// file, damaged files refused with the loader's words (and the loader
// agreeing), the merge rule on overlapping files, and merges that must
// refuse and write nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/types.h"
#include "book/postable.h"
#include "support/engine_process.h"

namespace {

struct Record {
    int score, count, side, depth, book;
    HashKey key;
    std::string text;
};

void putWord(std::string* bytes, uint32_t w) {
    for (int i = 0; i < 4; i++) *bytes += char((w >> (8 * i)) & 0xff);
}

// a record as the engine writes it: header, text, terminator, 7 spare zeros
std::string bytesOf(const Record& r, int size = 0) {
    std::string bytes;
    for (int value : {r.score, r.count, r.side, r.depth, size ? size : 48 + int(r.text.size()), r.book, 0, 0})
        putWord(&bytes, uint32_t(value));
    putWord(&bytes, uint32_t(r.key));
    putWord(&bytes, uint32_t(r.key >> 32));
    bytes += r.text;
    bytes.append(8, '\0');
    return bytes;
}

std::string bytesOf(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& r : records) bytes += bytesOf(r);
    return bytes;
}

struct ToolRun {
    std::string out, err;
    int status;
};

// the binary with the arguments, in the folder (or in workDir)
ToolRun runTool(const EngineFolder& f, const std::string& arguments, const std::string& workDir = "") {
    std::string command = "cd '" + (workDir.empty() ? f.dir : workDir) + "' && '" + f.link + "' " + arguments
                        + " >'" + f.path("tool.out") + "' 2>'" + f.path("tool.err") + "'";
    int status = std::system(command.c_str());
    ToolRun run{f.read("tool.out"), f.read("tool.err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    std::remove(f.path("tool.out").c_str());
    std::remove(f.path("tool.err").c_str());
    return run;
}

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines = linesOf(text);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// what the engine says when it loads the file as its learn file
std::string loadNote(const EngineFolder& f, const std::string& bytes) {
    f.write("zorvik.lrn", bytes);
    std::string out = runEngineProcess(f, "quit\n").out;
    size_t at = out.find("# load learn file--> ");
    return at == std::string::npos ? out : out.substr(at, out.find('\n', at) - at);
}

const Record AFTER_E4 = {0, 0, BLACK, 0, 1, 0x1234567890abcdefull,
                         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b QKqk e1"};
const std::string AFTER_E4_LINE =
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 side b score 0 depth 0 count 0 book 1 pawn e2";

TEST(LearnShow, OneLinePerRecordInTheFilesOrder) {
    EngineFolder f;
    f.write("a.lrn", bytesOf({AFTER_E4,
                              {-250, -3, WHITE, 9, 0, 0xffff0000ffffull, "4k3/8/8/2p5/8/8/8/4K3 w - c8"},
                              {12, 2, WHITE, 1, 0, 7, "not a position"}}));
    ToolRun run = runTool(f, "learn show a.lrn");
    EXPECT_EQ(run.out, AFTER_E4_LINE + "\n"
              "4k3/8/8/2p5/8/8/8/4K3 w - c6 side w score -250 depth 9 count -3 book 0 pawn c7\n"
              "not a position side w score 12 depth 1 count 2 book 0 pawn -\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    f.write("empty.lrn", "");   // the engine takes an empty file as sound
    run = runTool(f, "learn show empty.lrn");
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(run.status, 0);
    run = runTool(f, "learn show missing.lrn");
    EXPECT_EQ(run.err, "zorvik learn show: missing.lrn: No such file or directory\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(runTool(f, "learn show a.lrn b.lrn").status, 2);
    run = runTool(f, "learn show --help");
    EXPECT_EQ(run.out.rfind("Usage: zorvik learn show [FILE]\n", 0), 0u) << run.out;
    EXPECT_EQ(run.status, 0);
}

// without a file, the one the engine started the same way reads: here the
// learn file beside the binary's link, whatever the working directory
TEST(LearnShow, WithoutFileTheEnginesOwn) {
    EngineFolder f;
    ToolRun run = runTool(f, "learn show", "/");
    EXPECT_EQ(run.err, "zorvik learn show: " + f.path("zorvik.lrn") + ": No such file or directory\n");
    EXPECT_EQ(run.status, 1);
    f.write("zorvik.lrn", bytesOf(AFTER_E4));
    run = runTool(f, "learn show", "/");
    EXPECT_EQ(run.out, AFTER_E4_LINE + "\n");
    EXPECT_EQ(run.status, 0);
}

struct Damage {
    const char* what;
    std::string bytes;   // what follows one sound record
};

std::vector<Damage> damages() {
    Record r = {5, 1, WHITE, 3, 0, 99, "8/8/8/8/8/8/8/K6k w"};
    auto with = [&](auto change) { Record d = r; change(d); return bytesOf(d); };
    return {
        {"a cut header", bytesOf(r).substr(0, 30)},
        {"a cut record", bytesOf(r).substr(0, 60)},
        {"a size of 48", bytesOf(r, 48)},
        {"a size past the end", bytesOf(r, 500)},
        {"a text without terminator", bytesOf(r, 40 + int(r.text.size()))},
        {"a score beyond the window", with([](Record& d) { d.score = ENTRY_SCORE_LIMIT + 1; })},
        {"a count beyond the bound", with([](Record& d) { d.count = -ENTRY_COUNT_LIMIT - 1; })},
        {"a side of 2", with([](Record& d) { d.side = 2; })},
        {"a depth beyond the bound", with([](Record& d) { d.depth = ENTRY_DEPTH_LIMIT + 1; })},
        {"a book mark of 2", with([](Record& d) { d.book = 2; })},
    };
}

// show prints the sound records before the damage, says where it starts in
// the loader's words, and fails; the engine calls the same file spoiled
TEST(LearnShow, DamagedFilesAsTheLoaderSeesThem) {
    EngineFolder f;
    for (const Damage& d : damages()) {
        std::string bytes = bytesOf(AFTER_E4) + d.bytes;
        f.write("a.lrn", bytes);
        ToolRun run = runTool(f, "learn show a.lrn");
        EXPECT_EQ(run.out, AFTER_E4_LINE + "\n") << d.what;
        EXPECT_EQ(run.err, "zorvik learn show: a.lrn - .... error: file spoiled after 1 sound records (byte " +
                               std::to_string(bytesOf(AFTER_E4).size()) + " of " + std::to_string(bytes.size()) +
                               ")\n") << d.what;
        EXPECT_EQ(run.status, 1) << d.what;
        EXPECT_NE(loadNote(f, bytes).find(".... error: file spoiled"), std::string::npos) << d.what;
    }
}

// Three inputs sharing positions: P in all three, Q in two, R (P's key and
// side, another last pawn move) and S (P's key and text, the other side)
// in one each.
class LearnMerge : public testing::Test {
protected:
    EngineFolder f;
    const std::string p = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b QKqk e1";
    const std::string q = "4k3/8/8/8/8/8/8/4K3 w";
    void SetUp() override {
        f.write("a.lrn", bytesOf({{10, 600000, BLACK, 5, 0, 0x10001, p}, {7, -700000, WHITE, 3, 1, 0x20000, q}}));
        f.write("b.lrn", bytesOf({{9, -400000, WHITE, 3, 0, 0x20000, q}, {-20, 500000, BLACK, 7, 1, 0x10001, p},
                                  {5, 1, BLACK, 2, 0, 0x10001, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b QKqk e2"}}));
        f.write("c.lrn", bytesOf({{99, 3, BLACK, 7, 0, 0x10001, p}, {1, 0, WHITE, 1, 0, 0x10001, p}}));
    }
};

TEST_F(LearnMerge, DeepestScoreCountsAddedBookMarkKept) {
    ToolRun run = runTool(f, "learn merge a.lrn b.lrn c.lrn --out out.lrn");
    EXPECT_EQ(run.out, "7 records of 3 files: 4 positions written to out.lrn\n");
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.status, 0);
    const std::string board = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq ";
    std::vector<std::string> expected = {
        "4k3/8/8/8/8/8/8/4K3 w - - side w score 7 depth 3 count -1000000 book 1 pawn -",   // equal depths: a's score
        board + "e3 side b score -20 depth 7 count 1000000 book 1 pawn e2",   // b's deeper score, clamped sum
        board + "e3 side w score 1 depth 1 count 0 book 0 pawn e2",           // another side: another position
        board + "- side b score 5 depth 2 count 1 book 0 pawn e3",            // another pawn move: too
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedLines(runTool(f, "learn show out.lrn").out), expected);
    EXPECT_EQ(f.temporaryLearnFiles(), 0);
    // the engine loads it, and its own save keeps every record
    std::string merged = f.read("out.lrn");
    EXPECT_EQ(loadNote(f, merged), "# load learn file--> " + f.enginePath("zorvik.lrn") + " - .... done");
    EXPECT_EQ(sortedLines(runTool(f, "learn show zorvik.lrn").out), expected);
}

// Copies that started from one learn file: each adds what its counts moved
// since, the base's count is counted once, and the base's own positions stay.
TEST_F(LearnMerge, WithBaseOnlyTheChangesAreAdded) {
    const std::string t = "8/8/8/8/8/8/8/K6k w";
    f.write("base.lrn", bytesOf({{1, 5, BLACK, 2, 0, 0x10001, p}, {0, 2, WHITE, 0, 1, 0x30000, t},
                                 {0, -1, WHITE, 0, 1, 0x40000, q}}));
    f.write("a2.lrn", bytesOf({{3, 7, BLACK, 4, 0, 0x10001, p}, {0, 2, WHITE, 0, 1, 0x30000, t}}));
    f.write("b2.lrn", bytesOf({{8, 4, BLACK, 4, 0, 0x10001, p}, {6, 3, WHITE, 5, 0, 0x20000, q}}));
    ToolRun run = runTool(f, "learn merge a2.lrn b2.lrn --base base.lrn --out out.lrn");
    EXPECT_EQ(run.out, "4 records of 2 files and 3 of the base: 4 positions written to out.lrn\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> expected = {
        "8/8/8/8/8/8/8/K6k w - - side w score 0 depth 0 count 2 book 1 pawn -",   // 2 + 0
        "4k3/8/8/8/8/8/8/4K3 w - - side w score 6 depth 5 count 3 book 0 pawn -",   // a new position: all of its 3
        "4k3/8/8/8/8/8/8/4K3 w - - side w score 0 depth 0 count -1 book 1 pawn -",  // another key
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 side b score 3 depth 4 count 6 book 0 pawn e2",
    };   // the last: 5 + (7 - 5) + (4 - 5), and a2's score of the equal depths
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedLines(runTool(f, "learn show out.lrn").out), expected);
}

struct Refusal {
    const char* what;
    const char* arguments;
    int status;
    const char* says;
};

// a refused merge leaves the output as it was and no temporary file
TEST_F(LearnMerge, RefusesAndWritesNothing) {
    std::string spoiled = f.read("b.lrn");
    f.write("spoiled.lrn", spoiled.substr(0, spoiled.size() - 10));
    const Refusal cases[] = {
        {"a damaged input", "a.lrn spoiled.lrn --out out.lrn", 1, "spoiled.lrn - .... error: file spoiled after 2"},
        {"a missing input", "a.lrn none.lrn --out out.lrn", 1, "none.lrn: No such file or directory"},
        {"the output an input", "a.lrn b.lrn --out ./b.lrn", 1, "./b.lrn: the output is one of the inputs"},
        {"an input twice", "a.lrn b.lrn ../$(basename $PWD)/a.lrn --out out.lrn", 1, "given twice (as a.lrn)"},
        {"a damaged base", "a.lrn --base spoiled.lrn --out out.lrn", 1, "spoiled.lrn - .... error: file spoiled"},
        {"the output the base", "a.lrn --base b.lrn --out b.lrn", 1, "b.lrn: the output is one of the inputs"},
        {"the base an input", "a.lrn b.lrn --base ./a.lrn --out out.lrn", 1, "./a.lrn: given twice (as a.lrn)"},
        {"two bases", "a.lrn --base b.lrn --base c.lrn --out out.lrn", 2, "Usage: zorvik learn merge"},
        {"no output", "a.lrn b.lrn", 2, "Usage: zorvik learn merge"},
        {"no input", "--out out.lrn", 2, "Usage: zorvik learn merge"},
        {"an unknown option", "a.lrn --in b.lrn --out out.lrn", 2, "Usage: zorvik learn merge"},
        {"an output that is no learn file", "a.lrn b.lrn --out out.lrn", 1,
         "out.lrn exists and is no learn file (--force replaces it)"},
        {"the output a link to an input", "a.lrn --out link.lrn --force", 1, "the output is one of the inputs"},
        {"the output another name of the base", "a.lrn --base b.lrn --out hard.lrn --force", 1,
         "the output is one of the inputs"},
    };
    std::filesystem::create_symlink("a.lrn", f.path("link.lrn"));
    std::filesystem::create_hard_link(f.path("b.lrn"), f.path("hard.lrn"));
    std::string a = f.read("a.lrn"), b = f.read("b.lrn");
    for (const Refusal& c : cases) {
        f.write("out.lrn", "old");
        ToolRun run = runTool(f, std::string("learn merge ") + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(f.read("out.lrn"), "old") << c.what;
        EXPECT_EQ(f.read("a.lrn"), a) << c.what;
        EXPECT_EQ(f.read("b.lrn"), b) << c.what;
        EXPECT_EQ(f.temporaryLearnFiles(), 0) << c.what;
    }
}

}  // namespace

namespace {

int modeOf(const std::string& path) {
    return int(std::filesystem::status(path).permissions() & std::filesystem::perms::mask);
}

// An existing learn file is the merge's to replace; anything else only with
// --force. Either way the file keeps its mode.
TEST_F(LearnMerge, ReplacesALearnFileOrWithForceAnyFileKeepingItsMode) {
    using std::filesystem::perms;
    f.write("out.lrn", f.read("c.lrn"));
    std::filesystem::permissions(f.path("out.lrn"), perms(0640));
    ToolRun run = runTool(f, "learn merge a.lrn b.lrn --out out.lrn");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(f.read("out.lrn"), f.read("c.lrn"));
    EXPECT_EQ(modeOf(f.path("out.lrn")), 0640);

    f.write("notes.txt", "my notes\n");
    std::filesystem::permissions(f.path("notes.txt"), perms(0604));
    EXPECT_EQ(runTool(f, "learn merge a.lrn --out notes.txt").status, 1);
    EXPECT_EQ(f.read("notes.txt"), "my notes\n");
    EXPECT_EQ(runTool(f, "learn merge a.lrn --out notes.txt --force").status, 0);
    EXPECT_EQ(sortedLines(runTool(f, "learn show notes.txt").out), sortedLines(runTool(f, "learn show a.lrn").out));
    EXPECT_EQ(modeOf(f.path("notes.txt")), 0604);
}

// the engine's own save at its end too: a private learn file stays private
TEST(LearnSave, TheLearnFileKeepsItsMode) {
    EngineFolder f;
    f.write("zorvik.lrn", "");
    std::filesystem::permissions(f.path("zorvik.lrn"), std::filesystem::perms(0640));
    EngineRun run = runEngineProcess(f, "new\nsd 2\ngo\nquit\n");
    EXPECT_NE(run.out.find("move "), std::string::npos) << run.out;
    EXPECT_NE(f.read("zorvik.lrn"), "");   // saved: the searched position is in it
    EXPECT_EQ(modeOf(f.path("zorvik.lrn")), 0640);
}

}  // namespace
