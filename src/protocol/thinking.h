// thinking.h: what the engine shows of its thinking, in the protocol it
// speaks (WinBoard thinking and stat01 lines, UCI info lines). Each
// protocol's loop owns its reporters.
#pragma once

// includes

#include <cstddef>
#include <cstdint>

#include "board/position.h"
#include "search/search.h"

// constants

constexpr int PV_PRINT_MOVES = 14;       // moves of the line a WinBoard thinking line shows
constexpr int THINKING_LINE_SIZE = 1024; // room for one thinking line
constexpr int INTERFACE_MATE = 100000;   // interfaces read 100000 + n as "mates in n", its negation as "mated in n"
constexpr int INTERFACE_TABLE_WIN = 50000; // an endgame-table win shows as 50000 - plies centipawns (above every evaluation), a loss negated

// Prints "stat01: time nodes depth moves-left moves-total current-move".
extern void printStatus(const StatusReport& report);

// types

// Thinking lines "depth score time nodes line" and stat01.
struct WinboardReporter final : SearchReporter {
    void thinking(const ThinkingReport& r) override;
    void status(const StatusReport& r) override;
};

// "info depth ..." lines; UCI has no status request.
struct UciReporter final : SearchReporter {
    void thinking(const ThinkingReport& r) override;
    void status(const StatusReport&) override {}
};

// The WinBoard thinking lines of a ponder search: each line reads from the
// game position the interface shows, so until the hit it begins with the
// move pondered on; after the hit that move is on the board.
struct WinboardPonderReporter final : SearchReporter {
    Move pondered = 0;
    void thinking(const ThinkingReport& r) override;
    void status(const StatusReport& r) override { printStatus(r); }
};

// functions

// A score as interfaces show it: mates as +-(100000 + moves to mate),
// table wins and losses as +-(50000 - plies), the rest unchanged.
extern int  interfaceScore(int score);
// Writes the thinking line "depth score time nodes line" (without the
// newline) into out; elapsed is in ms, the line's time in hundredths.
extern void formatThinking(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes,
                           const Move pv[]);
// Writes the UCI form "info depth D [multipv K] score cp X|mate N time MS
// nodes N nps N [tbhits N] pv ..." (without the newline) into out; elapsed
// is in ms, line the MultiPV rank (0: the only line, no multipv field),
// tbHits the table hits (-1: no tables in use, no tbhits field).
extern void formatUciInfo(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes,
                          const Move pv[], int line = 0, int64_t tbHits = -1);
// The status line of the last search, as it stood when it ended.
extern void printLastStatus();
