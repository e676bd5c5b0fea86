// commands.h: the command loop of the WinBoard protocol and the session it
// owns: the settings its commands make (time, depth limit, node clock,
// thinking lines, force, analysis and edit modes), which the loop alone
// writes and builds the limits of every engine move from.
#pragma once

// includes

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/position.h"
#include "engine/clockrules.h"
#include "engine/engine.h"
#include "engine/setup.h"
#include "protocol/input.h"
#include "protocol/thinking.h"
#include "search/search.h"

// constants

constexpr TimeSetting DEFAULT_TIME_SETTING = {DEFAULT_MOVE_TIME, 3 * DEFAULT_MOVE_TIME};

// types

// The WinBoard loop's own state: its modes and what its commands set. The
// loop owns it for the conversation and hands it to every command.
struct WinboardSession {
    explicit WinboardSession(Engine& e) : engine(e) {}
    Engine& engine;
    bool forceMode = false;                        // the engine does not answer moves while set
    TimeSetting timeSetting = DEFAULT_TIME_SETTING;   // what "st" and "time" last set
    bool levelKnown = false;          // "level" gave the time control, and "st" has not replaced it
    TimeControl timeControl{};        // that time control
    bool fixedTimeKnown = false;      // "st N" set the time setting, and nothing has replaced it
    int64_t engineClock = 0;          // ms on the engine's clock, from "time"
    int depthLimit = MAX_ITERATION_DEPTH;   // "sd"
    // Thinking lines only once the interface asks for them with "post": an
    // interface that never does may read them as moves.
    bool postThinking = false;        // "post" / "nopost"
    bool analyzeMode = false;         // "analyze" until "exit"
    bool analysisDue = false;         // the analysis has to start (again)
    // A "setboard" was refused: the interface holds a position the engine does
    // not, so every move and "go" is refused until "new" or a sound "setboard".
    bool positionRefused = false;
    // "variant fischerandom" until the next "new": every set-up is Fischer random
    bool chess960Game = false;
    uint64_t nodeRate = 0;            // "nps": time counted in nodes until "new"; 0 the wall clock
    bool editing = false;             // "edit" until "."
    int64_t lineArrived = -1;         // clock value when the line being run arrived; -1 unknown
    // "exclude" / "include": root moves the analysis leaves out, for the
    // position of excludedKey only; and the moves it searches, which outlive
    // each analysis's think.
    std::vector<Move> excludedMoves;
    HashKey excludedKey = 0;
    std::vector<Move> analysedMoves;
    EditBoard editBoard{};            // the board being edited
    // The opponent as the interface names it ("name", "computer"); kept for
    // the game, nothing in the play depends on it.
    std::string opponentName;
    bool opponentIsComputer = false;
    WinboardReporter lines;           // the thinking lines of its searches
    WinboardPonderReporter ponderLines;   // and of its ponder searches
};

// functions

// The feature lines that tell the interface what the engine understands,
// with the settings' values, ending with "feature done=1"; printed once, at
// start-up.
extern void        printFeatures(const Settings& settings);
// Runs one input line; 0 when it was "quit".
extern int         runCommandLine(WinboardSession& session, const char* line);
// Runs the first line, then reads and runs lines until "quit", the end of
// input or SIGTERM; input is read while the engine thinks. The loop's
// session lives as long as the loop.
extern void        commandLoop(Engine& engine, const InputLine* first);
