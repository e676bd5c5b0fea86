// fen.cpp: setting up the position from FEN text. A text that fails leaves
// the previous position exactly as it was. Set-up touches nothing but the
// position: the game record and the time settings are reset by whoever asks
// for a new game.
#include "board/fen.h"

#include <cstring>

#include "board/makemove.h"
#include "board/tables.h"

// functions

int squareFromText(const char* text) {
    if (!text || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return -1;
    return (8 - (text[1] - '0')) * 8 + (text[0] - 'a');
}

static void clearPosition(Position& pos) {
    std::memset(&pos, 0, sizeof pos);
    for (int sq = 0; sq < 64; sq++) {
        pos.color[sq] = NO_COLOR;
        pos.listIndex[sq] = -1;
    }
    for (int slot = 0; slot < 32; slot++) pos.pieceList[slot] = -1;
    pos.listFirst[WHITE] = 0;
    pos.listFirst[BLACK] = 16;
    pos.listLast[WHITE] = -1;
    pos.listLast[BLACK] = 15;
    pos.sideToMove = WHITE;
    pos.otherSide = BLACK;
}

// places a piece in the next free slot of its side; 0 past sixteen pieces
static int placePiece(Position& pos, int c, int t, int sq) {
    int slot = ++pos.listLast[c];
    if (slot >= pos.listFirst[c] + 16) return 0;
    putPiece(pos, c, t, sq, slot);
    return 1;
}

static int pieceFromLetter(char ch) {
    switch (ch | 0x20) {
    case 'p': return PAWN;
    case 'n': return KNIGHT;
    case 'b': return BISHOP;
    case 'r': return ROOK;
    case 'q': return QUEEN;
    case 'k': return KING;
    default: return NONE;
    }
}

// The board field. A text describing more than 64 squares is refused.
static int readBoard(Position& pos, const char* field) {
    int sq = 0;
    for (const char* p = field; *p; p++) {
        char ch = *p;
        if (ch == '/') continue;
        if (ch >= '0' && ch <= '9') {
            sq += ch - '0';
            if (sq > 64) return 0;
            continue;
        }
        int t = pieceFromLetter(ch);
        bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (t == NONE || !letter || sq >= 64) return 0;
        if (!placePiece(pos, ch >= 'a' ? BLACK : WHITE, t, sq)) return 0;
        sq++;
    }
    return pos.pieceCount[WHITE][KING] == 1 && pos.pieceCount[BLACK][KING] == 1;
}

static int readSide(Position& pos, const char* field) {
    if (field[0] == 0 || field[1] != 0) return 0;
    if (field[0] == 'b') { pos.sideToMove = BLACK; pos.otherSide = WHITE; }
    else if (field[0] != 'w' && field[0] != '-') return 0;
    return 1;
}

static int readCastling(Position& pos, const char* field) {
    if (std::strcmp(field, "-") == 0) return 1;
    for (const char* p = field; *p; p++) {
        switch (*p) {
        case 'Q': pos.castleRights |= 1; break;
        case 'K': pos.castleRights |= 2; break;
        case 'q': pos.castleRights |= 4; break;
        case 'k': pos.castleRights |= 8; break;
        default: return 0;
        }
    }
    return 1;
}

// The en-passant field must fit the position: the enemy pawn that just made
// its double step stands in front of the square, which is empty, as is the
// square behind it.
static int readEnPassant(Position& pos, const char* field) {
    if (std::strcmp(field, "-") == 0) return 1;
    int sq = squareFromText(field);
    if (sq < 0) return 0;
    int s = pos.sideToMove, row = squareRow(sq);
    if ((s == WHITE && row != 2) || (s == BLACK && row != 5)) return 0;
    int d = PawnPush[s];
    if (pos.board[sq - d] != PAWN || pos.color[sq - d] != pos.otherSide) return 0;
    if (pos.color[sq] != NO_COLOR || pos.color[sq + d] != NO_COLOR) return 0;
    pos.fenEpSquare = sq;
    return 1;
}

// splits the working copy into at most `most` fields at blanks and newlines
static int splitFields(char* text, char* fields[], int most) {
    int n = 0;
    for (char* p = text; *p && n < most;) {
        while (*p == ' ' || *p == '\n') p++;
        if (!*p) break;
        fields[n++] = p;
        while (*p && *p != ' ' && *p != '\n') p++;
        if (*p) *p++ = 0;
    }
    return n;
}

static int readFields(Position& pos, char* work) {
    char* fields[4];
    int n = splitFields(work, fields, 4);
    if (n < 1 || !readBoard(pos, fields[0])) return 0;
    if (n >= 2 && !readSide(pos, fields[1])) return 0;
    if (n >= 3 && !readCastling(pos, fields[2])) return 0;
    if (n >= 4 && !readEnPassant(pos, fields[3])) return 0;
    return 1;
}

int setupFen(Position& pos, const char* text) {
    if (!text) return 0;
    size_t length = std::strlen(text);
    if (length >= FEN_BUFFER_SIZE) return 0;  // no FEN is that long: refuse rather than cut
    char work[FEN_BUFFER_SIZE];
    std::memcpy(work, text, length + 1);
    // read into a fresh record, so a failing text leaves the position as it was
    Position fresh;
    clearPosition(fresh);
    if (!readFields(fresh, work)) return 0;
    pos = fresh;
    return 1;
}

int setStartPosition(Position& pos) { return setupFen(pos, START_FEN); }
