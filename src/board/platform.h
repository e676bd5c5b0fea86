// platform.h: the little the engine needs from the operating system: a
// millisecond tick counter and the time control's clock, the
// second-instance probe, the console set-up, the signals an interface may
// send, the executable's path, the end of the process and the file calls
// that make a save safe. The lowest folder holds it, so every folder above
// may use it.
// There is one implementation per system, chosen at build time:
// platform_linux.cpp and platform_windows.cpp.
#pragma once

// includes

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// functions

// Monotonic milliseconds since an arbitrary start, wrapping at 2^32 like a
// 32-bit system tick counter.
extern uint32_t tickCount();
// Monotonic milliseconds since an arbitrary start, for the time control: 64
// bits, so it does not wrap, and read as finely as the system gives them
// (a clock of a few milliseconds is measured in them).
extern int64_t  clockNow();
// 1 when another copy of the engine was already running when this one asked.
// The name it probes can be set with the environment variable
// ZORVIK_INSTANCE_NAME (tests use it to keep parallel runs apart).
extern int      secondInstanceRunning();
// Standard output and input unbuffered, so an interface sees every line at
// once; every standard stream passes its bytes unchanged (no line-end
// translation), so the texts are the same on every system.
extern void     makeStreamsUnbuffered();
// Interfaces interrupt their engines (xboard with SIGINT, a console with
// Ctrl-C or Ctrl-Break) unless they ask it not to, and a closed pipe would
// raise SIGPIPE: all are ignored, so none kills a game (an interface that
// has gone away ends the engine through the end of input, which saves what
// it learned).
extern void     ignoreInterfaceSignals();
// SIGTERM (on Windows: the console closing, logoff, shutdown) becomes an
// orderly end: it only raises a flag that the command loop and the search's
// clock poll read, so a save in progress completes and the learn file and
// game record are still written.
extern void     installTerminationHandler();
// 1 once an orderly end has been asked for that way.
extern int      terminationRequested();
// The path the engine's folder is taken from: argv0 as given on Linux; on
// Windows the full path of the executable, since an interface may start it
// by its bare name from another folder. argv0 when the full path is not to
// be had.
extern std::string executablePath(const char* argv0);
// Ends the process with the given status once the engine has shut down and
// closed its files, whatever the input reader thread is doing.
[[noreturn]] extern void endProcess(int status);
// A new file open for binary writing, made by this call (never an existing
// file, nor one a link left under the name points to); null with errno set.
extern FILE*    createNewFile(const char* path);
// Gives the new file the permissions of the file at path, which it is about
// to replace (a learn file kept private stays private); nothing when there
// is none. Windows keeps no such modes: nothing there.
extern void     keepFileMode(FILE* file, const char* path);
// The id of this process (names a temporary file no other copy on the
// machine uses).
extern unsigned processId();
// Flushes the stream and has the system put its bytes on the disk, so a
// file renamed into place after a crash or power loss holds them. 1 when
// done; 0 with errno set.
extern int      syncFile(FILE* file);
// Renames from over to in one step: whoever opens to meanwhile finds the old
// file or the new one, never none. Both must be in the same folder. 1 when
// done; 0 with errno set, and then both files are as they were.
extern int      replaceFile(const char* from, const char* to);
// 1 when a file (or anything else) exists under the path.
extern int      pathExists(const char* path);
// 1 when new files can be made in the folder ("" is the working directory).
extern int      folderIsWritable(const char* dir);
// 1 when both paths name the same existing folder, however they are spelt.
extern int      sameFolder(const char* a, const char* b);
// Makes the folder and any missing folders above it, private to the user
// (mode 0700). 1 when it exists afterwards; 0 with errno set otherwise.
extern int      makeFolders(const char* dir);
// Zeroed memory for a large table that is read at random (the
// transposition tables): on Linux aligned to and advised for 2 MB pages,
// which cuts the address-translation misses of its probes. Null when the
// memory is not to be had; give it back with freeLargeTable.
extern void*    allocateLargeTable(size_t bytes);
extern void     freeLargeTable(void* table);
