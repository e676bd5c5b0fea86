// files.h: the program's name, where its four files live (the folder of its
// executable, or the user's data folder when that folder cannot take them)
// and the append-only log.
#pragma once

// constants

#define PROGRAM_NAME "zorvik"
// the banner's values, settings of the build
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

constexpr int PATH_BUFFER_SIZE = 1024;   // every path buffer, terminator included

// variables

extern char programDir[PATH_BUFFER_SIZE];  // folder of the executable, with its separator, or ""
extern char dataDir[PATH_BUFFER_SIZE];     // the user's data folder when the files live there, else ""
extern char pgnPath[PATH_BUFFER_SIZE];     // game record, appended at shutdown
extern char bookPath[PATH_BUFFER_SIZE];    // opening book, read when there is no learn file
extern char learnPath[PATH_BUFFER_SIZE];   // learn file, read at start-up, written at shutdown
extern char logPath[PATH_BUFFER_SIZE];     // append-only log
extern bool saveLearnedPositions;          // false: the learn file is left as it is at shutdown

// Where an installation puts the binary and the book (PREFIX/games and
// PREFIX/share/games/zorvik, fixed when the program is built).
extern const char* installedGamesDir;
extern const char* installedShareDir;

// functions

// The folder part of argv[0] into dir (PATH_BUFFER_SIZE bytes): up to the last
// backslash, else the last slash, else "". A folder too long for the file
// names gives "" (the working directory) rather than a cut path.
extern void deriveProgramDir(const char* argv0, char* dir);
// Builds the four file paths from the folder.
extern void buildFilePaths(const char* dir);
// The user's data folder for the engine, with its separator, into dir:
// xdgDataHome/zorvik/ when that is an absolute path, else home/.local/share/zorvik/
// (either value may be null). 0 when neither gives an absolute folder that fits.
extern int  userDataDir(const char* xdgDataHome, const char* home, char* dir);
// Decides where the four files live and builds their paths; dir is the
// folder of the executable. The program folder keeps them when it can be
// written and either holds the learn file or the book, or is a folder named
// by argv[0] other than the installed games folder. Otherwise the learn
// file, log and game record go to the user's data folder (made when
// missing), and the book is the program folder's, else the installed one.
// Prints the data folder when it is used.
extern void placeFiles(const char* dir);
// The same choice of places without making the data folder or saying it:
// where the files are, for the tools that only read them.
extern void locateFiles(const char* dir);
// True when both paths name one existing file: the same name, a link to it
// or another name of it (the tools never write over what they read).
extern bool sameFile(const char* a, const char* b);
// Appends one line to the log. A log that cannot be opened drops the line;
// the first such failure of a run is said once on standard output.
extern void appendLogLine(const char* line);
