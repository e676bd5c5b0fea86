// booktool.cpp: `zorvik book build`, `book check` and `book moves`. A build reads
// every game of the collection into a tree of opening lines (one node per
// line prefix, with the games that played it and those its mover won), keeps
// the prefixes played often enough and writes each kept line that goes no
// further as one book line of coordinate moves. A check loads the book the
// way the engine does, so its error notes are the engine's own. `book moves`
// shows what the reader made of each game, to compare with another reader.
#include "cli/booktool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/movetext.h"
#include "board/tables.h"
#include "book/bookfile.h"
#include "book/pgn.h"
#include "cli/numbers.h"
#include "engine/files.h"

// types

struct BuildOptions {
    const char* games = nullptr;
    const char* out = nullptr;     // nullptr: the book goes to standard output
    int plies = BOOK_DEFAULT_PLIES;
    int minGames = BOOK_DEFAULT_MIN_GAMES;
    bool winners = false;
    bool force = false;
};

struct LineNode {
    Move move = 0;
    int games = 0;   // games that played the line up to this move
    int wins = 0;    // those the side that made this move won
    bool kept = false;
    std::vector<int> children;
};

struct BuildCounts {
    int read = 0, used = 0, bad = 0, setUp = 0, lines = 0;
};

// functions

static const char BuildUsage[] =
    "usage: zorvik book build GAMES.pgn [--plies N] [--min-games K] [--winners] [--out FILE [--force]]\n"
    "  Makes an opening book (zorvik.boo format) of the games' first N plies (default 16):\n"
    "  a move is kept when the line up to it was played in at least K games (default 2);\n"
    "  with --winners, only moves of the side that won the game count (their opponent's\n"
    "  replies stay in as the way to them; drawn games count for nothing). Games from a\n"
    "  [FEN] position and games with an unreadable or illegal move are skipped and counted;\n"
    "  without a single game left, nothing is written and the exit status is 1.\n"
    "  The book goes to standard output, or to FILE, which must not exist unless --force\n"
    "  (and is never GAMES.pgn, by any name);\n"
    "  the summary goes to standard error, or with --out to standard output.\n";
static const char CheckUsage[] =
    "usage: zorvik book check FILE\n"
    "  Loads the book as the engine does and prints its notes: one \"# error: line N,\n"
    "  lexem X\" per line that stops at a word that is no legal move, one \"# error:\n"
    "  line N, byte 0xHH is no text\" per line holding a byte no text file has (N is\n"
    "  the line of the file), then the count. Exits 0 when there are none, 1 otherwise\n"
    "  or when FILE cannot be read or is no regular file.\n";

static const char MovesUsage[] =
    "usage: zorvik book moves GAMES.pgn\n"
    "  Prints the main line of every game as the book builder reads it: one line\n"
    "  per game, coordinate moves (promotions in lower case), or \"# bad game at\n"
    "  line N: FAULT\" for a game that is skipped; then \"games read: N\" on standard\n"
    "  error. Games from a [FEN] position are read from it.\n";

static bool isHelp(const char* a) { return std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0; }

// A whole number from min to max, or false.
static bool readCount(const char* text, int min, int max, int* out) {
    long v;
    if (!readWholeNumber(text, min, max, &v)) return false;
    *out = int(v);
    return true;
}

// Reads the options; prints what is wrong and returns false otherwise.
static bool readBuildOptions(int argc, char** argv, BuildOptions* o) {
    for (int i = 0; i < argc; i++) {
        const char* a = argv[i];
        bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--winners") == 0) o->winners = true;
        else if (std::strcmp(a, "--force") == 0) o->force = true;
        else if (std::strcmp(a, "--out") == 0 && hasValue) o->out = argv[++i];
        else if (std::strcmp(a, "--plies") == 0 && hasValue) {
            if (!readCount(argv[++i], 1, BOOK_MAX_PLIES, &o->plies)) {
                std::fprintf(stderr, "book build: --plies must be a number from 1 to %d\n", BOOK_MAX_PLIES);
                return false;
            }
        } else if (std::strcmp(a, "--min-games") == 0 && hasValue) {
            if (!readCount(argv[++i], 1, 1000000000, &o->minGames)) {
                std::fprintf(stderr, "book build: --min-games must be a number from 1\n");
                return false;
            }
        } else if (a[0] != '-' && !o->games) o->games = a;
        else {
            std::fprintf(stderr, "book build: unknown or incomplete option %s\n%s", a, BuildUsage);
            return false;
        }
    }
    if (!o->games) std::fprintf(stderr, "%s", BuildUsage);
    return o->games != nullptr;
}

static bool readWholeFile(const char* path, std::string* text) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return false;   // it opens, and reads as nothing
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *text = bytes.str();
    return !in.bad();
}

static int winnerOf(const std::string& result) {
    if (result == "1-0") return WHITE;
    if (result == "0-1") return BLACK;
    return NO_COLOR;
}

static int childWith(std::vector<LineNode>& tree, int parent, Move m) {
    for (int c : tree[parent].children)
        if (tree[c].move == m) return c;
    tree.push_back(LineNode());
    tree.back().move = m;
    tree[parent].children.push_back(int(tree.size()) - 1);
    return int(tree.size()) - 1;
}

// Adds the game's first plies to the tree; the side to move at the start is White.
static void addGame(std::vector<LineNode>& tree, const PgnGame& game, int plies) {
    int winner = winnerOf(game.result), node = 0;
    int n = std::min(plies, int(game.moves.size()));
    for (int i = 0; i < n; i++) {
        node = childWith(tree, node, game.moves[size_t(i)]);
        tree[size_t(node)].games++;
        if (winner == i % 2) tree[size_t(node)].wins++;
    }
}

static void readGames(const std::string& text, const BuildOptions& o, std::vector<LineNode>& tree, BuildCounts* n) {
    PgnReader reader(text, pos, moveStack);
    PgnGame game;
    while (reader.next(&game)) {
        n->read++;
        if (game.bad) {
            n->bad++;
            std::fprintf(stderr, "book build: %s: bad game at line %d skipped: %s\n", o.games, game.line,
                         game.fault.c_str());
        } else if (game.setUp) {
            n->setUp++;
        } else {
            n->used++;
            addGame(tree, game, o.plies);
        }
    }
}

// Children come after their parents in the tree, so one walk from the end
// settles every node: kept when played often enough itself or on the way to
// a kept move.
static void markKept(std::vector<LineNode>& tree, const BuildOptions& o) {
    for (size_t i = tree.size(); i-- > 1;) {
        LineNode& node = tree[i];
        node.kept = (o.winners ? node.wins : node.games) >= o.minGames;
        for (int c : node.children) node.kept |= tree[size_t(c)].kept;
    }
}

// The most played first (ties in the order the games met them).
static void sortChildren(std::vector<LineNode>& tree, const BuildOptions& o) {
    for (LineNode& node : tree)
        std::stable_sort(node.children.begin(), node.children.end(), [&](int a, int b) {
            const LineNode &x = tree[size_t(a)], &y = tree[size_t(b)];
            return (o.winners ? x.wins : x.games) > (o.winners ? y.wins : y.games);
        });
}

static void writeLines(FILE* out, const std::vector<LineNode>& tree, int node, std::string& line, int* lines) {
    bool leaf = true;
    for (int c : tree[size_t(node)].children) {
        if (!tree[size_t(c)].kept) continue;
        leaf = false;
        size_t length = line.size();
        char text[8];
        if (!line.empty()) line += ' ';
        line += moveToText(tree[size_t(c)].move, text);
        writeLines(out, tree, c, line, lines);
        line.resize(length);
    }
    if (leaf && node != 0) {
        std::fprintf(out, "%s\n", line.c_str());
        (*lines)++;
    }
}

static const char* baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

static FILE* openOutput(const BuildOptions& o) {
    if (!o.out) return stdout;
    // "x": the file is made here, never an existing one overwritten
    FILE* f = std::fopen(o.out, o.force ? "w" : "wx");
    if (!f) std::fprintf(stderr, "book build: cannot write %s%s\n", o.out, o.force ? "" : " (it exists? --force overwrites)");
    return f;
}

static int buildBook(int argc, char** argv) {
    BuildOptions o;
    if (!readBuildOptions(argc, argv, &o)) return 2;
    // --force replaces a book, never the games it is made of
    if (o.out && sameFile(o.games, o.out)) {
        std::fprintf(stderr, "book build: %s is the games file %s; nothing written\n", o.out, o.games);
        return 1;
    }
    std::string text;
    if (!readWholeFile(o.games, &text)) {
        std::fprintf(stderr, "book build: cannot read %s\n", o.games);
        return 1;
    }
    initTables();
    std::vector<LineNode> tree(1);
    BuildCounts n;
    readGames(text, o, tree, &n);
    setStartPosition(pos);
    if (n.used == 0) {   // garbage or an empty file: no book of only a header
        std::fprintf(stderr, "games read: %d\nbad games skipped: %d\nset-up games skipped: %d\n"
                     "book build: %s holds no game to build a book from; nothing written\n",
                     n.read, n.bad, n.setUp, o.games);
        return 1;
    }
    markKept(tree, o);
    sortChildren(tree, o);
    FILE* out = openOutput(o);
    if (!out) return 1;
    std::fprintf(out, "# zorvik opening book, built from %s: up to %d plies, moves played in at least %d %sgames\n",
                 baseName(o.games), o.plies, o.minGames, o.winners ? "won " : "");
    std::string line;
    writeLines(out, tree, 0, line, &n.lines);
    bool written = std::fflush(out) == 0 && !std::ferror(out);
    if (out != stdout) written &= std::fclose(out) == 0;
    FILE* summary = o.out ? stdout : stderr;
    std::fprintf(summary, "games read: %d\ngames used: %d\nbad games skipped: %d\nset-up games skipped: %d\nlines written: %d\n",
                 n.read, n.used, n.bad, n.setUp, n.lines);
    if (!written) std::fprintf(stderr, "book build: writing %s failed\n", o.out ? o.out : "standard output");
    return written ? 0 : 1;
}

static int printGameMoves(int argc, char** argv) {
    std::string text;
    if (argc != 1 || argv[0][0] == '-') {
        std::fprintf(stderr, "%s", MovesUsage);
        return 2;
    }
    if (!readWholeFile(argv[0], &text)) {
        std::fprintf(stderr, "book moves: cannot read %s\n", argv[0]);
        return 1;
    }
    initTables();
    PgnReader reader(text, pos, moveStack);
    PgnGame game;
    int games = 0;
    while (reader.next(&game)) {
        games++;
        if (game.bad) {
            std::printf("# bad game at line %d: %s\n", game.line, game.fault.c_str());
            continue;
        }
        std::string line;
        char move[8];
        for (Move m : game.moves) line.append(line.empty() ? "" : " ").append(moveToText(m, move));
        std::printf("%s\n", line.c_str());
    }
    setStartPosition(pos);
    std::fprintf(stderr, "games read: %d\n", games);
    return 0;
}

static int checkBook(int argc, char** argv) {
    if (argc != 1 || argv[0][0] == '-') {
        std::fprintf(stderr, "%s", CheckUsage);
        return 2;
    }
    initTables();
    int errors = loadBook(argv[0]);
    if (errors < 0) {
        std::fprintf(stderr, "book check: cannot read %s\n", argv[0]);
        return 1;
    }
    std::printf("error lines: %d\n", errors);
    return errors == 0 ? 0 : 1;
}

int bookCommand(int argc, char** argv) {
    const char* what = argc > 0 ? argv[0] : "";
    bool help = argc > 1 && isHelp(argv[1]);
    if (std::strcmp(what, "build") == 0) {
        if (help) return std::printf("%s", BuildUsage), 0;
        return buildBook(argc - 1, argv + 1);
    }
    if (std::strcmp(what, "check") == 0) {
        if (help) return std::printf("%s", CheckUsage), 0;
        return checkBook(argc - 1, argv + 1);
    }
    if (std::strcmp(what, "moves") == 0) {
        if (help) return std::printf("%s", MovesUsage), 0;
        return printGameMoves(argc - 1, argv + 1);
    }
    bool asked = isHelp(what);
    std::fprintf(asked ? stdout : stderr, "%s%s%s", BuildUsage, CheckUsage, MovesUsage);
    return asked ? 0 : 2;
}
