// learntool.cpp: `zorvik learn show` and `zorvik learn merge`, the owner's
// view of what the engine learned. Both read the files with the loader's
// rules (book/learnfile.cpp), so a file they refuse is one the engine would
// call spoiled, and the merge writes its result the way the engine saves.
#include "cli/learntool.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "book/learnfile.h"
#include "book/postable.h"
#include "engine/files.h"

// constants

static constexpr int EXIT_DAMAGED = 1;   // an input is missing, spoiled, or the output cannot be written
static constexpr int EXIT_USAGE = 2;

static const char* const SHOW_HELP =
    "Usage: " PROGRAM_NAME " learn show [FILE]\n"
    "One line per record of the learn file (without FILE: the one the engine\n"
    "itself reads when started the same way), in the file's order:\n"
    "  PLACEMENT SIDE CASTLING EP side S score N depth N count N book B pawn SQ\n"
    "The first four words are the position as FEN without the move counters; the\n"
    "en passant square is given when the last pawn move can have been a double\n"
    "step. Then the record's side to move (w or b), its score (centipawns, side to\n"
    "move's view), the depth of the search behind it, its learning count and its\n"
    "book mark (1 book position, 0 learned), and where the pawn of the last move\n"
    "came from when that move was a pawn's (- otherwise): the engine tells\n"
    "positions apart by it too. A text that is no position is printed as it is.\n"
    "Sort by score with sort -k8,8n, by depth with sort -k10,10n.\n"
    "A damaged file: the sound records before the damage, then \"file spoiled\" on\n"
    "standard error and exit status 1.\n";

static const char* const MERGE_HELP =
    "Usage: " PROGRAM_NAME " learn merge A.lrn B.lrn ... [--base BASE.lrn] --out OUT.lrn [--force]\n"
    "One learn file holding every position of the inputs. A position (same key,\n"
    "side and text) found in several records keeps the score and depth of the\n"
    "deepest search (of equal depths the first one given), the sum of the\n"
    "learning counts (held within -1000000..1000000, as the engine does) and the\n"
    "book mark when any record has it. --base names the learn file the inputs\n"
    "all started from: each input then adds only what its counts moved since,\n"
    "and the base's positions are kept too. A missing or damaged file (the\n"
    "engine's \"file spoiled\"), a file given twice or an output that is one of\n"
    "them refuse the whole merge: nothing is written, exit status 1 (2 for\n"
    "wrong arguments); so does an OUT.lrn that exists and is no learn file,\n"
    "unless --force. OUT.lrn is replaced in one rename, like a save, and keeps\n"
    "its mode.\n";

// types

// how a position is told apart, as the table's look-up does
typedef std::tuple<HashKey, int, std::string> PositionId;

// functions

static void printRecordLine(const LearnRecord& r) {
    std::string origin;
    std::string fen = positionTextToFen(r.text.c_str(), &origin);
    std::printf("%s side %c score %d depth %d count %d book %d pawn %s\n", fen.empty() ? r.text.c_str() : fen.c_str(),
                r.side == WHITE ? 'w' : 'b', r.score, r.depth, r.learnCount, r.isBook, origin.c_str());
}

// What reading a file gave, to be said once its records are out.
struct InputRead {
    int got;              // LEARN_READ_...
    int error;            // errno of a file that cannot be read
    size_t sound, total;  // bytes of sound records, bytes of the file
};

static InputRead readInput(const char* path, std::vector<LearnRecord>* records) {
    InputRead r{};
    r.got = readLearnRecords(path, records, &r.sound, &r.total);
    r.error = errno;
    return r;
}

// false, with the reason on standard error, when the file is missing or
// damaged (in the loader's words, with the sound records before the damage)
static bool inputIsSound(const char* tool, const char* path, const InputRead& r, size_t records) {
    if (r.got == LEARN_READ_MISSING)
        std::fprintf(stderr, PROGRAM_NAME " learn %s: %s: %s\n", tool, path, std::strerror(r.error));
    else if (r.got == LEARN_READ_SPOILED)
        std::fprintf(stderr, PROGRAM_NAME " learn %s: %s - .... error: file spoiled after %zu sound records"
                     " (byte %zu of %zu)\n", tool, path, records, r.sound, r.total);
    return r.got == LEARN_READ_SOUND;
}

static bool isHelp(const char* word) { return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0; }

static int showCommand(int argc, char** argv, const char* programDir) {
    if (argc == 1 && isHelp(argv[0])) {
        std::fputs(SHOW_HELP, stdout);
        return 0;
    }
    if (argc > 1 || (argc == 1 && argv[0][0] == '-')) {
        std::fputs(SHOW_HELP, stderr);
        return EXIT_USAGE;
    }
    FilePaths files;
    if (argc == 0) locateFiles(&files, programDir);   // only looks: makes no folder
    const char* path = argc == 1 ? argv[0] : files.learn.c_str();
    std::vector<LearnRecord> records;
    InputRead read = readInput(path, &records);
    for (const LearnRecord& r : records) printRecordLine(r);   // a damaged file's sound records too
    std::fflush(stdout);   // the lines before the word on the damage
    return inputIsSound("show", path, read, records.size()) ? 0 : EXIT_DAMAGED;
}

// ---- merge

// The merged table: one record per position, with the learning count it
// gathers kept apart, in 64 bits, until all are in.
struct Merging {
    std::vector<LearnRecord> records;
    std::vector<int64_t> counts;
    std::map<PositionId, size_t> where;
};

static PositionId idOf(const LearnRecord& r) { return PositionId(r.key, r.side, r.text); }

// r joins its position, adding `count` to its learning count: the deeper
// search's score and depth stay (an equal depth keeps the earlier record's),
// a book mark stays.
static void addRecord(Merging* m, const LearnRecord& r, int64_t count) {
    auto [at, isNew] = m->where.try_emplace(idOf(r), m->records.size());
    if (isNew) {
        m->records.push_back(r);
        m->counts.push_back(count);
        return;
    }
    LearnRecord& kept = m->records[at->second];
    m->counts[at->second] += count;
    if (r.depth > kept.depth) {
        kept.score = r.score;
        kept.depth = r.depth;
    }
    if (r.isBook) kept.isBook = 1;
    if (r.recordSize > kept.recordSize) kept.recordSize = r.recordSize;
}

// Every position once, in the engine's bucket order (the order of first
// appearance inside a bucket). With a base, the file the inputs all started
// from, an input adds only what its count moved since the base, and the
// base's own count is added once; the base's records come last, so an
// input's score wins an equal depth.
static std::vector<LearnRecord> mergeRecords(const std::vector<std::vector<LearnRecord>>& inputs,
                                             const std::vector<LearnRecord>& base) {
    std::map<PositionId, int> baseCounts;
    for (const LearnRecord& r : base) baseCounts.try_emplace(idOf(r), r.learnCount);
    Merging m;
    for (const std::vector<LearnRecord>& records : inputs)
        for (const LearnRecord& r : records) {
            auto b = baseCounts.find(idOf(r));
            addRecord(&m, r, int64_t(r.learnCount) - (b == baseCounts.end() ? 0 : b->second));
        }
    for (const LearnRecord& r : base) addRecord(&m, r, r.learnCount);
    std::vector<std::vector<LearnRecord>> buckets(POSITION_BUCKETS);
    for (size_t i = 0; i < m.records.size(); i++) {
        // held within the bounds the engine keeps and its loader accepts
        int64_t count = std::clamp<int64_t>(m.counts[i], -ENTRY_COUNT_LIMIT, ENTRY_COUNT_LIMIT);
        m.records[i].learnCount = int(count);
        buckets[m.records[i].key & 0xFFFF].push_back(std::move(m.records[i]));
    }
    std::vector<LearnRecord> merged;
    for (auto& bucket : buckets)
        for (LearnRecord& r : bucket) merged.push_back(std::move(r));
    return merged;
}

struct MergeArguments {
    std::vector<std::string> inputs;
    std::string out;
    std::string base;   // "" for none
    bool force = false;   // an output that is no learn file may be replaced
};

// An option's file; false when it is missing or the option came already.
static bool optionFile(int argc, char** argv, int* i, std::string* file) {
    if (*i + 1 >= argc || !file->empty()) return false;
    *file = argv[++*i];
    return !file->empty();
}

// The inputs, the output and the base from the words; false for anything else.
static bool readMergeArguments(int argc, char** argv, MergeArguments* a) {
    for (int i = 0; i < argc; i++) {
        bool taken = true;
        if (std::strcmp(argv[i], "--out") == 0)
            taken = optionFile(argc, argv, &i, &a->out);
        else if (std::strcmp(argv[i], "--base") == 0)
            taken = optionFile(argc, argv, &i, &a->base);
        else if (std::strcmp(argv[i], "--force") == 0)
            a->force = true;
        else if (argv[i][0] == '-' && argv[i][1])
            taken = false;   // an unknown option
        else
            a->inputs.push_back(argv[i]);
        if (!taken) return false;
    }
    return !a->inputs.empty() && !a->out.empty();
}

// An output that is an input, or a file given twice, would count records
// twice or lose them.
static bool filesAreApart(const MergeArguments& a) {
    std::vector<std::string> read = a.inputs;
    if (!a.base.empty()) read.push_back(a.base);
    for (size_t i = 0; i < read.size(); i++) {
        if (sameFile(read[i].c_str(), a.out.c_str())) {
            std::fprintf(stderr, PROGRAM_NAME " learn merge: %s: the output is one of the inputs; nothing written\n",
                         a.out.c_str());
            return false;
        }
        for (size_t j = 0; j < i; j++)
            if (sameFile(read[i].c_str(), read[j].c_str())) {
                std::fprintf(stderr, PROGRAM_NAME " learn merge: %s: given twice (as %s); nothing written\n",
                             read[i].c_str(), read[j].c_str());
                return false;
            }
    }
    return true;
}

// An existing output is replaced without a word only when it is a learn
// file the engine would load: anything else (notes, a damaged learn file
// kept for a look) needs --force.
static bool outputMayBeReplaced(const MergeArguments& a) {
    std::error_code error;
    if (a.force || !std::filesystem::exists(a.out, error)) return true;
    std::vector<LearnRecord> records;
    size_t sound = 0, total = 0;
    if (std::filesystem::is_regular_file(a.out, error) &&
        readLearnRecords(a.out.c_str(), &records, &sound, &total) == LEARN_READ_SOUND)
        return true;
    std::fprintf(stderr, PROGRAM_NAME " learn merge: %s exists and is no learn file (--force replaces it);"
                 " nothing written\n", a.out.c_str());
    return false;
}

// false, with the reason said, when the file is missing or damaged
static bool readMergeInput(const std::string& path, std::vector<LearnRecord>* records) {
    InputRead read = readInput(path.c_str(), records);
    if (inputIsSound("merge", path.c_str(), read, records->size())) return true;
    std::fprintf(stderr, PROGRAM_NAME " learn merge: nothing written\n");
    return false;
}

static int mergeCommand(int argc, char** argv) {
    if (argc == 1 && isHelp(argv[0])) {
        std::fputs(MERGE_HELP, stdout);
        return 0;
    }
    MergeArguments a;
    if (!readMergeArguments(argc, argv, &a)) {
        std::fputs(MERGE_HELP, stderr);
        return EXIT_USAGE;
    }
    std::vector<std::vector<LearnRecord>> records(a.inputs.size());
    std::vector<LearnRecord> base;
    size_t read = 0;
    for (size_t i = 0; i < a.inputs.size(); i++) {
        if (!readMergeInput(a.inputs[i], &records[i])) return EXIT_DAMAGED;
        read += records[i].size();
    }
    if (!a.base.empty() && !readMergeInput(a.base, &base)) return EXIT_DAMAGED;
    if (!filesAreApart(a) || !outputMayBeReplaced(a)) return EXIT_DAMAGED;
    std::vector<LearnRecord> merged = mergeRecords(records, base);
    if (!saveLearnRecords(a.out.c_str(), merged)) {
        std::fprintf(stderr, PROGRAM_NAME " learn merge: %s: %s; nothing written\n", a.out.c_str(),
                     std::strerror(errno));
        return EXIT_DAMAGED;
    }
    std::printf("%zu records of %zu files", read, a.inputs.size());
    if (!a.base.empty()) std::printf(" and %zu of the base", base.size());
    std::printf(": %zu positions written to %s\n", merged.size(), a.out.c_str());
    return 0;
}

int learnCommand(int argc, char** argv, const char* programDir) {
    if (argc >= 1 && std::strcmp(argv[0], "show") == 0) return showCommand(argc - 1, argv + 1, programDir);
    if (argc >= 1 && std::strcmp(argv[0], "merge") == 0) return mergeCommand(argc - 1, argv + 1);
    FILE* to = argc == 1 && isHelp(argv[0]) ? stdout : stderr;
    std::fputs(SHOW_HELP, to);
    std::fputs(MERGE_HELP, to);
    return to == stdout ? 0 : EXIT_USAGE;
}
