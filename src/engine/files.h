// files.h: the program's name, the folder of its executable and the four
// files it keeps there, and the append-only log.
#pragma once

// constants

#define PROGRAM_NAME "zorvik"
constexpr int PATH_BUFFER_SIZE = 1024;   // every path buffer, terminator included

// variables

extern char programDir[PATH_BUFFER_SIZE];  // folder of the executable, with its separator, or ""
extern char pgnPath[PATH_BUFFER_SIZE];     // game record, appended at shutdown
extern char bookPath[PATH_BUFFER_SIZE];    // opening book, read when there is no learn file
extern char learnPath[PATH_BUFFER_SIZE];   // learn file, read at start-up, written at shutdown
extern char logPath[PATH_BUFFER_SIZE];     // append-only log

// functions

// The folder part of argv[0] into dir (PATH_BUFFER_SIZE bytes): up to the last
// backslash, else the last slash, else "". A folder too long for the file
// names gives "" (the working directory) rather than a cut path.
extern void deriveProgramDir(const char* argv0, char* dir);
// Builds the four file paths from the folder.
extern void buildFilePaths(const char* dir);
// Appends one line to the log. A log that cannot be opened drops the line;
// the first such failure of a run is said once on standard output.
extern void appendLogLine(const char* line);
