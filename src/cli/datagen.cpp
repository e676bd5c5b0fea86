// datagen.cpp: `zorvik datagen`: games of the engine against itself (the
// modern search unless --search classic) at a
// fixed node count a move, from shuffled openings, each writing a few of
// its quiet positions, chosen at random, with the game's result. A
// position is kept only past the opening plies, out of check, with a score
// that is no mate, and quiet: the quiescence search's score is the static
// score. Several threads are several copies of the program (each searcher
// and its table belong to one process); the first copy gathers their lines
// into the file and shows the progress.
#include "cli/datagen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/attack.h"
#include "board/fen.h"
#include "board/history.h"
#include "board/platform.h"
#include "board/score.h"
#include "board/tables.h"
#include "cli/numbers.h"
#include "eval/evaluate.h"
#include "search/hash.h"
#include "search/quiesce.h"
#include "search/search.h"
#include "search/state.h"

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

// constants

constexpr int OPENING_PLIES = 8;          // plies past the opening before a position is kept
constexpr int ADJUDICATE_SCORE = 1000;    // a side this far ahead ...
constexpr int ADJUDICATE_PLIES = 8;       // ... for this many plies running wins
constexpr int DRAW_SCORE = 10;            // both sides this close to equal ...
constexpr int DRAW_PLIES = 40;            // ... for this many plies after DRAW_FROM_PLY is drawn
constexpr int DRAW_FROM_PLY = 80;
constexpr int MAX_DATAGEN_THREADS = 64;
constexpr int PROGRESS_SECONDS = 10;      // between progress lines
constexpr int LINE_SIZE = 512;

// types

struct DatagenSettings {
    long games = 0;
    long nodes = 0;
    long threads = 1;
    unsigned long seed = 1;
    long positions = 8;                   // kept per game at most
    long part = 0, parts = 1;             // this copy plays games part, part + parts, ...
    SearchKind search = SearchKind::modern;
    const char* out = nullptr;
    const char* openings = "/work/shared/openings/2moves_v1.epd";
};

// A game's kept positions and its result once known.
struct SelfPlayGame {
    std::vector<std::string> fens;
    const char* result = "1/2-1/2";
};

// functions

static int usage() {
    std::fprintf(stderr, "usage: zorvik datagen --games N --nodes K --out FILE [--threads T] [--seed S] "
                         "[--openings FILE] [--positions P] [--search modern|classic]\n");
    return 2;
}

static int readOptions(int argc, char** argv, DatagenSettings& s) {
    for (int i = 0; i + 1 < argc; i += 2) {
        const char *a = argv[i], *v = argv[i + 1];
        long n = 0;
        if (std::strcmp(a, "--out") == 0) s.out = v;
        else if (std::strcmp(a, "--openings") == 0) s.openings = v;
        else if (std::strcmp(a, "--games") == 0 && readWholeNumber(v, 1, 100000000, &n)) s.games = n;
        else if (std::strcmp(a, "--nodes") == 0 && readWholeNumber(v, 1, 1000000000, &n)) s.nodes = n;
        else if (std::strcmp(a, "--threads") == 0 && readWholeNumber(v, 1, MAX_DATAGEN_THREADS, &n)) s.threads = n;
        else if (std::strcmp(a, "--seed") == 0 && readWholeNumber(v, 0, 2000000000, &n)) s.seed = (unsigned long)n;
        else if (std::strcmp(a, "--positions") == 0 && readWholeNumber(v, 1, 1000, &n)) s.positions = n;
        else if (std::strcmp(a, "--search") == 0 && (!std::strcmp(v, "modern") || !std::strcmp(v, "classic")))
            s.search = std::strcmp(v, "modern") == 0 ? SearchKind::modern : SearchKind::classic;
        else if (std::strcmp(a, "--part") == 0 && readWholeNumber(v, 0, MAX_DATAGEN_THREADS, &n)) s.part = n;
        else if (std::strcmp(a, "--parts") == 0 && readWholeNumber(v, 1, MAX_DATAGEN_THREADS, &n)) s.parts = n;
        else return 0;
    }
    return argc % 2 == 0 && s.games > 0 && s.nodes > 0 && s.part < s.parts;
}

// The openings file's positions, in the order the seed shuffles them.
static bool readOpenings(const DatagenSettings& s, std::vector<std::string>* out) {
    FILE* f = std::fopen(s.openings, "rb");
    if (!f) return false;
    auto p = std::make_unique<Position>();
    char line[LINE_SIZE];
    while (std::fgets(line, sizeof line, f)) {
        line[std::strcspn(line, ";\r\n")] = '\0';
        if (line[0] && setupFen(*p, line)) out->emplace_back(line);
    }
    std::fclose(f);
    std::mt19937_64 rng(s.seed);
    std::shuffle(out->begin(), out->end(), rng);
    return !out->empty();
}

// Quiet: the quiescence search finds nothing the static score misses.
static bool isQuiet(SearchWorker& w, const Position& p, const SearchLimits& limits) {
    resetSearchState(w, limits);
    w.pos = p;
    w.pos.ply = 0;
    clearEvalCache(w.eval);
    int e = evaluate(w.pos, w.eval, -INFINITY_SCORE, INFINITY_SCORE);
    return quiesce(w, -INFINITY_SCORE, INFINITY_SCORE, false) == e;
}

// Drawn by the rules alone: a position seen before on the run of reversible
// moves, a hundred reversible plies, or no pawns and at most a minor piece a side.
static bool drawnByRule(const Position& p) {
    int n = p.gameLength, reversible = 0;
    for (int i = n - 1; i >= 0 && !isIrreversible(p.moveHistory[i]); i--) {
        reversible++;
        // keyHistory[i - 1]: the position before move i, n - i plies back
        if (i >= 1 && (n - i) % 2 == 0 && p.keyHistory[i - 1] == p.hashKey) return true;
    }
    if (reversible >= 100) return true;
    if (p.typeBits[PAWN] | p.typeBits[ROOK] | p.typeBits[QUEEN]) return false;
    for (int s = WHITE; s <= BLACK; s++)
        if (p.pieceCount[s][KNIGHT] + p.pieceCount[s][BISHOP] > 1) return false;
    return true;
}

// Plays one game from the opening; the kept positions and the result.
static SelfPlayGame playGame(const std::string& opening, const DatagenSettings& s, std::mt19937_64& rng,
                           SearchWorker& quiet, MoveStack& ms) {
    SearchLimits limits = {NO_HARD_LIMIT, 0, MAX_ITERATION_DEPTH, false, false, false, true, false,
                           uint64_t(s.nodes), false};
    limits.search = s.search;
    auto p = std::make_unique<Position>();
    setupFen(*p, opening.c_str());
    hashClear();
    forgetEvaluations();
    std::vector<std::string> candidates;
    SelfPlayGame g;
    int ahead = 0, level = 0;
    for (int ply = 0; p->gameLength < MAX_GAME_MOVES; ply++) {
        p->ply = 0;
        if (!generateLegalMoves(*p, ms) || ms.start[1] == ms.start[0]) {
            if (inCheck(*p)) g.result = p->sideToMove == WHITE ? "0-1" : "1-0";
            break;
        }
        if (drawnByRule(*p)) break;
        bool checked = inCheck(*p);
        ThinkResult r;
        think(*p, limits, &r);
        int white = p->sideToMove == WHITE ? r.score : -r.score;
        bool mate = r.score >= MATE_THRESHOLD || r.score <= -MATE_THRESHOLD;
        if (ply >= OPENING_PLIES && !checked && !mate && isQuiet(quiet, *p, limits)) {
            char fen[FEN_BUFFER_SIZE];
            positionFen(*p, fen, sizeof fen);
            candidates.emplace_back(fen);
        }
        ahead = white >= ADJUDICATE_SCORE ? (ahead > 0 ? ahead + 1 : 1) : white <= -ADJUDICATE_SCORE ? (ahead < 0 ? ahead - 1 : -1) : 0;
        if (ahead >= ADJUDICATE_PLIES || ahead <= -ADJUDICATE_PLIES) {
            g.result = ahead > 0 ? "1-0" : "0-1";
            break;
        }
        level = ply >= DRAW_FROM_PLY && white <= DRAW_SCORE && white >= -DRAW_SCORE ? level + 1 : 0;
        if (level >= DRAW_PLIES) break;
        playGameMove(*p, r.bestMove);
    }
    std::shuffle(candidates.begin(), candidates.end(), rng);
    if (long(candidates.size()) > s.positions) candidates.resize(size_t(s.positions));
    g.fens = std::move(candidates);
    return g;
}

// One copy's share of the games, each written as its positions and a "#" line.
static int playShare(const DatagenSettings& s, FILE* out) {
    std::vector<std::string> openings;
    if (!readOpenings(s, &openings)) {
        std::fprintf(stderr, "datagen: no openings in %s\n", s.openings);
        return 1;
    }
    initTables();
    hashInit();
    auto quiet = std::make_unique<SearchWorker>();
    auto ms = std::make_unique<MoveStack>();
    std::mt19937_64 rng(s.seed * 1000003ULL + (unsigned long)s.part);
    for (long game = s.part; game < s.games; game += s.parts) {
        SelfPlayGame g = playGame(openings[size_t(game) % openings.size()], s, rng, *quiet, *ms);
        for (const std::string& fen : g.fens) std::fprintf(out, "%s %s\n", fen.c_str(), g.result);
        std::fprintf(out, "#\n");
        std::fflush(out);
    }
    return 0;
}

// What the gathering copy counts, under its lock.
struct Gathered {
    std::mutex lock;
    FILE* out = nullptr;
    long games = 0, positions = 0;
    bool failed = false;
};

// Reads one copy's lines into the file.
static void gather(FILE* in, Gathered& g) {
    char line[LINE_SIZE];
    while (std::fgets(line, sizeof line, in)) {
        std::lock_guard<std::mutex> hold(g.lock);
        if (line[0] == '#') g.games++;
        else if (std::fputs(line, g.out) >= 0) g.positions++;
        else g.failed = true;
    }
}

static void progress(Gathered& g, long total, int64_t start, bool last) {
    std::lock_guard<std::mutex> hold(g.lock);
    double seconds = double(clockNow() - start) / 1000;
    if (seconds <= 0) seconds = 0.001;
    std::fprintf(stderr, "datagen: games %ld/%ld, positions %ld, %.1f games/s, %.0f positions/s, %.0f s%s\n", g.games,
                 total, g.positions, double(g.games) / seconds, double(g.positions) / seconds, seconds,
                 last ? " (done)" : "");
}

static std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

int datagenCommand(int argc, char** argv, const char* argv0) {
    DatagenSettings s;
    if (!readOptions(argc, argv, s)) return usage();
    if (!s.out) return playShare(s, stdout);   // a copy started by the gathering one
    Gathered g;
    g.out = std::fopen(s.out, "ab");
    if (!g.out) {
        std::fprintf(stderr, "datagen: cannot write %s\n", s.out);
        return 1;
    }
    int64_t start = clockNow();
    std::vector<FILE*> copies;
    std::string exe = quoted(executablePath(argv0).c_str());
    for (long i = 0; i < s.threads; i++) {
        std::string command = exe + " datagen --games " + std::to_string(s.games) + " --nodes " +
                              std::to_string(s.nodes) + " --seed " + std::to_string(s.seed) + " --positions " +
                              std::to_string(s.positions) + " --openings " + quoted(s.openings) + " --search " +
                              (s.search == SearchKind::modern ? "modern" : "classic") + " --part " +
                              std::to_string(i) + " --parts " + std::to_string(s.threads);
        FILE* p = popen(command.c_str(), "r");
        if (!p) {
            std::fprintf(stderr, "datagen: cannot start %s\n", command.c_str());
            return 1;
        }
        copies.push_back(p);
    }
    std::vector<std::thread> readers;
    for (FILE* p : copies) readers.emplace_back([p, &g] { gather(p, g); });
    std::atomic<bool> done{false};
    std::thread shower([&] {
        for (int64_t next = start + PROGRESS_SECONDS * 1000; !done;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (clockNow() >= next) progress(g, s.games, start, false), next += PROGRESS_SECONDS * 1000;
        }
    });
    for (std::thread& t : readers) t.join();
    int failed = 0;
    for (FILE* p : copies) failed |= pclose(p) != 0;
    done = true;
    shower.join();
    progress(g, s.games, start, true);
    if (std::fclose(g.out) != 0 || g.failed) {
        std::fprintf(stderr, "datagen: cannot write %s\n", s.out);
        return 1;
    }
    if (failed) std::fprintf(stderr, "datagen: a copy ended with an error\n");
    return failed ? 1 : 0;
}
