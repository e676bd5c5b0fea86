// learnfile.cpp: the learn file, a headerless sequence of position-table
// records. The records are read and written field by field in little-endian
// order, so the file is the same whatever the build or machine. A save
// replaces the file in one rename, so the folder always holds a whole one.
// The owner's tools read and write the same records here, with the same
// checks, without the position table.
#include "book/learnfile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/notes.h"
#include "board/platform.h"
#include "book/postable.h"

// constants

static constexpr int TEMPORARY_NAME_TRIES = 100;   // names that exist already before a save gives up

// functions

static uint32_t readWord(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

static int readInt(const unsigned char* p) { return int(readWord(p)); }

static void writeWord(unsigned char* p, uint32_t w) {
    p[0] = (unsigned char)(w);
    p[1] = (unsigned char)(w >> 8);
    p[2] = (unsigned char)(w >> 16);
    p[3] = (unsigned char)(w >> 24);
}

static bool within(int value, int low, int high) { return value >= low && value <= high; }

// The fields hold only what the engine itself writes: a score inside the
// search window, a depth of an iteration, a counter that moves one step per
// lost game, a side and a book mark of 0 or 1. A flipped byte gives a value
// the search would overflow on (a score of INT_MIN cannot be negated).
static bool valuesAreSane(const unsigned char* record) {
    return within(readInt(record + LEARN_SCORE_OFFSET), -ENTRY_SCORE_LIMIT, ENTRY_SCORE_LIMIT)
        && within(readInt(record + LEARN_COUNT_OFFSET), -ENTRY_COUNT_LIMIT, ENTRY_COUNT_LIMIT)
        && within(readInt(record + LEARN_SIDE_OFFSET), 0, 1)
        && within(readInt(record + LEARN_DEPTH_OFFSET), 0, ENTRY_DEPTH_LIMIT)
        && within(readInt(record + LEARN_BOOK_OFFSET), 0, 1);
}

// Size of the sound record at offset p of the block, or 0 when the rest of the
// block does not start with one: a cut header, a size of 48 or less, a record
// running past the end, a text with no terminator inside its record, or a
// value the engine never writes.
static size_t recordAt(const unsigned char* block, size_t size, size_t p) {
    size_t rest = size - p;
    if (rest < size_t(LEARN_HEADER_BYTES)) return 0;
    int s = readInt(block + p + LEARN_SIZE_OFFSET);
    if (s <= LEARN_HEADER_BYTES || size_t(s) > rest) return 0;
    const void* text = block + p + LEARN_TEXT_OFFSET;
    if (!std::memchr(text, 0, size_t(s - LEARN_TEXT_OFFSET))) return 0;
    if (!valuesAreSane(block + p)) return 0;
    return size_t(s);
}

static void fillEntry(PositionEntry* e, unsigned char* record) {
    e->score = readInt(record + LEARN_SCORE_OFFSET);
    e->learnCount = readInt(record + LEARN_COUNT_OFFSET);
    e->side = readInt(record + LEARN_SIDE_OFFSET);
    e->depth = readInt(record + LEARN_DEPTH_OFFSET);
    e->recordSize = readInt(record + LEARN_SIZE_OFFSET);
    e->isBook = readInt(record + LEARN_BOOK_OFFSET);
    e->next = nullptr;
    e->key = HashKey(readWord(record + LEARN_KEY_LOW_OFFSET)) | HashKey(readWord(record + LEARN_KEY_HIGH_OFFSET)) << 32;
    e->text = reinterpret_cast<char*>(record + LEARN_TEXT_OFFSET);
}

// The whole file in one block; size 0 for an empty file. 0 when it cannot be
// read, -1 when the block cannot be had.
static int readWholeFile(FILE* file, unsigned char** block, size_t* size) {
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) return 0;
    *block = nullptr;
    *size = 0;
    if (length == 0) return 1;
    *block = static_cast<unsigned char*>(std::malloc(size_t(length)));
    if (!*block) return -1;
    // a file that shrank meanwhile shows as a cut record; one that grew is read only as far as the block goes
    *size = std::fread(*block, 1, size_t(length), file);
    return 1;
}

int loadLearnFile(const char* path) {
    printNote("# load learn file--> %s - ", path);
    FILE* file = std::fopen(path, "rb");
    unsigned char* block = nullptr;
    size_t size = 0;
    int got = file ? readWholeFile(file, &block, &size) : 0;
    if (got == 0) {
        if (file) std::fclose(file);
        // an interface reads "not found" at start-up as a failed start
        printNote(" none yet\n");
        return 0;
    }
    std::fclose(file);
    if (got < 0) {
        printNote(".... error: %s\n", "out of mem.");
        return 0;
    }
    // count the sound records first, so all their entries come in one allocation
    size_t count = 0, sound = 0;
    for (size_t s; sound < size && (s = recordAt(block, size, sound)) != 0; sound += s) count++;
    PositionEntry* entries = count ? static_cast<PositionEntry*>(std::calloc(count, sizeof(PositionEntry))) : nullptr;
    if (count && !entries) {
        std::free(block);
        printNote(".... error: %s\n", "out of mem.");
        return 0;
    }
    // the block and the entries stay for the rest of the run: the table points into them
    size_t p = 0;
    for (size_t i = 0; i < count; i++) {
        fillEntry(&entries[i], block + p);
        linkEntry(&entries[i]);
        p += size_t(entries[i].recordSize);
    }
    if (!count) std::free(block);
    if (sound < size) {
        printNote(".... error: %s\n", "file spoiled");
        return 0;
    }
    printNote(".... done\n");
    return 1;
}

// One entry as its record: header, text with terminator, zeros up to recordSize.
static bool writeRecord(FILE* file, const PositionEntry* e) {
    size_t length = std::strlen(e->text);
    size_t size = size_t(e->recordSize);
    if (size < length + LEARN_HEADER_BYTES) size = length + LEARN_HEADER_BYTES;  // never cut a text
    unsigned char header[LEARN_TEXT_OFFSET] = {};
    writeWord(header + LEARN_SCORE_OFFSET, uint32_t(e->score));
    writeWord(header + LEARN_COUNT_OFFSET, uint32_t(e->learnCount));
    writeWord(header + LEARN_SIDE_OFFSET, uint32_t(e->side));
    writeWord(header + LEARN_DEPTH_OFFSET, uint32_t(e->depth));
    writeWord(header + LEARN_SIZE_OFFSET, uint32_t(size));
    writeWord(header + LEARN_BOOK_OFFSET, uint32_t(e->isBook));
    writeWord(header + LEARN_KEY_LOW_OFFSET, uint32_t(e->key));
    writeWord(header + LEARN_KEY_HIGH_OFFSET, uint32_t(e->key >> 32));
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header) return false;
    if (std::fwrite(e->text, 1, length + 1, file) != length + 1) return false;
    static const unsigned char zeros[64] = {};
    for (size_t left = size - LEARN_TEXT_OFFSET - length - 1; left > 0;) {
        size_t n = left < sizeof zeros ? left : sizeof zeros;
        if (std::fwrite(zeros, 1, n, file) != n) return false;
        left -= n;
    }
    return true;
}

// the engine's table, bucket by bucket in chain order
static bool writeTable(FILE* file, const void*) {
    for (int bucket = 0; bucket < POSITION_BUCKETS; bucket++)
        for (const PositionEntry* e = PositionTable[bucket]; e; e = e->next)
            if (!writeRecord(file, e)) return false;
    return true;
}

// A temporary file beside the learn file under a name no other save uses,
// open for writing; its name in *name. Copies of the engine that do not know
// of each other (other users, containers sharing the folder, other probe
// names) may all save at the same moment, and each must write a file of its
// own: the process id keeps the copies on one machine apart, the counter the
// saves of one process, the mixed clock and address the copies in
// containers, whose process ids repeat. The name is only a good guess:
// createNewFile refuses a name that exists (a file, a link, a folder), and
// then the next one is tried. Null with errno set.
static FILE* createTemporaryFile(const char* path, std::string* name) {
    static std::atomic<unsigned> counter{0};
    uint64_t mix = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
                 ^ uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) << 17
                 ^ uint64_t(reinterpret_cast<uintptr_t>(name));
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; attempt++) {
        // splitmix64: every bit of the clocks reaches the name
        mix += 0x9e3779b97f4a7c15ull;
        uint64_t random = mix;
        random = (random ^ (random >> 30)) * 0xbf58476d1ce4e5b9ull;
        random = (random ^ (random >> 27)) * 0x94d049bb133111ebull;
        random ^= random >> 31;
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".%u-%u-%08x.tmp", processId(), counter.fetch_add(1),
                      unsigned(random));
        *name = std::string(path) + suffix;
        FILE* file = createNewFile(name->c_str());
        if (file || errno != EEXIST) return file;
    }
    return nullptr;   // errno is EEXIST
}

// The records go to a temporary file of this save beside the old one, which
// is replaced only after a complete write, in one rename: a crash, a full
// disk or another copy saving at the same moment never leaves the folder
// without a whole learn file (of two copies saving at once, the last rename
// wins). Temporary files of other saves are never touched: they may be in
// the middle of their write.
typedef bool (*RecordWriter)(FILE* file, const void* records);

static int replaceLearnFile(const char* path, RecordWriter writeRecords, const void* records) {
    std::string temporary;
    FILE* file = createTemporaryFile(path, &temporary);
    if (!file) return 0;   // errno from the open
    keepFileMode(file, path);
    int error = 0;   // the first failure's errno
    bool written = writeRecords(file, records);
    if (!written) error = errno;
    // flushed and on the disk before the rename, so a crash right after it
    // cannot leave a renamed file whose bytes never arrived
    if (!syncFile(file) || std::ferror(file)) {
        if (written) error = errno;
        written = false;
    }
    if (std::fclose(file) != 0) {
        if (written) error = errno;
        written = false;
    }
    if (written && !replaceFile(temporary.c_str(), path)) {
        error = errno;
        written = false;
    }
    if (!written) {
        std::remove(temporary.c_str());
        errno = error ? error : EIO;
        return 0;
    }
    return 1;
}

int saveLearnFile(const char* path) { return replaceLearnFile(path, writeTable, nullptr); }

// ---- records without the table, for the owner's tools

static LearnRecord recordFrom(const unsigned char* record) {
    LearnRecord r;
    r.score = readInt(record + LEARN_SCORE_OFFSET);
    r.learnCount = readInt(record + LEARN_COUNT_OFFSET);
    r.side = readInt(record + LEARN_SIDE_OFFSET);
    r.depth = readInt(record + LEARN_DEPTH_OFFSET);
    r.recordSize = readInt(record + LEARN_SIZE_OFFSET);
    r.isBook = readInt(record + LEARN_BOOK_OFFSET);
    r.key = HashKey(readWord(record + LEARN_KEY_LOW_OFFSET)) | HashKey(readWord(record + LEARN_KEY_HIGH_OFFSET)) << 32;
    r.text = reinterpret_cast<const char*>(record + LEARN_TEXT_OFFSET);   // up to its terminator
    return r;
}

// The whole file as a string: the loader reads it in one go as well, so a
// file that changes meanwhile is seen the same way.
static bool readFileBytes(const char* path, std::string* bytes) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->append(buffer, n);
    bool read = !std::ferror(file);
    int error = errno;
    std::fclose(file);
    errno = error;
    return read;
}

int readLearnRecords(const char* path, std::vector<LearnRecord>* records, size_t* soundBytes,
                     size_t* totalBytes) {
    std::string bytes;
    if (!readFileBytes(path, &bytes)) return LEARN_READ_MISSING;
    const unsigned char* block = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size(), p = 0;
    // the loader's walk: record after record while each one is sound
    for (size_t s; p < size && (s = recordAt(block, size, p)) != 0; p += s) records->push_back(recordFrom(block + p));
    *soundBytes = p;
    *totalBytes = size;
    return p < size ? LEARN_READ_SPOILED : LEARN_READ_SOUND;
}

static bool writeRecordList(FILE* file, const void* records) {
    for (const LearnRecord& r : *static_cast<const std::vector<LearnRecord>*>(records)) {
        PositionEntry e{};
        e.score = r.score;
        e.learnCount = r.learnCount;
        e.side = r.side;
        e.depth = r.depth;
        e.recordSize = r.recordSize;
        e.isBook = r.isBook;
        e.key = r.key;
        e.text = const_cast<char*>(r.text.c_str());   // only read
        if (!writeRecord(file, &e)) return false;
    }
    return true;
}

int saveLearnRecords(const char* path, const std::vector<LearnRecord>& records) {
    return replaceLearnFile(path, writeRecordList, &records);
}
