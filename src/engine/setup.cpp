// setup.cpp: the board of "edit" mode and the FEN text the version-1 set-up
// commands end in.
#include "engine/setup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "board/fen.h"
#include "board/position.h"

// constants

static const char PIECE_LETTERS[] = " PNBRQK";   // by PieceType, White's letters

// Home squares, a8 = 0: what "edit" takes as castling rights.
static constexpr int WHITE_KING_HOME = 60, WHITE_ROOK_A = 56, WHITE_ROOK_H = 63;
// A square is row * 8 + column with row 0 the eighth rank: 4 is e8, while White's 60 = 7 * 8 + 4
// is e1.
static constexpr int BLACK_KING_HOME = 4, BLACK_ROOK_A = 0, BLACK_ROOK_H = 7;

// functions

static void boardOfPosition(char squares[64]) {
    for (int sq = 0; sq < 64; sq++) {
        // An empty square becomes 0, not the blank at the head of the letters, because the code
        // that writes the FEN tests for 0.
        char c = pos.board[sq] == NONE ? 0 : PIECE_LETTERS[pos.board[sq]];
        // Adding 32 makes a capital small ('N' 78, 'n' 110). An empty square must not carry BLACK
        // here, or its 0 would turn into a space.
        squares[sq] = pos.color[sq] == BLACK ? char(c + ('a' - 'A')) : c;
    }
}

void editBegin(EditBoard* b) {
    boardOfPosition(b->squares);
    b->black = false;
}

bool editCommand(EditBoard* b, const char* word) {
    if (std::strcmp(word, "c") == 0) {
        b->black = !b->black;
        return true;
    }
    if (std::strcmp(word, "#") == 0) {
        std::memset(b->squares, 0, sizeof b->squares);
        return true;
    }
    // Past this test the word is one letter and exactly two characters of square text.
    if (std::strlen(word) != 3) return false;
    int sq = squareFromText(word + 1);
    // Nothing has been written yet, so a refused word leaves the board as it was.
    if (sq < 0) return false;
    if (word[0] == 'x') {
        b->squares[sq] = 0;
        return true;
    }
    // The search starts after the blank and knows capitals only, so "pa4" is refused even while
    // Black's pieces are being placed.
    const char* letter = std::strchr(PIECE_LETTERS + 1, word[0]);
    if (!letter || !*letter) return false;
    b->squares[sq] = b->black ? char(*letter + ('a' - 'A')) : *letter;
    return true;
}

// The placement field: ranks from the eighth, empty runs as digits.
static std::string placement(const char squares[64]) {
    std::string text;
    for (int row = 0; row < 8; row++) {
        int empty = 0;
        for (int col = 0; col < 8; col++) {
            char c = squares[row * 8 + col];
            if (!c) {
                empty++;
                continue;
            }
            // A run of empty squares is written when a piece or the row's end closes it: a lone
            // pawn on the e-file gives "4P3".
            if (empty) text += char('0' + empty);
            empty = 0;
            text += c;
        }
        if (empty) text += char('0' + empty);
        if (row < 7) text += '/';
    }
    return text;
}

static void writeFen(const char squares[64], int side, const std::string& castling, char* out, size_t size) {
    std::snprintf(out, size, "%s %c %s -", placement(squares).c_str(), side == BLACK ? 'b' : 'w',
                  castling.empty() ? "-" : castling.c_str());
}

void editedFen(const EditBoard& b, int sideToMove, char* out, size_t size) {
    const char* s = b.squares;
    std::string castling;
    // A right needs both king and rook at home; the tests run in the FEN order KQkq.
    if (s[WHITE_KING_HOME] == 'K' && s[WHITE_ROOK_H] == 'R') castling += 'K';
    if (s[WHITE_KING_HOME] == 'K' && s[WHITE_ROOK_A] == 'R') castling += 'Q';
    if (s[BLACK_KING_HOME] == 'k' && s[BLACK_ROOK_H] == 'r') castling += 'k';
    if (s[BLACK_KING_HOME] == 'k' && s[BLACK_ROOK_A] == 'r') castling += 'q';
    writeFen(s, sideToMove, castling, out, size);
}

void positionFenWithSide(int sideToMove, char* out, size_t size) {
    char squares[64];
    boardOfPosition(squares);
    char castling[16];
    // file letters in Fischer random: read back the same whatever the variant
    castlingField(pos, castling, true);
    // castlingField writes "-" for no rights; writeFen expects an empty string there and puts the
    // "-" back itself.
    writeFen(squares, sideToMove, std::strcmp(castling, "-") == 0 ? "" : castling, out, size);
}
