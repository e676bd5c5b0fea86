// eval_support.h: helpers shared by the evaluation tests: set-up with a
// check, colour mirroring of FEN text, and the traced per-piece totals.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "board/fen.h"
#include "board/makemove.h"
#include "eval/evaldebug.h"
#include "eval/evaluate.h"

// The evaluation tests' working memory, and the attack map they read.
inline EvalScratch scratch;
inline int AttackMap[2][64];

// Sets up the position (cache forgotten); fails the test on bad text.
inline void setup(const std::string& fen) {
    ASSERT_TRUE(setupFen(pos, fen.c_str())) << fen;
    clearEvalCache(scratch);
    pos.ply = 0;
}

// The position of the FEN with one pawn carried by hand to a square of its
// last rank, where no FEN may put it and no move leaves it.
inline void setupPawnMoved(const std::string& fen, const char* from, const char* to) {
    setup(fen);
    int f = squareFromText(from), t = squareFromText(to), side = pos.color[f], slot = pos.listIndex[f];
    ASSERT_EQ(pos.board[f], PAWN) << fen;
    removePiece(pos, side, PAWN, f);
    putPiece(pos, side, PAWN, t, slot);
}

// The same position with colours exchanged: ranks flipped, case swapped,
// side to move, castling rights and en-passant rank mirrored.
inline std::string mirrorFen(const std::string& fen) {
    size_t sp = fen.find(' ');
    std::string board = fen.substr(0, sp), rest = sp == std::string::npos ? "" : fen.substr(sp + 1);
    std::string ranks[8];
    int r = 0;
    for (char c : board) {
        if (c == '/') r++;
        else ranks[r] += c;
    }
    std::string out;
    for (int i = 7; i >= 0; i--) {
        for (char c : ranks[i]) out += std::isupper((unsigned char)c) ? char(std::tolower(c)) : char(std::toupper(c));
        if (i > 0) out += '/';
    }
    std::string fields[3];
    int f = 0;
    for (char c : rest) {
        if (c == ' ') { if (f < 2) f++; continue; }
        fields[f] += c;
    }
    out += fields[0] == "b" ? " w" : " b";
    std::string castle;
    for (char c : fields[1]) castle += c == '-' ? '-' : (std::isupper((unsigned char)c) ? char(std::tolower(c)) : char(std::toupper(c)));
    out += ' ';
    out += castle.empty() ? std::string("-") : castle;
    std::string ep = fields[2].empty() ? "-" : fields[2];
    if (ep.size() == 2) ep[1] = char('1' + ('8' - ep[1]));
    out += ' ';
    out += ep;
    return out;
}

// Square index from a name such as "e4".
inline int sqr(const char* name) { return squareFromText(name); }

// The traced change of the side's running total made by the piece on `square`.
inline int pieceDelta(const EvalTrace& trace, int side, const char* square) {
    int sq = sqr(square), before = 0;
    for (int i = 0; i < trace.pieces[side]; i++) {
        if (trace.entry[side][i].square == sq) return trace.entry[side][i].total - before;
        before = trace.entry[side][i].total;
    }
    ADD_FAILURE() << "no piece traced on " << square;
    return 0;
}

inline EvalTrace traceOf(const std::string& fen) {
    setup(fen);
    EvalTrace trace;
    evaluateTraced(pos, scratch, &trace);
    return trace;
}
