// files.h: the program's name, where its four files live (the folder of its
// executable, or the user's data folder when that folder cannot take them)
// and the append-only log.
#pragma once

// includes

#include <cstddef>
#include <string>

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

// Paths the engine builds stay shorter than this: a folder that leaves no
// room for the file names under it is passed over for the working
// directory, and a path that would reach it is not used at all, so no file
// is ever opened under a name cut short by some system's limit.
constexpr size_t PATH_LIMIT = 1024;

// types

// Where the engine's files are: one record the engine owns. Every path is
// empty when it could not be built.
struct FilePaths {
    std::string programDir;    // folder of the executable, with its separator, or ""
    std::string dataDir;       // the user's data folder when the files live there, else ""
    std::string pgn;           // game record, appended at shutdown
    std::string book;          // opening book, read when there is no learn file
    std::string learn;         // learn file, read at start-up, written at shutdown
    std::string log;           // append-only log
    // Where an installation puts the binary and the book (PREFIX/games and
    // PREFIX/share/games/zorvik, fixed when the program is built).
    std::string installedGames;
    std::string installedShare;
    FilePaths();
};

// functions

// The folder part of argv[0]: up to the last backslash, else the last
// slash, else "". A folder too long for the file names gives "" (the
// working directory) rather than a cut path.
extern std::string deriveProgramDir(const char* argv0);
// Builds the four file paths from the folder.
extern void buildFilePaths(FilePaths* files, const std::string& dir);
// The user's data folder for the engine, with its separator, into dir:
// xdgDataHome/zorvik/ when that is an absolute path, else home/.local/share/zorvik/
// (either value may be null). 0 when neither gives an absolute folder that fits.
extern int  userDataDir(const char* xdgDataHome, const char* home, std::string* dir);
// Decides where the four files live and builds their paths; dir is the
// folder of the executable. The program folder keeps them when it can be
// written and either holds the learn file or the book, or is a folder named
// by argv[0] other than the installed games folder. Otherwise the learn
// file, log and game record go to the user's data folder (made when
// missing), and the book is the program folder's, else the installed one.
// Prints the data folder when it is used.
extern void placeFiles(FilePaths* files, const std::string& dir);
// The same choice of places without making the data folder or saying it:
// where the files are, for the tools that only read them.
extern void locateFiles(FilePaths* files, const std::string& dir);
// True when both paths name one existing file: the same name, a link to it
// or another name of it (the tools never write over what they read).
extern bool sameFile(const char* a, const char* b);
// Appends one line to the log. A log that cannot be opened drops the line;
// the first such failure of a run is said once on standard output.
extern void appendLogLine(const FilePaths& files, const char* line);
