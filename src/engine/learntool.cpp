// learntool.cpp: `zorvik learn show` and `zorvik learn merge`, the owner's
// view of what the engine learned. Both read the files with the loader's
// rules (book/learnfile.cpp), so a file they refuse is one the engine would
// call spoiled, and the merge writes its result the way the engine saves.
#include "engine/learntool.h"

#include <cerrno>
#include <cinttypes>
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
    "Usage: " PROGRAM_NAME " learn merge A.lrn B.lrn ... --out OUT.lrn\n"
    "One learn file holding every position of the inputs. A position (same key,\n"
    "side and text) found in several records keeps the score and depth of the\n"
    "deepest search (of equal depths the first one given), the sum of the\n"
    "learning counts (held within -1000000..1000000, as the engine does) and the\n"
    "book mark when any record has it. A missing or damaged input (the engine's\n"
    "\"file spoiled\"), an input given twice or an output that is one of the\n"
    "inputs refuse the whole merge: nothing is written, exit status 1 (2 for\n"
    "wrong arguments). OUT.lrn is replaced in one rename, like a save.\n";

// types

// how a position is told apart, as the table's look-up does
typedef std::tuple<HashKey, int, std::string> PositionId;

// functions

static void printRecordLine(const LearnRecord& r) {
    std::string origin;
    std::string fen = positionTextToFen(r.text.c_str(), &origin);
    std::printf("%s side %c score %d depth %d count %d book %d pawn %s\n", fen.empty() ? r.text.c_str() : fen.c_str(),
                r.side == 0 ? 'w' : 'b', r.score, r.depth, r.learnCount, r.isBook, origin.c_str());
}

// The records of one file; false, with the reason on standard error, when it
// is missing or damaged (then *records holds the sound ones before the damage).
static bool readInput(const char* tool, const char* path, std::vector<LearnRecord>* records) {
    size_t sound = 0, total = 0;
    int got = readLearnRecords(path, records, &sound, &total);
    if (got == LEARN_READ_MISSING) {
        std::fprintf(stderr, PROGRAM_NAME " learn %s: %s: %s\n", tool, path, std::strerror(errno));
        return false;
    }
    if (got == LEARN_READ_SPOILED) {
        std::fprintf(stderr, PROGRAM_NAME " learn %s: %s - .... error: file spoiled after %zu sound records"
                     " (byte %zu of %zu)\n", tool, path, records->size(), sound, total);
        return false;
    }
    return true;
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
    if (argc == 0) locateFiles(programDir);   // only looks: makes no folder
    const char* path = argc == 1 ? argv[0] : learnPath;
    std::vector<LearnRecord> records;
    bool sound = readInput("show", path, &records);
    for (const LearnRecord& r : records) printRecordLine(r);   // the sound part of a damaged file too
    return sound ? 0 : EXIT_DAMAGED;
}

// ---- merge

static void mergeInto(LearnRecord* kept, const LearnRecord& other) {
    if (other.depth > kept->depth) {   // equal depths: the earlier record stays
        kept->score = other.score;
        kept->depth = other.depth;
    }
    int64_t count = int64_t(kept->learnCount) + other.learnCount;
    if (count > ENTRY_COUNT_LIMIT) count = ENTRY_COUNT_LIMIT;
    if (count < -ENTRY_COUNT_LIMIT) count = -ENTRY_COUNT_LIMIT;
    kept->learnCount = int(count);
    if (other.isBook) kept->isBook = 1;
    if (other.recordSize > kept->recordSize) kept->recordSize = other.recordSize;
}

// Every position once, in the engine's bucket order (the order of first
// appearance inside a bucket).
static std::vector<LearnRecord> mergeRecords(const std::vector<std::vector<LearnRecord>>& inputs) {
    std::vector<LearnRecord> merged;
    std::map<PositionId, size_t> where;
    for (const std::vector<LearnRecord>& records : inputs)
        for (const LearnRecord& r : records) {
            auto [at, isNew] = where.try_emplace(PositionId(r.key, r.side, r.text), merged.size());
            if (isNew)
                merged.push_back(r);
            else
                mergeInto(&merged[at->second], r);
        }
    std::vector<std::vector<LearnRecord>> buckets(POSITION_BUCKETS);
    for (LearnRecord& r : merged) buckets[r.key & 0xFFFF].push_back(std::move(r));
    merged.clear();
    for (auto& bucket : buckets)
        for (LearnRecord& r : bucket) merged.push_back(std::move(r));
    return merged;
}

static bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// The inputs and the output from the words; false with the reason said.
static bool readMergeArguments(int argc, char** argv, std::vector<std::string>* inputs, std::string* out) {
    for (int i = 0; i < argc; i++) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc && out->empty())
            *out = argv[++i];
        else if (argv[i][0] == '-' && argv[i][1])
            return false;   // an unknown option, or --out twice or without its file
        else
            inputs->push_back(argv[i]);
    }
    return !inputs->empty() && !out->empty();
}

// An output that is an input, or an input given twice, would count records twice or lose them.
static bool filesAreApart(const std::vector<std::string>& inputs, const std::string& out) {
    for (size_t i = 0; i < inputs.size(); i++) {
        if (sameFile(inputs[i], out)) {
            std::fprintf(stderr, PROGRAM_NAME " learn merge: %s: the output is one of the inputs; nothing written\n",
                         out.c_str());
            return false;
        }
        for (size_t j = 0; j < i; j++)
            if (sameFile(inputs[i], inputs[j])) {
                std::fprintf(stderr, PROGRAM_NAME " learn merge: %s: given twice (as %s); nothing written\n",
                             inputs[i].c_str(), inputs[j].c_str());
                return false;
            }
    }
    return true;
}

static int mergeCommand(int argc, char** argv) {
    if (argc == 1 && isHelp(argv[0])) {
        std::fputs(MERGE_HELP, stdout);
        return 0;
    }
    std::vector<std::string> inputs;
    std::string out;
    if (!readMergeArguments(argc, argv, &inputs, &out)) {
        std::fputs(MERGE_HELP, stderr);
        return EXIT_USAGE;
    }
    std::vector<std::vector<LearnRecord>> records(inputs.size());
    size_t read = 0;
    for (size_t i = 0; i < inputs.size(); i++) {
        if (!readInput("merge", inputs[i].c_str(), &records[i])) {
            std::fprintf(stderr, PROGRAM_NAME " learn merge: nothing written\n");
            return EXIT_DAMAGED;
        }
        read += records[i].size();
    }
    if (!filesAreApart(inputs, out)) return EXIT_DAMAGED;
    std::vector<LearnRecord> merged = mergeRecords(records);
    if (!saveLearnRecords(out.c_str(), merged)) {
        std::fprintf(stderr, PROGRAM_NAME " learn merge: %s: %s; nothing written\n", out.c_str(), std::strerror(errno));
        return EXIT_DAMAGED;
    }
    std::printf("%zu records of %zu files: %zu positions written to %s\n", read, inputs.size(), merged.size(),
                out.c_str());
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
