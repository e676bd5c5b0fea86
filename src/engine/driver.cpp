// driver.cpp: start-up and shutdown around the command loop, the program's
// folder and its four files, the log.
#include "engine/driver.h"

#include <cstdio>
#include <cstring>

#include "board/tables.h"
#include "book/bookfile.h"
#include "book/learnfile.h"
#include "book/postable.h"
#include "engine/commands.h"
#include "engine/fen.h"
#include "engine/gamerecord.h"
#include "engine/platform.h"

// constants

#ifndef ZORVIK_VERSION
#define ZORVIK_VERSION "1.0"
#endif
#ifndef ZORVIK_AUTHOR
#define ZORVIK_AUTHOR "the zorvik authors"
#endif
#ifndef ZORVIK_SITE
#define ZORVIK_SITE "-"
#endif
#ifndef ZORVIK_MAIL
#define ZORVIK_MAIL "-"
#endif
#ifndef ZORVIK_DATE
#define ZORVIK_DATE "2024"
#endif

// The longest file name put after the folder.
static const char LONGEST_FILE_NAME[] = PROGRAM_NAME "_games.pgn";

// variables

char programDir[PATH_BUFFER_SIZE];
char pgnPath[PATH_BUFFER_SIZE];
char bookPath[PATH_BUFFER_SIZE];
char learnPath[PATH_BUFFER_SIZE];
char logPath[PATH_BUFFER_SIZE];

// functions

// A folder that leaves no room for the file names would give cut paths that
// name some other file; the working directory is the safe place then.
static bool folderFits(size_t length) {
    return length + sizeof LONGEST_FILE_NAME <= size_t(PATH_BUFFER_SIZE);
}

void deriveProgramDir(const char* argv0, char* dir) {
    dir[0] = 0;
    if (!argv0) return;
    const char* cut = std::strrchr(argv0, '\\');   // the last backslash decides first
    if (!cut) cut = std::strrchr(argv0, '/');
    if (!cut) return;
    size_t length = size_t(cut - argv0) + 1;
    if (!folderFits(length)) return;
    std::memcpy(dir, argv0, length);
    dir[length] = 0;
}

// A path that does not fit is left empty: no file is opened under a cut name.
static void composePath(char* out, const char* suffix) {
    int n = std::snprintf(out, PATH_BUFFER_SIZE, "%s%s%s", programDir, PROGRAM_NAME, suffix);
    if (n < 0 || n >= PATH_BUFFER_SIZE) out[0] = 0;
}

void buildFilePaths(const char* dir) {
    if (!dir || !folderFits(std::strlen(dir))) dir = "";
    std::snprintf(programDir, sizeof programDir, "%s", dir);
    composePath(pgnPath, "_games.pgn");
    composePath(bookPath, ".boo");
    composePath(learnPath, ".lrn");
    composePath(logPath, ".log");
}

void appendLogLine(const char* line) {
    if (!logPath[0]) return;
    FILE* f = std::fopen(logPath, "a");
    if (!f) return;
    std::fputs(line, f);
    std::fclose(f);
}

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
    if (!secondCopy)
        saveLearnFile(learnPath);
    else
        appendLogLine("error write learn---> 2 prog. run \n");
    writeGameRecord();
}

void runEngine(const char* dir) {
    bool secondCopy = secondInstanceRunning() != 0;
    makeStreamsUnbuffered();
    ignoreInterfaceSignals();
    initTables();
    setStartPosition();
    printBanner();
    buildFilePaths(dir);
    loadPositionMemory();
    std::printf("feature setboard=1\n");
    std::printf("feature done=1\n");
    commandLoop(stdin);
    shutdown(secondCopy);
}
