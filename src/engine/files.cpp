// files.cpp: where the engine's four files live and their paths, and the
// log, opened for every line so that nothing is lost when the process ends
// abruptly. The files sit next to the executable, as they always did, unless
// that folder cannot take them (an installed program in /usr/games): then the
// learn file, log and game record go to the user's data folder and the book
// comes from the installed share folder.
#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "board/notes.h"
#include "board/platform.h"

// constants

#ifndef ZORVIK_GAMES_DIR
#define ZORVIK_GAMES_DIR "/usr/local/games"
#endif
#ifndef ZORVIK_SHARE_DIR
#define ZORVIK_SHARE_DIR "/usr/local/share/games/zorvik"
#endif

// The longest file name put after the folder.
static const char LONGEST_FILE_NAME[] = PROGRAM_NAME "_games.pgn";

// variables

char programDir[PATH_BUFFER_SIZE];
char dataDir[PATH_BUFFER_SIZE];
char pgnPath[PATH_BUFFER_SIZE];
char bookPath[PATH_BUFFER_SIZE];
char learnPath[PATH_BUFFER_SIZE];
char logPath[PATH_BUFFER_SIZE];
bool saveLearnedPositions = true;

const char* installedGamesDir = ZORVIK_GAMES_DIR;
const char* installedShareDir = ZORVIK_SHARE_DIR;

static bool logFailureSaid = false;   // a failed log write is said once per run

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
static void composePath(char* out, const char* dir, const char* suffix) {
    int n = std::snprintf(out, PATH_BUFFER_SIZE, "%s%s%s", dir, PROGRAM_NAME, suffix);
    if (n < 0 || n >= PATH_BUFFER_SIZE) out[0] = 0;
}

void buildFilePaths(const char* dir) {
    if (!dir || !folderFits(std::strlen(dir))) dir = "";
    std::snprintf(programDir, sizeof programDir, "%s", dir);
    dataDir[0] = 0;
    composePath(pgnPath, programDir, "_games.pgn");
    composePath(bookPath, programDir, ".boo");
    composePath(learnPath, programDir, ".lrn");
    composePath(logPath, programDir, ".log");
}

// base/rest/ (base/ for an empty rest) into dir when base is an absolute
// path and the result leaves room for the file names.
static int folderUnder(const char* base, const char* rest, char* dir) {
    dir[0] = 0;
    if (!base || base[0] != '/') return 0;
    size_t length = std::strlen(base);
    while (length > 0 && base[length - 1] == '/') length--;   // "/home/u/" is "/home/u", "/" is ""
    int n = rest[0] ? std::snprintf(dir, PATH_BUFFER_SIZE, "%.*s/%s/", int(length), base, rest)
                    : std::snprintf(dir, PATH_BUFFER_SIZE, "%.*s/", int(length), base);
    if (n < 0 || !folderFits(size_t(n))) {
        dir[0] = 0;
        return 0;
    }
    return 1;
}

int userDataDir(const char* xdgDataHome, const char* home, char* dir) {
    dir[0] = 0;
    // a relative XDG_DATA_HOME is not valid and is passed over
    if (xdgDataHome && xdgDataHome[0] == '/') return folderUnder(xdgDataHome, PROGRAM_NAME, dir);
    return folderUnder(home, ".local/share/" PROGRAM_NAME, dir);
}

// The program folder keeps the files when it can be written and holds them
// already, or when argv[0] named it and it is not where an installation puts
// the binary (that folder belongs to the package manager, even for root).
static bool programFolderTakesFiles(const char* dir) {
    if (!folderIsWritable(dir)) return false;
    if (pathExists(learnPath) || pathExists(bookPath)) return true;
    if (!dir[0]) return false;   // found through PATH: the working directory is no program folder
    return !sameFolder(dir, installedGamesDir);
}

void locateFiles(const char* dir) {
    buildFilePaths(dir);
    if (programFolderTakesFiles(programDir)) return;
    char data[PATH_BUFFER_SIZE];
    if (!userDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), data)) return;   // no home: stay
    std::snprintf(dataDir, sizeof dataDir, "%s", data);
    // the program folder's own book still counts; else the installed one
    if (!pathExists(bookPath)) {
        char shared[PATH_BUFFER_SIZE];
        if (folderUnder(installedShareDir, "", shared)) composePath(bookPath, shared, ".boo");
    }
    composePath(pgnPath, dataDir, "_games.pgn");
    composePath(learnPath, dataDir, ".lrn");
    composePath(logPath, dataDir, ".log");
}

void placeFiles(const char* dir) {
    locateFiles(dir);
    if (!dataDir[0]) return;
    if (makeFolders(dataDir))
        printNote("# data folder--> %s\n", dataDir);
    else
        printNote("# data folder--> %s - .... error: %s\n", dataDir, std::strerror(errno));
}

bool sameFile(const char* a, const char* b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

void appendLogLine(const char* line) {
    if (!logPath[0]) return;
    FILE* f = std::fopen(logPath, "ab");   // binary: "\n" on every system
    bool written = f != nullptr;
    if (f) {
        written = std::fputs(line, f) >= 0;
        written = std::fclose(f) == 0 && written;
    }
    if (written || logFailureSaid) return;
    logFailureSaid = true;
    printNote("# log file--> %s - .... error: %s\n", logPath, std::strerror(errno));
}
