// platform.h: the little the engine needs from the operating system.
#pragma once

// functions

// 1 when another copy of the engine was already running when this one asked.
// The name it probes can be set with the environment variable
// ZORVIK_INSTANCE_NAME (tests use it to keep parallel runs apart).
extern int  secondInstanceRunning();
// Standard output and input unbuffered, so an interface sees every line at once.
extern void makeStreamsUnbuffered();
// xboard interrupts its engines with SIGINT unless they ask it not to, and a
// closed pipe would raise SIGPIPE: both are ignored, so neither kills a game
// (an interface that has gone away ends the engine through the end of input,
// which saves what it learned).
extern void ignoreInterfaceSignals();
