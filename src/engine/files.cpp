// files.cpp: the folder of the executable, the paths of the engine's four
// files in it, and the log, opened for every line so that nothing is lost
// when the process ends abruptly.
#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// constants

// The longest file name put after the folder.
static const char LONGEST_FILE_NAME[] = PROGRAM_NAME "_games.pgn";

// variables

char programDir[PATH_BUFFER_SIZE];
char pgnPath[PATH_BUFFER_SIZE];
char bookPath[PATH_BUFFER_SIZE];
char learnPath[PATH_BUFFER_SIZE];
char logPath[PATH_BUFFER_SIZE];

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
    bool written = f != nullptr;
    if (f) {
        written = std::fputs(line, f) >= 0;
        written = std::fclose(f) == 0 && written;
    }
    if (written || logFailureSaid) return;
    logFailureSaid = true;
    std::printf("# log file--> %s - .... error: %s\n", logPath, std::strerror(errno));
}
