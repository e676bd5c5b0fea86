// The learn file: byte layout, save and load round trip, the damaged-file
// rules, a save that replaces the file in one step and leaves nothing
// behind, a save that fails leaving the previous file as it was, and saves
// at the same moment that never leave the folder without a whole file.
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "booktest.h"
#include "book/learnfile.h"

using namespace booktest;

namespace {

typedef std::tuple<HashKey, int, std::string, int, int, int, int, int> EntryImage;

// every entry of the table with every field that the file keeps
std::multiset<EntryImage> tableImage() {
    std::multiset<EntryImage> all;
    for (int b = 0; b < POSITION_BUCKETS; b++)
        for (PositionEntry* e = PositionTable[b]; e; e = e->next)
            all.insert({e->key, e->side, e->text, e->score, e->learnCount, e->depth, e->isBook, e->recordSize});
    return all;
}

uint32_t wordAt(const std::string& bytes, size_t at) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putWord(std::string& bytes, size_t at, uint32_t w) {
    for (int i = 0; i < 4; i++) bytes[at + i] = char((w >> (8 * i)) & 0xff);
}

// the names in the folder
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class LearnFile : public TableTest {
protected:
    std::string path;
    void SetUp() override {
        TableTest::SetUp();
        path = dir.file("test.lrn");
    }
    // a table of book and learned entries with every field set
    void fillTable() {
        loadBookText(dir, "e2e4 e7e5 g1f3 b8c6\nd2d4 g8f6 c2c4 e7e6\ng1f3 d7d5\n");
        entryAfter("e2e4 e7e5")->learnCount = 3;
        entryAfter("d2d4 g8f6")->learnCount = -2;
        ASSERT_TRUE(playLine("e2e4 e7e5 g1f3"));
        learnPosition(pos, 55, 7);  // a book entry gets a score
        ASSERT_TRUE(playLine("c2c4 c7c5 b1c3"));
        learnPosition(pos, -120, 9);  // learned entries
        ASSERT_TRUE(playLine("c2c4 c7c5"));
        learnPosition(pos, 999990, 12);
        findPosition(pos)->learnCount = 1;
        setStartPosition(pos);
    }
    int load(std::string* out) {
        testing::internal::CaptureStdout();
        int result = loadLearnFile(path.c_str());
        *out = testing::internal::GetCapturedStdout();
        return result;
    }
    std::string opening() { return "# load learn file--> " + path + " - "; }
};

TEST_F(LearnFile, SaveAndLoadKeepEveryEntry) {
    fillTable();
    std::multiset<EntryImage> saved = tableImage();
    ASSERT_EQ(saved.size(), 12u);
    ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    clearPositionTable();
    std::string out;
    EXPECT_EQ(load(&out), 1);
    EXPECT_EQ(out, opening() + ".... done\n");
    EXPECT_EQ(tableImage(), saved);
    // the loaded entries are found again and keep learning
    PositionEntry* e = entryAfter("c2c4 c7c5 b1c3");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBook, 0);
    EXPECT_EQ(e->score, -120);
    learnPosition(pos, 30, 10);
    EXPECT_EQ(e->score, 30);
    // saving what was loaded writes every entry again
    std::string again = dir.file("again.lrn");
    ASSERT_EQ(saveLearnFile(again.c_str()), 1);
    EXPECT_EQ(readFile(again).size(), readFile(path).size());
}

TEST_F(LearnFile, RecordLayoutIsLittleEndianAtFixedOffsets) {
    ASSERT_TRUE(playLine("e2e4"));
    learnPosition(pos, -300, 6);
    PositionEntry* e = findPosition(pos);
    ASSERT_NE(e, nullptr);
    e->learnCount = -2;
    HashKey key = pos.hashKey;
    std::string text = e->text;
    ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    std::string bytes = readFile(path);
    ASSERT_EQ(bytes.size(), 48 + text.size());
    EXPECT_EQ(int(wordAt(bytes, 0)), -300);
    EXPECT_EQ(int(wordAt(bytes, 4)), -2);
    EXPECT_EQ(wordAt(bytes, 8), uint32_t(BLACK));
    EXPECT_EQ(wordAt(bytes, 12), 6u);
    EXPECT_EQ(wordAt(bytes, 16), uint32_t(48 + text.size()));
    EXPECT_EQ(wordAt(bytes, 20), 0u);  // learned, not book
    EXPECT_EQ(wordAt(bytes, 24), 0u);  // link and reserved fields are zeros
    EXPECT_EQ(wordAt(bytes, 28), 0u);
    EXPECT_EQ(wordAt(bytes, 32), uint32_t(key));
    EXPECT_EQ(wordAt(bytes, 36), uint32_t(key >> 32));
    EXPECT_EQ(bytes.substr(40, text.size()), text);
    EXPECT_EQ(bytes.substr(40 + text.size()), std::string(8, '\0'));
}

TEST_F(LearnFile, RecordsAreWrittenInBucketOrder) {
    fillTable();
    ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    std::string bytes = readFile(path);
    uint32_t lastBucket = 0;
    size_t p = 0;
    int records = 0;
    while (p < bytes.size()) {
        uint32_t bucket = wordAt(bytes, p + 32) & 0xFFFF;
        EXPECT_GE(bucket, lastBucket);
        lastBucket = bucket;
        p += wordAt(bytes, p + 16);
        records++;
    }
    EXPECT_EQ(p, bytes.size());
    EXPECT_EQ(records, 12);
}

TEST_F(LearnFile, EmptyFileLoadsWithNoEntries) {
    writeFile(path, "");
    std::string out;
    EXPECT_EQ(load(&out), 1);
    EXPECT_EQ(out, opening() + ".... done\n");
    EXPECT_EQ(countEntries(), 0);
}

TEST_F(LearnFile, MissingFile) {
    path = dir.file("absent.lrn");
    std::string out;
    EXPECT_EQ(load(&out), 0);
    EXPECT_EQ(out, opening() + " none yet\n");
}

TEST_F(LearnFile, DamagedFilesAreSpoiled) {
    fillTable();
    ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    const std::string good = readFile(path);
    const size_t first = wordAt(good, 16), second = wordAt(good, first + 16);
    struct Case {
        const char* what;
        std::string bytes;
        int linked;  // records linked before the damage
    };
    std::vector<Case> cases;
    cases.push_back({"cut in a record's text", good.substr(0, first + second - 5), 1});
    cases.push_back({"cut in a record's header", good.substr(0, first + 20), 1});
    cases.push_back({"a lone partial header", good.substr(0, 47), 0});
    std::string bytes = good;
    putWord(bytes, first + 16, 48);
    cases.push_back({"size field of 48", bytes, 1});
    bytes = good;
    putWord(bytes, 16, 12);
    cases.push_back({"size field below the header", bytes, 0});
    bytes = good;
    putWord(bytes, 16, 0xFFFFFFF0u);
    cases.push_back({"negative size field", bytes, 0});
    bytes = good;
    putWord(bytes, first + 16, uint32_t(good.size() - first + 1));
    cases.push_back({"record past the end", bytes, 1});
    bytes = good.substr(0, first);
    for (size_t i = 40; i < first; i++) bytes[i] = 'x';
    cases.push_back({"text with no terminator", bytes, 0});
    // sound in form, but values the engine never writes (the bounds
    // themselves are tried through the engine in test_files.cpp)
    const struct { const char* what; size_t offset; uint32_t value; } values[] = {
        {"score INT_MIN", LEARN_SCORE_OFFSET, uint32_t(INT_MIN)},
        {"score past the window", LEARN_SCORE_OFFSET, uint32_t(ENTRY_SCORE_LIMIT + 1)},
        {"counter INT_MIN", LEARN_COUNT_OFFSET, uint32_t(INT_MIN)},
        {"side 2", LEARN_SIDE_OFFSET, 2},
        {"negative depth", LEARN_DEPTH_OFFSET, uint32_t(-1)},
        {"depth past the deepest iteration", LEARN_DEPTH_OFFSET, uint32_t(ENTRY_DEPTH_LIMIT + 1)},
        {"book mark 2", LEARN_BOOK_OFFSET, 2},
    };
    for (const auto& v : values) {
        bytes = good;
        putWord(bytes, first + v.offset, v.value);   // the second record
        cases.push_back({v.what, bytes, 1});
    }
    for (const Case& c : cases) {
        clearPositionTable();
        writeFile(path, c.bytes);
        std::string out;
        EXPECT_EQ(load(&out), 0) << c.what;
        EXPECT_EQ(out, opening() + ".... error: file spoiled\n") << c.what;
        EXPECT_EQ(countEntries(), c.linked) << c.what;
    }
}

TEST_F(LearnFile, LongerRecordsKeepTheirSize) {
    // a record with room beyond its text's spare bytes: the reader skips the
    // room, the writer keeps the size and writes zeros there
    std::string text = "8/8/8/8/8/8/8/K6k w";
    std::string record(48 + text.size() + 16, '\x7f');
    putWord(record, 0, 5);
    putWord(record, 4, 1);
    putWord(record, 8, WHITE);
    putWord(record, 12, 2);
    putWord(record, 16, uint32_t(record.size()));
    putWord(record, 20, 1);
    putWord(record, 32, 0x12345678u);
    putWord(record, 36, 0x9abcdef0u);
    std::memcpy(&record[40], text.c_str(), text.size() + 1);
    writeFile(path, record + record);
    std::string out;
    ASSERT_EQ(load(&out), 1);
    ASSERT_EQ(countEntries(), 2);
    PositionEntry* e = PositionTable[0x5678];
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->key, 0x9abcdef012345678ull);
    EXPECT_STREQ(e->text, text.c_str());
    EXPECT_EQ(e->recordSize, int(record.size()));
    std::string again = dir.file("again.lrn");
    ASSERT_EQ(saveLearnFile(again.c_str()), 1);
    std::string written = readFile(again);
    ASSERT_EQ(written.size(), 2 * record.size());
    EXPECT_EQ(written.substr(0, 24), record.substr(0, 24));
    EXPECT_EQ(written.substr(24, 8), std::string(8, '\0'));
    EXPECT_EQ(written.substr(32, text.size() + 8), record.substr(32, text.size() + 8));
    EXPECT_EQ(written.substr(41 + text.size(), record.size() - 41 - text.size()),
              std::string(record.size() - 41 - text.size(), '\0'));
    EXPECT_EQ(written.substr(record.size()), written.substr(0, record.size()));
}

TEST_F(LearnFile, SaveToAnUnwritableFolderFails) {
    fillTable();
    errno = 0;
    EXPECT_EQ(saveLearnFile(dir.file("no-such-folder/test.lrn").c_str()), 0);
    EXPECT_EQ(errno, ENOENT);   // the caller tells why
}

TEST_F(LearnFile, SaveReplacesWhateverIsThereAndLeavesNothingElse) {
    fillTable();
    const std::string reference = dir.file("reference.lrn");
    ASSERT_EQ(saveLearnFile(reference.c_str()), 1);
    const std::string expected = readFile(reference);
    std::filesystem::remove(reference);
    const std::string victim = dir.file("victim");
    struct Case {
        const char* what;
        void (*leave)(const std::string& path, const std::string& victim);
    };
    const Case cases[] = {
        {"no file yet", [](const std::string&, const std::string&) {}},
        {"an older, longer file", [](const std::string& p, const std::string&) { writeFile(p, std::string(5000, 'o')); }},
        {"an empty file", [](const std::string& p, const std::string&) { writeFile(p, ""); }},
        {"a read-only file", [](const std::string& p, const std::string&) {
             writeFile(p, "old");
             std::filesystem::permissions(p, std::filesystem::perms::owner_read);
         }},
        // the link is replaced, not written through
        {"a link to another file", [](const std::string& p, const std::string& v) {
             writeFile(v, "not ours");
             ASSERT_EQ(symlink(v.c_str(), p.c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        std::filesystem::remove(victim);
        c.leave(path, victim);
        std::set<std::string> before = namesIn(dir.path);
        before.insert("test.lrn");
        ASSERT_EQ(saveLearnFile(path.c_str()), 1) << c.what;
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << c.what;
        EXPECT_EQ(readFile(path), expected) << c.what;
        EXPECT_EQ(namesIn(dir.path), before) << c.what;   // no temporary file stays
        if (std::filesystem::exists(victim)) {
            EXPECT_EQ(readFile(victim), "not ours") << c.what;
        }
    }
    // saves one after another each replace the last
    for (int i = 0; i < 3; i++) ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(namesIn(dir.path), (std::set<std::string>{"test.boo", "test.lrn", "victim"}));
}

TEST_F(LearnFile, OtherSavesTemporaryFilesAreLeftAlone) {
    // another copy of the engine may be writing its temporary file beside
    // ours at this moment, whatever its name: it is never read, removed or
    // followed, and it does not stop our save
    fillTable();
    const std::string victim = dir.file("victim");
    writeFile(victim, "not ours");
    const std::string pid = std::to_string(getpid());
    const std::string files[] = {path + ".tmp", path + "." + pid + "-0-00000000.tmp", path + "." + pid + "-1-ffffffff.tmp"};
    for (const std::string& f : files) writeFile(f, "mid-write of " + f);
    const std::string link = path + "." + pid + "-2-12345678.tmp", folder = path + ".9-9-9.tmp";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    std::filesystem::create_directory(folder);
    writeFile(folder + "/inside", "x");
    const std::set<std::string> before = namesIn(dir.path);
    std::string out;
    EXPECT_EQ(load(&out), 0);   // only the learn file itself is read
    EXPECT_EQ(out, opening() + " none yet\n");
    std::multiset<EntryImage> saved = tableImage();
    for (int i = 0; i < 3; i++) ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    std::set<std::string> after = before;
    after.insert("test.lrn");
    EXPECT_EQ(namesIn(dir.path), after);
    for (const std::string& f : files) EXPECT_EQ(readFile(f), "mid-write of " + f);
    EXPECT_EQ(readFile(victim), "not ours");
    EXPECT_EQ(readFile(folder + "/inside"), "x");
    clearPositionTable();
    ASSERT_EQ(load(&out), 1);
    EXPECT_EQ(tableImage(), saved);
}

TEST_F(LearnFile, AFailedReplaceKeepsWhatWasThere) {
    // the write goes through, the rename does not: what is under the name
    // (here a folder with a file in it) stays, and so does nothing of ours
    fillTable();
    std::filesystem::create_directory(path);
    writeFile(path + "/inside", "kept");
    const std::set<std::string> before = namesIn(dir.path);
    errno = 0;
    EXPECT_EQ(saveLearnFile(path.c_str()), 0);
    EXPECT_EQ(errno, EISDIR);   // the caller tells why
    EXPECT_EQ(readFile(path + "/inside"), "kept");
    EXPECT_EQ(namesIn(dir.path), before);
}

TEST_F(LearnFile, SavesAtTheSameMomentAlwaysLeaveAWholeFile) {
    // copies of the engine that do not know of each other end together: as
    // long as they save, every look at the folder finds a whole learn file
    fillTable();
    ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    const std::string expected = readFile(path);
    constexpr int SAVERS = 3, SAVES = 40;
    std::atomic<int> running{SAVERS}, failed{0};
    std::vector<std::thread> savers;
    for (int t = 0; t < SAVERS; t++)
        savers.emplace_back([&] {
            for (int i = 0; i < SAVES; i++)
                if (saveLearnFile(path.c_str()) != 1) failed++;
            running--;
        });
    int looks = 0, missing = 0, cut = 0;
    while (running > 0) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            missing++;
        } else {
            std::stringstream bytes;
            bytes << in.rdbuf();
            if (bytes.str() != expected) cut++;
        }
        looks++;
    }
    for (std::thread& t : savers) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(missing, 0) << "of " << looks << " looks";
    EXPECT_EQ(cut, 0) << "of " << looks << " looks";
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(namesIn(dir.path), (std::set<std::string>{"test.boo", "test.lrn"}));
}

TEST_F(LearnFile, AFailedWriteKeepsThePreviousFile) {
    loadBookText(dir, "e2e4 e7e5\n");
    ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    const std::string previous = readFile(path);
    clearPositionTable();
    fillTable();
    // a file size limit makes the writes fail part way, as a full disk would
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 200;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    errno = 0;
    int result = saveLearnFile(path.c_str());
    int error = errno;
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readFile(path), previous);
    const std::set<std::string> names = {"test.boo", "test.lrn"};
    EXPECT_EQ(namesIn(dir.path), names);   // the cut temporary file is gone
    // the next save goes through and replaces the file
    ASSERT_EQ(saveLearnFile(path.c_str()), 1);
    EXPECT_GT(readFile(path).size(), previous.size());
    EXPECT_EQ(namesIn(dir.path), names);
}

}  // namespace
