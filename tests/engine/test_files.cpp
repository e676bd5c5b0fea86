// test_files.cpp: the engine's files through the real binary: writes that
// fail and are said, and learn-file values at and past their bounds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/fen.h"
#include "book/learnfile.h"
#include "book/postable.h"
#include "engine_process.h"

namespace {

namespace fs = std::filesystem;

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
    EXPECT_FALSE(f.exists("zorvik.lrn.tmp"));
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
    EXPECT_TRUE(setupFen(fen));
    char text[POSITION_TEXT_SIZE];
    positionText(text);
    HashKey key = pos.hashKey;
    setStartPosition();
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
    const std::string input = std::string("setboard ") + SEARCHED_FEN + "\nsd 8\ngo\nquit\n";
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

}  // namespace
