// tablebase.cpp: the tables through libfathom. The board numbers its
// squares from a8 and the library from a1, so every square set is turned
// upside down on its way there. Without the library (ZORVIK_HAVE_FATHOM
// unset, as in the Windows build) every probe fails and a load says why.
#include "tablebase/tablebase.h"

#include "board/attack.h"
#include "board/makemove.h"
#include "board/movegen.h"

#ifdef ZORVIK_HAVE_FATHOM
#include <filesystem>
#include <system_error>

#include <tbprobe.h>
#endif

// functions

const char* tableResultName(int result) {
    switch (result) {
    case TABLE_LOSS: return "Loss";
    case TABLE_BLESSED_LOSS: return "BlessedLoss";
    case TABLE_DRAW: return "Draw";
    case TABLE_CURSED_WIN: return "CursedWin";
    case TABLE_WIN: return "Win";
    default: return "?";
    }
}

bool Tablebases::available() {
#ifdef ZORVIK_HAVE_FATHOM
    return true;
#else
    return false;
#endif
}

bool Tablebases::covers(const Position& pos) const {
    return pieces > 0 && pos.castleRights == 0 && squareCount(occupiedSquares(pos)) <= pieces;
}

#ifdef ZORVIK_HAVE_FATHOM

// The files of one folder: names ending in .rtbw and .rtbz. False when the
// folder cannot be read.
static bool countTableFiles(const std::string& folder, int* wdl, int* dtz) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) return false;
    for (; it != end; it.increment(ec)) {
        if (ec) return false;
        const std::string name = it->path().filename().string();
        if (name.size() <= 5) continue;
        const std::string ext = name.substr(name.size() - 5);
        if (ext == ".rtbw") ++*wdl;
        if (ext == ".rtbz") ++*dtz;
    }
    return true;
}

// Every folder of the path readable, with the files counted; else the
// first that is not, in *bad.
static bool countPathFiles(const std::string& path, int* wdl, int* dtz, std::string* bad) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t stop = path.find(TABLE_PATH_SEPARATOR, start);
        if (stop == std::string::npos) stop = path.size();
        const std::string folder = path.substr(start, stop - start);
        if (!folder.empty() && !countTableFiles(folder, wdl, dtz)) {
            *bad = folder;
            return false;
        }
        start = stop + 1;
    }
    return true;
}

// the library's a1 = 0 numbering: rows upside down
static uint64_t librarySet(SquareSet s) { return __builtin_bswap64(s); }
static int librarySquare(int sq) { return sq ^ 56; }
static int boardSquare(unsigned sq) { return int(sq) ^ 56; }

// ranks 8 and 1, where no pawn stands in a position the tables index
constexpr SquareSet BACK_RANKS = 0xff000000000000ffULL;

// The library is never asked about a position it was not built for, a
// pawn on a back rank or the side that has just moved in check, however
// the position came about (the FEN reader refuses both).
static bool isProbeable(const Position& pos) {
    return (pos.typeBits[PAWN] & BACK_RANKS) == 0 && !isAttacked(pos, pos.kingSquare[pos.otherSide], pos.sideToMove);
}

// The position as the library takes it.
struct LibraryPosition {
    uint64_t white, black, kings, queens, rooks, bishops, knights, pawns;
    unsigned ep;
    bool whiteToMove;
};

static LibraryPosition libraryPosition(const Position& pos) {
    const int ep = enPassantTarget(pos, pos.sideToMove);
    return LibraryPosition{librarySet(pos.sideBits[WHITE]),  librarySet(pos.sideBits[BLACK]),
                           librarySet(pos.typeBits[KING]),   librarySet(pos.typeBits[QUEEN]),
                           librarySet(pos.typeBits[ROOK]),   librarySet(pos.typeBits[BISHOP]),
                           librarySet(pos.typeBits[KNIGHT]), librarySet(pos.typeBits[PAWN]),
                           ep ? unsigned(librarySquare(ep)) : 0u, pos.sideToMove == WHITE};
}

TableLoad Tablebases::load(const std::string& path) {
    TableLoad r{false, pieces, 0, 0, ""};
    if (path.empty() || path == "<empty>") {
        tb_init("");
        current.clear();
        pieces = 0;
        return TableLoad{true, 0, 0, 0, "no tablebases in use"};
    }
    std::string bad;
    if (!countPathFiles(path, &r.wdlFiles, &r.dtzFiles, &bad)) {
        r.message = "cannot read the tablebase folder " + bad + ": the tablebases stay as they were";
        return r;
    }
    if (r.wdlFiles == 0) {
        r.message = "no tablebase files in " + path + ": the tablebases stay as they were";
        return r;
    }
    if (!tb_init(path.c_str()) || TB_LARGEST == 0) {
        tb_init(current.c_str());
        pieces = int(TB_LARGEST);
        r.largest = pieces;
        r.message = "no tablebase the library can use in " + path + ": the tablebases stay as they were";
        return r;
    }
    current = path;
    pieces = int(TB_LARGEST);
    r.loaded = true;
    r.largest = pieces;
    r.message = "tablebases: " + std::to_string(r.wdlFiles) + " WDL and " + std::to_string(r.dtzFiles)
                + " DTZ files, up to " + std::to_string(pieces) + " pieces";
    return r;
}

bool Tablebases::probeWdl(const Position& pos, int* result) const {
    if (!covers(pos) || !isProbeable(pos)) return false;
    const LibraryPosition p = libraryPosition(pos);
    unsigned r = tb_probe_wdl(p.white, p.black, p.kings, p.queens, p.rooks, p.bishops, p.knights, p.pawns, 0, 0,
                              p.ep, p.whiteToMove);
    if (r == TB_RESULT_FAILED) return false;
    *result = int(r) - 2;
    return true;
}

// The legal move the library's result names, 0 when none does.
static Move matchingMove(unsigned res, const Move* moves, int n) {
    static constexpr int PROMOTED[5] = {NONE, QUEEN, ROOK, BISHOP, KNIGHT};
    const int from = boardSquare(TB_GET_FROM(res)), to = boardSquare(TB_GET_TO(res));
    const unsigned promotes = TB_GET_PROMOTES(res);
    for (int i = 0; i < n; i++) {
        const Move m = moves[i];
        if (moveFrom(m) != from || moveTo(m) != to || promotes > TB_PROMOTES_KNIGHT) continue;
        if ((m & PROMOTION) ? movePiece(m) == PROMOTED[promotes] : promotes == TB_PROMOTES_NONE) return m;
    }
    return 0;
}

bool Tablebases::probeRoot(const Position& pos, int halfMoves, const Move* moves, int n, TableMove* out, int* result,
                           int* dtz) const {
    if (!covers(pos) || !isProbeable(pos) || n <= 0 || n >= TB_MAX_MOVES) return false;
    const LibraryPosition p = libraryPosition(pos);
    unsigned results[TB_MAX_MOVES];
    const unsigned clock = unsigned(halfMoves < 0 ? 0 : halfMoves > 1000 ? 1000 : halfMoves);
    unsigned r = tb_probe_root(p.white, p.black, p.kings, p.queens, p.rooks, p.bishops, p.knights, p.pawns, clock, 0,
                               p.ep, p.whiteToMove, results);
    if (r == TB_RESULT_FAILED || r == TB_RESULT_CHECKMATE || r == TB_RESULT_STALEMATE) return false;
    // The library rates promotions to rook and bishop too, which the move
    // generator leaves out (a queen or a knight always does as well); every
    // move of the list must be rated.
    int rated = 0;
    for (int k = 0; k < TB_MAX_MOVES && results[k] != TB_RESULT_FAILED; k++) {
        const Move m = matchingMove(results[k], moves, n);
        if (!m) continue;
        if (rated >= n) return false;
        out[rated++] = TableMove{m, int(TB_GET_WDL(results[k])) - 2, int(TB_GET_DTZ(results[k]))};
    }
    if (rated != n) return false;
    *result = int(TB_GET_WDL(r)) - 2;
    *dtz = int(TB_GET_DTZ(r));
    return true;
}

bool Tablebases::probeRootWdl(const Position& pos, const Move* moves, int n, TableMove* out) const {
    if (!covers(pos) || !isProbeable(pos)) return false;
    for (int i = 0; i < n; i++) {
        Position after = pos;
        makeMove(after, moves[i]);
        int result;
        if (!probeWdl(after, &result)) return false;
        out[i] = TableMove{moves[i], -result, 0};
    }
    return true;
}

#else  // no libfathom

TableLoad Tablebases::load(const std::string& path) {
    if (path.empty() || path == "<empty>") return TableLoad{true, 0, 0, 0, "no tablebases in use"};
    return TableLoad{false, 0, 0, 0, "tablebases are not available: this build has no libfathom"};
}

bool Tablebases::probeWdl(const Position&, int*) const { return false; }

bool Tablebases::probeRoot(const Position&, int, const Move*, int, TableMove*, int*, int*) const { return false; }

bool Tablebases::probeRootWdl(const Position&, const Move*, int, TableMove*) const { return false; }

#endif
