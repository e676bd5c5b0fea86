// driver.cpp: start-up and shutdown around the command loop: the banner,
// the book and learned positions in, the learn file and the game record out;
// and the two lines of the command line, usage and version.
#include "protocol/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/fen.h"
#include "board/notes.h"
#include "board/platform.h"
#include "board/tables.h"
#include "book/bookfile.h"
#include "book/learnfile.h"
#include "book/postable.h"
#include "protocol/commands.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/game.h"
#include "engine/gamerecord.h"
#include "protocol/input.h"
#include "protocol/uci.h"
#include "search/hash.h"

// functions

// The nine greeting lines; the interface ignores them (they begin with #).
static void printBanner() {
    std::printf("#*******  CHESS ENGINE (WinBoard) ******\n");
    std::printf("# %-10s  %s  \n", "name", PROGRAM_NAME);
    std::printf("# %-10s  %s  \n", "version", ZORVIK_VERSION);
    std::printf("# %-10s  %s  \n", "author", ZORVIK_AUTHOR);
    std::printf("# %-10s  %s  \n", "site", ZORVIK_SITE);
    std::printf("# %-10s  %s  \n", "mail", ZORVIK_MAIL);
    std::printf("# %-10s  %s  \n", "data", ZORVIK_DATE);
    std::printf("#***************************************\n");
    std::printf("# \n");
}

// The learn file holds the book entries too; the book is read only without one.
static void loadPositionMemory(const FilePaths& files) {
    if (loadLearnFile(files.learn.c_str())) return;
    clearPositionTable();   // drops what a damaged learn file linked in
    loadBook(files.book.c_str());
}

// A file that could not be written at shutdown is said on standard output
// (an interface that has already gone misses it: SIGPIPE is ignored) and in
// the log.
static void reportWriteFailure(const FilePaths& files, const char* what, const char* logWord,
                               const std::string& path, int error) {
    char reason[128];
    std::snprintf(reason, sizeof reason, "%s", std::strerror(error ? error : EIO));
    printNote("# %s--> %s - .... error: %s\n", what, path.c_str(), reason);
    std::string line = std::string("error ") + logWord + "---> " + path + ": " + reason + " \n";
    appendLogLine(files, line.c_str());
}

// Only the first of several copies writes the learn file: two writers would
// each throw away what the other learned.
static void shutdown(const Engine& engine, bool secondCopy) {
    const FilePaths& files = engine.files;
    // with learning switched off (UCI option Learning) the file stays as it was
    if (!engine.settings.saveLearned) {
    } else if (!secondCopy) {
        if (!saveLearnFile(files.learn.c_str()))
            reportWriteFailure(files, "save learn file", "save learn", files.learn, errno);
    } else {
        appendLogLine(files, "error write learn---> 2 prog. run \n");
    }
    if (!writeGameRecord(engine.game, files)) reportWriteFailure(files, "game record", "game record", files.pgn, errno);
}

void printVersion() { std::printf("%s %s\n", PROGRAM_NAME, ZORVIK_VERSION); }

void printUsage() {
    std::printf(
        "Usage: " PROGRAM_NAME "            play: the WinBoard (xboard) protocol on standard input and output\n"
        "                  (UCI when the first command is \"uci\")\n"
        "       " PROGRAM_NAME " --help     this text\n"
        "       " PROGRAM_NAME " --version  the version\n"
        "Developer tools:\n"
        "       " PROGRAM_NAME " perft [--960] DEPTH [FEN]  count the legal move tree (--960: Fischer random)\n"
        "       " PROGRAM_NAME " bench [DEPTH [THREADS]] fixed-depth search of built-in positions\n"
        "       " PROGRAM_NAME " eval [--terms] FEN    static evaluation\n"
        "       " PROGRAM_NAME " evalbench             evaluations per second\n"
        "       " PROGRAM_NAME " datagen --games N --nodes K --out FILE [--threads T] [--seed S]\n"
        "                              self-play positions with results, for tune\n"
        "       " PROGRAM_NAME " tune DATA --out FILE  fit the evaluation's weights to DATA\n"
        "       " PROGRAM_NAME " tbprobe PATH FEN      the Syzygy endgame tables of PATH on one position\n"
        "Tools for the owner (each with --help):\n"
        "       " PROGRAM_NAME " learn show [FILE]     the records of a learn file, one line each\n"
        "       " PROGRAM_NAME " learn merge A.lrn B.lrn ... [--base BASE.lrn] --out OUT.lrn\n"
        "                              one learn file from several\n"
        "       " PROGRAM_NAME " book build GAMES.pgn  an opening book from a PGN collection\n"
        "       " PROGRAM_NAME " book check FILE       the error lines of a book\n"
        "       " PROGRAM_NAME " book moves GAMES.pgn  the moves read from each game\n"
        "       " PROGRAM_NAME " epd FILE [--time S | --depth D | --nodes N]  solve a test suite\n"
        "Files: " PROGRAM_NAME ".lrn (learn file), " PROGRAM_NAME ".log, " PROGRAM_NAME "_games.pgn and the book "
        PROGRAM_NAME ".boo live\n"
        "in the folder of the program when it can be written; otherwise in\n"
        "$XDG_DATA_HOME/" PROGRAM_NAME " (default ~/.local/share/" PROGRAM_NAME "), with the book from\n"
        "%s. See " PROGRAM_NAME "(6).\n",
        FilePaths().installedShare.c_str());
}

// The engine's greeting once the first command has shown the protocol: in
// WinBoard the banner, the files' loading notes and the feature lines; in
// UCI (after the handshake) only a failure to read a file, as an "info
// string" line. The book and learn file are read here either way.
static void greetInterface(Engine& engine, bool uci, const char* dir) {
    setNoteStyle(uci ? NOTES_UCI : NOTES_PLAIN);
    if (!uci) printBanner();
    if (dir) {
        placeFiles(&engine.files, dir);
        loadPositionMemory(engine.files);
    }
    if (uci) return;
    std::printf("feature setboard=1\n");
    printFeatures(engine.settings);
}

// The first line with a word, or one refused whole; 0 when the input ends
// before one.
static int firstCommand(InputLine* line) {
    while (nextInputLine(line))
        if (line->refusal != LINE_TAKEN || line->text.find_first_not_of(" \n") != std::string::npos) return 1;
    return 0;
}

// The first command shows the protocol: "uci" switches to UCI for good,
// anything else is a WinBoard session. Only then does the engine greet, so
// each protocol sees only its own lines. Input that ends before any command
// still reads the files, so the shutdown saves what they held.
void converse(Engine& engine, FILE* in, const char* dir) {
    startInputReader(in);
    InputLine first;
    int got = firstCommand(&first);
    if (got && first.refusal == LINE_TAKEN && isUciCommand(first.text.c_str())) {
        setUciInput();
        uciHandshake();
        greetInterface(engine, true, dir);
        uciLoop(engine);
        return;
    }
    greetInterface(engine, false, dir);
    if (got) commandLoop(engine, &first);
}

void runEngine(const char* dir) {
    bool secondCopy = secondInstanceRunning() != 0;
    makeStreamsUnbuffered();
    ignoreInterfaceSignals();
    installTerminationHandler();
    initTables();
    hashInit();
    Engine engine;   // the one the conversation drives, from start-up to shutdown
    startGame(engine.game, START_FEN);
    converse(engine, stdin, dir);
    shutdown(engine, secondCopy);
}
