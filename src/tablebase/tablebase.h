// tablebase.h: the Syzygy endgame tables, probed through libfathom: which
// tables are loaded, the win-draw-loss probe the searches make, and the
// distance-to-zero probe of every move of a root. The position is turned
// into the library's square sets here and nowhere else.
#pragma once

// includes

#include <string>

#include "board/position.h"

// constants

// Results from the side to move's view. A cursed win is a win that the
// 50-move rule turns into a draw; a blessed loss the loss it saves.
enum TableResult : int {
    TABLE_LOSS = -2,
    TABLE_BLESSED_LOSS = -1,
    TABLE_DRAW = 0,
    TABLE_CURSED_WIN = 1,
    TABLE_WIN = 2,
};

// The folders of a path are separated as the system's search paths are.
#ifdef _WIN32
constexpr char TABLE_PATH_SEPARATOR = ';';
#else
constexpr char TABLE_PATH_SEPARATOR = ':';
#endif

// types

// What a load of a path came to.
struct TableLoad {
    bool loaded;        // the path's tables are in use now; false: what was in use stays
    int  largest;       // pieces of the largest ending now in use, 0 for none
    int  wdlFiles;      // win-draw-loss and distance-to-zero files the path holds
    int  dtzFiles;
    std::string message;  // what to tell the user, without protocol prefix or newline
};

// One root move as the distance-to-zero tables rate it.
struct TableMove {
    Move move;
    int  result;  // a TableResult for the mover, the 50-move rule counted from the root's clock
    int  dtz;     // plies to the next capture or pawn move with best play, this move counted
};

// The tables in use. The library keeps them for the whole process, so there
// is one Tablebases at a time; its owner loads and unloads them between
// searches. The probes of a search only read. The tables stay mapped when
// it ends, until the process does: the library's unmapping of tables it has
// probed complains on standard error.
class Tablebases {
public:
    Tablebases() = default;
    Tablebases(const Tablebases&) = delete;
    Tablebases& operator=(const Tablebases&) = delete;

    // false when the engine was built without libfathom
    static bool available();
    // Uses the tables of the folders in path (TABLE_PATH_SEPARATOR between
    // them); an empty path, or "<empty>", puts the tables away. A path that
    // cannot be read or holds no tables changes nothing.
    TableLoad load(const std::string& path);
    // the path in use, "" for none
    const std::string& path() const { return current; }
    // pieces of the largest ending loaded, 0 when none is
    int largest() const { return pieces; }
    // the position has no castling right and few enough pieces for the tables
    bool covers(const Position& pos) const;
    // The win-draw-loss result of the position for the side to move, as if
    // its 50-move clock had just been reset; false when the tables do not
    // hold it. Safe from several searchers at once.
    bool probeWdl(const Position& pos, int* result) const;
    // Rates each of the n legal moves of the position (out has room for n);
    // halfMoves is its 50-move clock. Also the position's own result and
    // distance to zero. False when the tables do not hold it. One caller at a
    // time (the library's root probe keeps scratch of its own).
    bool probeRoot(const Position& pos, int halfMoves, const Move* moves, int n, TableMove* out, int* result,
                   int* dtz) const;

    // Without the distance-to-zero tables: each of the n legal moves rated
    // by the win-draw-loss table of the position after it (dtz 0: unknown).
    // False when the tables do not hold a position after a move.
    bool probeRootWdl(const Position& pos, const Move* moves, int n, TableMove* out) const;

private:
    std::string current;
    int pieces = 0;
};

// functions

// The name fathom's prober gives a result: "Win", "CursedWin", "Draw", "BlessedLoss", "Loss".
extern const char* tableResultName(int result);
