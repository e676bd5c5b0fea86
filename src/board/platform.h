// platform.h: the little the engine needs from the operating system: a
// millisecond tick counter, the second-instance probe, the console set-up
// and the signals an interface may send. The lowest folder holds it, so
// every folder above may use it.
#pragma once

// includes

#include <cstdint>

// functions

// Monotonic milliseconds since an arbitrary start, wrapping at 2^32 like a
// 32-bit system tick counter.
extern uint32_t tickCount();
// The tick counter in hundredths of a second.
extern int64_t  clockNow();
// 1 when another copy of the engine was already running when this one asked.
// The name it probes can be set with the environment variable
// ZORVIK_INSTANCE_NAME (tests use it to keep parallel runs apart).
extern int      secondInstanceRunning();
// Standard output and input unbuffered, so an interface sees every line at once.
extern void     makeStreamsUnbuffered();
// xboard interrupts its engines with SIGINT unless they ask it not to, and a
// closed pipe would raise SIGPIPE: both are ignored, so neither kills a game
// (an interface that has gone away ends the engine through the end of input,
// which saves what it learned).
extern void     ignoreInterfaceSignals();
// SIGTERM becomes an orderly end: the signal only raises a flag that the
// command loop and the search's clock poll read, so a save in progress
// completes and the learn file and game record are still written.
extern void     installTerminationHandler();
// 1 once SIGTERM has arrived.
extern int      terminationRequested();
// 1 when a file (or anything else) exists under the path.
extern int      pathExists(const char* path);
// 1 when new files can be made in the folder ("" is the working directory).
extern int      folderIsWritable(const char* dir);
// 1 when both paths name the same existing folder, however they are spelt.
extern int      sameFolder(const char* a, const char* b);
// Makes the folder and any missing folders above it, private to the user
// (mode 0700). 1 when it exists afterwards; 0 with errno set otherwise.
extern int      makeFolders(const char* dir);
