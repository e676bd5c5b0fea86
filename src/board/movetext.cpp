// movetext.cpp: moves in coordinate notation (e2e4, e7e8q, o-o), both ways.
#include "board/movetext.h"

#include <cstring>
#include <string_view>

#include "board/attack.h"
#include "board/makemove.h"

// constants

const char* const SquareNames[64] = {
    "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8",
    "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7",
    "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6",
    "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5",
    "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4",
    "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3",
    "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2",
    "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1",
};
const char* const PromotionLetters[8] = {"", "p", "n", "b", "r", "q", "k", ""};

// variables

CastlingNotation castlingNotation = KING_TAKES_ROOK;

// functions

// A castling word names its king's square and target; the rook's square
// comes from the position's rights, which stay fixed through a game, so a
// move of a later ply (a thinking line) is written right as well.
static char* castlingToText(const Position& pos, Move m, char* buffer) {
    if (castlingNotation == CASTLING_LETTERS) {
        std::strcpy(buffer, (m & CASTLE_SHORT) ? "O-O" : "O-O-O");
        return buffer;
    }
    std::memcpy(buffer, SquareNames[moveFrom(m)], 2);
    std::memcpy(buffer + 2, SquareNames[castlingRookStep(pos, m).from], 2);
    buffer[4] = 0;
    return buffer;
}

char* moveToText(Move m, char* buffer) { return moveToText(pos, m, buffer); }

char* moveToText(const Position& pos, Move m, char* buffer) {
    if ((m & (CASTLE_SHORT | CASTLE_LONG)) && pos.chess960) return castlingToText(pos, m, buffer);
    std::memcpy(buffer, SquareNames[moveFrom(m)], 2);
    std::memcpy(buffer + 2, SquareNames[moveTo(m)], 2);
    buffer[4] = 0;
    if (m & PROMOTION) {
        buffer[4] = PromotionLetters[movePiece(m)][0];
        buffer[5] = 0;
    }
    return buffer;
}

// the square named exactly by two characters (lowercase file), or -1
static int squareNamed(const char* text) {
    for (int sq = 0; sq < 64; sq++)
        if (text[0] == SquareNames[sq][0] && text[1] == SquareNames[sq][1]) return sq;
    return -1;
}

// from- and to-square named by the text; 0 when it names none
static int readSquares(const Position& pos, const char* text, size_t n, int* from, int* to) {
    if (n >= 4) {
        *from = squareNamed(text);
        *to = squareNamed(text + 2);
        if (*from >= 0 && *to >= 0) return 1;
    }
    int home = pos.sideToMove == WHITE ? 60 : 4;
    if (std::strcmp(text, "o-o") == 0) { *from = home; *to = home + 2; return 1; }
    if (std::strcmp(text, "o-o-o") == 0) { *from = home; *to = home - 2; return 1; }
    return 0;
}

static int promotionPiece(const char* text, size_t n) {
    if (n <= 4) return QUEEN;
    switch (text[4] | 0x20) {
    case 'n': return KNIGHT;
    case 'b': return BISHOP;
    case 'r': return ROOK;
    default: return QUEEN;
    }
}

// The castling flag a Fischer random castling text names, 0 for none.
static Move castlingLetters(const char* text) {
    std::string_view t(text);
    while (!t.empty() && (t.back() == '+' || t.back() == '#')) t.remove_suffix(1);
    if (t == "O-O" || t == "o-o" || t == "0-0") return CASTLE_SHORT;
    if (t == "O-O-O" || t == "o-o-o" || t == "0-0-0") return CASTLE_LONG;
    return 0;
}

// The legal castling of ply 0's list that the text names: by its letters, or
// as the king taking its own rook.
static Move castlingNamed(const Position& pos, const MoveStack& ms, const char* text, size_t n) {
    Move flag = castlingLetters(text);
    int from = -1, to = -1;
    if (!flag && n >= 4) {
        from = squareNamed(text);
        to = squareNamed(text + 2);
        if (from < 0 || to < 0) return 0;
    }
    for (int i = ms.start[0]; i < ms.start[1]; i++) {
        Move m = ms.moves[i];
        if (!(m & (CASTLE_SHORT | CASTLE_LONG))) continue;
        if (flag ? (m & flag) != 0 : moveFrom(m) == from && castlingRookStep(pos, m).from == to) return m;
    }
    return 0;
}

int textToMove(Position& pos, MoveStack& ms, const char* text, Move* moveOut) {
    size_t n = std::strlen(text);
    int from, to;
    if (!pos.chess960 && !readSquares(pos, text, n, &from, &to)) return 0;
    int savedPly = pos.ply;
    pos.ply = 0;
    int ok = generateLegalMoves(pos, ms);
    pos.ply = savedPly;
    if (!ok) return 0;
    if (pos.chess960) {
        if (Move m = castlingNamed(pos, ms, text, n)) {
            *moveOut = m;
            return 1;
        }
        if (castlingLetters(text) || !readSquares(pos, text, n, &from, &to)) return 0;
    }
    for (int i = ms.start[0]; i < ms.start[1]; i++) {
        Move m = ms.moves[i];
        if (moveFrom(m) != from || moveTo(m) != to) continue;
        if (m & PROMOTION) m = (m & ~Move(7 << 12)) | Move(promotionPiece(text, n) << 12);
        *moveOut = m;
        return 1;
    }
    return 0;
}
