// driver.cpp: start-up and shutdown around the command loop: the banner,
// the book and learned positions in, the learn file and the game record out.
#include "engine/driver.h"

#include <cstdio>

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

// Only the first of several copies writes the learn file: two writers would
// each throw away what the other learned.
static void shutdown(bool secondCopy) {
    // with learning switched off the file stays as it was
    if (saveLearnedPositions) {
        if (!secondCopy)
            saveLearnFile(learnPath);
        else
            appendLogLine("error write learn---> 2 prog. run \n");
    }
    writeGameRecord();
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
    buildFilePaths(dir);
    loadPositionMemory();
    std::printf("feature setboard=1\n");
    printFeatures();
    commandLoop(stdin);
    shutdown(secondCopy);
}
