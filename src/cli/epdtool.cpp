// epdtool.cpp: `zorvik epd`. Each EPD line is four FEN fields and then
// operations ending in ";" (bm Qxf7#; am Nc3; id "WAC.001";). The moves of
// bm and am are SAN, read with the same reader as the games of a PGN file.
// Every position is searched from an empty transposition table, without
// book or learned positions, so its result does not depend on the others.
#include "cli/epdtool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "board/fen.h"
#include "board/platform.h"
#include "board/san.h"
#include "board/tables.h"
#include "eval/evaluate.h"
#include "search/hash.h"
#include "search/search.h"

// types

struct EpdPosition {
    std::string fen;
    std::vector<Move> best, avoid;
    std::string bestText, avoidText;   // the moves as the file writes them
    std::string id;
};

// functions

static const char EpdUsage[] =
    "usage: zorvik epd FILE [--time S | --depth D | --nodes N]\n"
    "  Searches each position of FILE that has a bm or am operation (S seconds each,\n"
    "  default 1; or to depth D; or about N nodes), and prints one line per position:\n"
    "  its number and id, solved or failed, the move found, the score (centipawns,\n"
    "  side to move), the depth and the time; then \"solved N of M\". Lines without bm\n"
    "  or am, or whose position or moves cannot be read, are named on standard error\n"
    "  and not counted. Exits 1 when FILE holds no such position.\n";

static std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first n space-separated fields, and what follows them.
static bool splitFields(std::string_view line, int n, std::string* head, std::string_view* rest) {
    size_t at = 0;
    for (int i = 0; i < n; i++) {
        while (at < line.size() && line[at] == ' ') at++;
        if (at == line.size()) return false;
        while (at < line.size() && line[at] != ' ') at++;
    }
    *head = std::string(trimmed(line.substr(0, at)));
    *rest = line.substr(at);
    return true;
}

// The SAN moves of one operand list; false when one names no legal move.
static bool readMoves(std::string_view operands, std::vector<Move>* out) {
    size_t at = 0;
    while (at < operands.size()) {
        size_t end = operands.find(' ', at);
        if (end == std::string_view::npos) end = operands.size();
        std::string_view word = operands.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        Move m = 0;
        if (!sanToMove(pos, moveStack, word, &m)) return false;
        out->push_back(m);
    }
    return !out->empty();
}

// One operation "opcode operands"; the position is set up already.
static bool readOperation(std::string_view op, EpdPosition* p) {
    op = trimmed(op);
    size_t space = op.find(' ');
    std::string_view code = op.substr(0, space);
    std::string_view operands = space == std::string_view::npos ? "" : trimmed(op.substr(space + 1));
    if (code == "bm") {
        p->bestText = std::string(operands);
        return readMoves(operands, &p->best);
    }
    if (code == "am") {
        p->avoidText = std::string(operands);
        return readMoves(operands, &p->avoid);
    }
    if (code == "id") {
        if (operands.size() >= 2 && operands.front() == '"' && operands.back() == '"')
            operands = operands.substr(1, operands.size() - 2);
        p->id = std::string(operands);
    }
    return true;
}

// Sets the position up; false (and why) when the line is no test position.
static bool readEpdLine(std::string_view line, EpdPosition* p, const char** why) {
    std::string_view ops;
    if (!splitFields(line, 4, &p->fen, &ops) || p->fen.size() >= FEN_BUFFER_SIZE || !setupFen(pos, p->fen.c_str())) {
        *why = "no position";
        return false;
    }
    // an operand in quotes may hold a ";" of its own
    size_t at = 0;
    while (at < ops.size()) {
        size_t end = at;
        bool quoted = false;
        while (end < ops.size() && (quoted || ops[end] != ';')) quoted ^= ops[end++] == '"';
        if (!readOperation(ops.substr(at, end - at), p)) {
            *why = "a bm or am move that is no legal move";
            return false;
        }
        at = end + 1;
    }
    *why = "no bm or am";
    return !p->best.empty() || !p->avoid.empty();
}

static bool contains(const std::vector<Move>& moves, Move m) {
    for (Move x : moves)
        if (x == m) return true;
    return false;
}

static bool readLimits(int argc, char** argv, SearchLimits* limits) {
    double seconds = EPD_DEFAULT_SECONDS;
    int depth = MAX_ITERATION_DEPTH;
    uint64_t nodes = 0;
    if (argc == 2) {
        char* end = nullptr;
        double v = std::strtod(argv[1], &end);
        bool number = *argv[1] != 0 && *end == 0 && v > 0;
        if (std::strcmp(argv[0], "--time") == 0 && number && v <= 1e6) seconds = v;
        else if (std::strcmp(argv[0], "--depth") == 0 && number && v == int(v) && v <= MAX_ITERATION_DEPTH) {
            depth = int(v);
            seconds = 0;
        } else if (std::strcmp(argv[0], "--nodes") == 0 && number && v == double(uint64_t(v)) && v < 1e15) {
            nodes = uint64_t(v);
            seconds = 0;
        } else return false;
    } else if (argc != 0) return false;
    int64_t budget = seconds > 0 ? int64_t(seconds * 1000) : NO_HARD_LIMIT;
    *limits = {budget, 0, depth, false, false, false, true, false, nodes, seconds > 0, budget};
    // a test suite asks for the best move: the shortest mate, not the first found
    limits->mateStop = MATE_STOP_SHORTEST;
    return true;
}

static void searchPosition(int number, const EpdPosition& p, const SearchLimits& limits, int* solved) {
    hashClear();
    forgetEvaluations();
    ThinkResult result = {0, 0, 0, false};
    uint32_t start = tickCount();
    int moved = think(pos, limits, &result);
    uint32_t ms = tickCount() - start;
    bool ok = moved && (p.best.empty() || contains(p.best, result.bestMove)) &&
              !contains(p.avoid, result.bestMove);
    char san[SAN_BUFFER_SIZE] = "-";
    if (moved) moveToSan(pos, moveStack, result.bestMove, san);
    *solved += ok;
    std::string wanted = p.best.empty() ? "am " + p.avoidText : "bm " + p.bestText;
    if (!p.best.empty() && !p.avoid.empty()) wanted += "; am " + p.avoidText;
    std::printf("%d %s: %s %s (%s) score %d depth %d time %.2f s\n", number, p.id.empty() ? "-" : p.id.c_str(),
                ok ? "solved" : "failed", san, wanted.c_str(), result.score, result.depth, ms / 1000.0);
    std::fflush(stdout);
}

int epdCommand(int argc, char** argv) {
    SearchLimits limits;
    if (argc >= 1 && (std::strcmp(argv[0], "--help") == 0 || std::strcmp(argv[0], "-h") == 0)) {
        std::printf("%s", EpdUsage);
        return 0;
    }
    if (argc < 1 || argv[0][0] == '-' || !readLimits(argc - 1, argv + 1, &limits)) {
        std::fprintf(stderr, "%s", EpdUsage);
        return 2;
    }
    std::error_code ignored;
    std::ifstream in(argv[0], std::ios::binary);
    if (!in || std::filesystem::is_directory(argv[0], ignored)) {
        std::fprintf(stderr, "epd: cannot read %s\n", argv[0]);
        return 1;
    }
    initTables();
    hashInit();
    std::string line;
    int lineNumber = 0, positions = 0, solved = 0;
    while (std::getline(in, line)) {
        lineNumber++;
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);   // a UTF-8 byte order mark
        std::string_view text = trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        EpdPosition p;
        const char* why = "";
        if (!readEpdLine(text, &p, &why)) {
            std::fprintf(stderr, "epd: line %d skipped: %s\n", lineNumber, why);
            continue;
        }
        searchPosition(++positions, p, limits, &solved);
    }
    setStartPosition(pos);
    std::printf("solved %d of %d\n", solved, positions);
    // a file of no test (garbage, the wrong file) is no suite that passed
    if (positions == 0) {
        std::fprintf(stderr, "epd: %s holds no position with a bm or am operation\n", argv[0]);
        return 1;
    }
    return 0;
}
