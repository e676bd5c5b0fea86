// driver.cpp: start-up and shutdown around the command loop: the banner,
// the book and learned positions in, the learn file and the game record out;
// and the two lines of the command line, usage and version.
#include "engine/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "board/fen.h"
#include "board/platform.h"
#include "board/tables.h"
#include "book/bookfile.h"
#include "book/learnfile.h"
#include "book/postable.h"
#include "engine/commands.h"
#include "engine/files.h"
#include "engine/game.h"
#include "engine/gamerecord.h"
#include "search/hash.h"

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
static void loadPositionMemory() {
    if (loadLearnFile(learnPath)) return;
    clearPositionTable();   // drops what a damaged learn file linked in
    loadBook(bookPath);
}

// A file that could not be written at shutdown is said on standard output
// (an interface that has already gone misses it: SIGPIPE is ignored) and in
// the log.
static void reportWriteFailure(const char* what, const char* logWord, const char* path, int error) {
    char reason[128];
    std::snprintf(reason, sizeof reason, "%s", std::strerror(error ? error : EIO));
    std::printf("# %s--> %s - .... error: %s\n", what, path, reason);
    char line[PATH_BUFFER_SIZE + 160];
    std::snprintf(line, sizeof line, "error %s---> %s: %s \n", logWord, path, reason);
    appendLogLine(line);
}

// Only the first of several copies writes the learn file: two writers would
// each throw away what the other learned.
static void shutdown(bool secondCopy) {
    // with learning switched off (UCI option Learning) the file stays as it was
    if (!saveLearnedPositions) {
    } else if (!secondCopy) {
        if (!saveLearnFile(learnPath)) reportWriteFailure("save learn file", "save learn", learnPath, errno);
    } else {
        appendLogLine("error write learn---> 2 prog. run \n");
    }
    if (!writeGameRecord()) reportWriteFailure("game record", "game record", pgnPath, errno);
}

void printVersion() { std::printf("%s %s\n", PROGRAM_NAME, ZORVIK_VERSION); }

void printUsage() {
    std::printf(
        "Usage: " PROGRAM_NAME "            play: the WinBoard (xboard) protocol on standard input and output\n"
        "                  (UCI when the first command is \"uci\")\n"
        "       " PROGRAM_NAME " --help     this text\n"
        "       " PROGRAM_NAME " --version  the version\n"
        "Developer tools:\n"
        "       " PROGRAM_NAME " perft DEPTH [FEN]     count the legal move tree\n"
        "       " PROGRAM_NAME " bench [DEPTH]         fixed-depth search of built-in positions\n"
        "       " PROGRAM_NAME " eval [--terms] FEN    static evaluation\n"
        "       " PROGRAM_NAME " evalbench             evaluations per second\n"
        "Files: " PROGRAM_NAME ".lrn (learn file), " PROGRAM_NAME ".log, " PROGRAM_NAME "_games.pgn and the book "
        PROGRAM_NAME ".boo live\n"
        "in the folder of the program when it can be written; otherwise in\n"
        "$XDG_DATA_HOME/" PROGRAM_NAME " (default ~/.local/share/" PROGRAM_NAME "), with the book from\n"
        "%s. See " PROGRAM_NAME "(6).\n",
        installedShareDir);
}

void runEngine(const char* dir) {
    bool secondCopy = secondInstanceRunning() != 0;
    makeStreamsUnbuffered();
    ignoreInterfaceSignals();
    installTerminationHandler();
    initTables();
    hashInit();
    startGame(START_FEN);
    printBanner();
    placeFiles(dir);
    loadPositionMemory();
    std::printf("feature setboard=1\n");
    printFeatures();
    commandLoop(stdin);
    shutdown(secondCopy);
}
