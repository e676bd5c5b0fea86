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

// Said once per run, whichever record's log failed: the note is about the
// run's standard output, not about any one record, so it stays process-wide.
static bool logFailureSaid = false;

// functions

FilePaths::FilePaths() : installedGames(ZORVIK_GAMES_DIR), installedShare(ZORVIK_SHARE_DIR) {}

// A folder that leaves no room for the file names would give cut paths that
// name some other file; the working directory is the safe place then.
static bool folderFits(size_t length) { return length + (sizeof LONGEST_FILE_NAME - 1) < PATH_LIMIT; }

std::string deriveProgramDir(const char* argv0) {
    if (!argv0) return "";
    const char* cut = std::strrchr(argv0, '\\');   // the last backslash decides first
    if (!cut) cut = std::strrchr(argv0, '/');
    if (!cut) return "";
    size_t length = size_t(cut - argv0) + 1;
    if (!folderFits(length)) return "";
    return std::string(argv0, length);
}

// A path that does not fit is left empty: no file is opened under a cut name.
static std::string composePath(const std::string& dir, const char* suffix) {
    std::string path = dir + PROGRAM_NAME + suffix;
    return path.size() < PATH_LIMIT ? path : "";
}

void buildFilePaths(FilePaths* files, const std::string& dir) {
    files->programDir = folderFits(dir.size()) ? dir : "";
    files->dataDir.clear();
    files->pgn = composePath(files->programDir, "_games.pgn");
    files->book = composePath(files->programDir, ".boo");
    files->learn = composePath(files->programDir, ".lrn");
    files->log = composePath(files->programDir, ".log");
}

// base/rest/ (base/ for an empty rest) into dir when base is an absolute
// path and the result leaves room for the file names.
static int folderUnder(const char* base, const char* rest, std::string* dir) {
    dir->clear();
    if (!base || base[0] != '/') return 0;
    size_t length = std::strlen(base);
    while (length > 0 && base[length - 1] == '/') length--;   // "/home/u/" is "/home/u", "/" is ""
    std::string folder = std::string(base, length) + "/";
    if (rest[0]) folder += std::string(rest) + "/";
    if (!folderFits(folder.size())) return 0;
    *dir = folder;
    return 1;
}

int userDataDir(const char* xdgDataHome, const char* home, std::string* dir) {
    dir->clear();
    // a relative XDG_DATA_HOME is not valid and is passed over
    if (xdgDataHome && xdgDataHome[0] == '/') return folderUnder(xdgDataHome, PROGRAM_NAME, dir);
    return folderUnder(home, ".local/share/" PROGRAM_NAME, dir);
}

// The program folder keeps the files when it can be written and holds them
// already, or when argv[0] named it and it is not where an installation puts
// the binary (that folder belongs to the package manager, even for root).
static bool programFolderTakesFiles(const FilePaths& files) {
    const std::string& dir = files.programDir;
    if (!folderIsWritable(dir.c_str())) return false;
    if (pathExists(files.learn.c_str()) || pathExists(files.book.c_str())) return true;
    if (dir.empty()) return false;   // found through PATH: the working directory is no program folder
    return !sameFolder(dir.c_str(), files.installedGames.c_str());
}

void locateFiles(FilePaths* files, const std::string& dir) {
    buildFilePaths(files, dir);
    if (programFolderTakesFiles(*files)) return;
    std::string data;
    if (!userDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), &data)) return;   // no home: stay
    files->dataDir = data;
    // the program folder's own book still counts; else the installed one
    if (!pathExists(files->book.c_str())) {
        std::string shared;
        if (folderUnder(files->installedShare.c_str(), "", &shared)) files->book = composePath(shared, ".boo");
    }
    files->pgn = composePath(data, "_games.pgn");
    files->learn = composePath(data, ".lrn");
    files->log = composePath(data, ".log");
}

void placeFiles(FilePaths* files, const std::string& dir) {
    locateFiles(files, dir);
    const char* data = files->dataDir.c_str();
    if (!data[0]) return;
    if (makeFolders(data))
        printNote("# data folder--> %s\n", data);
    else
        printNote("# data folder--> %s - .... error: %s\n", data, std::strerror(errno));
}

bool sameFile(const char* a, const char* b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

void appendLogLine(const FilePaths& files, const char* line) {
    if (files.log.empty()) return;
    FILE* f = std::fopen(files.log.c_str(), "ab");   // binary: "\n" on every system
    bool written = f != nullptr;
    if (f) {
        written = std::fputs(line, f) >= 0;
        written = std::fclose(f) == 0 && written;
    }
    if (written || logFailureSaid) return;
    logFailureSaid = true;
    printNote("# log file--> %s - .... error: %s\n", files.log.c_str(), std::strerror(errno));
}
