// uci.h: the UCI protocol, for interfaces and runners that speak only it. The
// engine switches to it when the first command it reads is "uci"; the same
// search, book, learn file, log and game record serve it by the same rules.
#pragma once

// includes

#include "engine/engine.h"
#include "engine/settings.h"   // the options, shared with the WinBoard protocol
#include "protocol/thinking.h"

// types

// The UCI loop's own state; the loop owns it for the conversation.
struct UciSession {
    explicit UciSession(Engine& e) : engine(e) {}
    Engine& engine;
    // The last "position" could not be set up whole: the interface holds a
    // position the engine does not, so "go" is refused until one is set up.
    bool positionRefused = false;
    // UCI_Chess960: positions are Fischer random, castling the king taking its rook
    bool chess960 = false;
    bool gameReadAs960 = false;   // the option when the game's set-up text was read
    // UCI_AnalyseMode: the interface analyses, so "go" plays no book move
    // and learns nothing
    bool analyseMode = false;
    UciReporter lines;            // the "info" lines of its searches
};

// functions

// The answer to "uci": the engine's name, its options, "uciok".
extern void uciHandshake();
// Runs one UCI command line; 0 when it was "quit".
extern int  runUciLine(UciSession& session, const char* line);
// Reads and runs UCI lines until "quit", the end of input or SIGTERM (the
// first "uci" has been answered).
extern void uciLoop(Engine& engine);
