// fen.cpp: setting up the position from FEN text. A text that fails leaves
// the previous position exactly as it was. Set-up touches nothing but the
// position: the game record and the time settings are reset by whoever asks
// for a new game.
#include "board/fen.h"

#include <cstdio>
#include <cstring>

#include "board/attack.h"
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
    const int corners[4] = {56, 63, 0, 7};   // a1, h1, a8, h8: the standard rooks
    for (int i = 0; i < 4; i++) pos.castleRook[i] = corners[i];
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
        if (t == PAWN && (squareRow(sq) == 0 || squareRow(sq) == 7)) return 0;   // no pawn ever stands there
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

// The outermost rook of side s on one wing of its king, on its own row, or -1.
static int outermostRook(const Position& pos, int s, bool kingSide) {
    int king = pos.kingSquare[s], row = s == WHITE ? 7 : 0;
    if (squareRow(king) != row) return -1;
    for (int f = kingSide ? 7 : 0; f != squareFile(king); f += kingSide ? -1 : 1) {
        int sq = row * 8 + f;
        if (pos.board[sq] == ROOK && pos.color[sq] == s) return sq;
    }
    return -1;
}

// Gives side s the right to castle with the rook on square `rook`; the wing
// is the rook's side of the king. 0 when that wing already has another rook.
static int grantRight(Position& pos, int s, int rook) {
    int i = castleIndex(s, squareFile(rook) > squareFile(pos.kingSquare[s]));
    if ((pos.castleRights & (1 << i)) && pos.castleRook[i] != rook) return 0;
    pos.castleRights |= 1 << i;
    pos.castleRook[i] = rook;
    return 1;
}

// A Shredder or X-FEN file letter: the rook of that file on its side's first
// row, beside a king on that row. Naming anything else refuses the text.
static int readRookFile(Position& pos, int s, char letter) {
    int row = s == WHITE ? 7 : 0, rook = row * 8 + (letter | 0x20) - 'a';
    int king = pos.kingSquare[s];
    if (squareRow(king) != row || rook == king || pos.board[rook] != ROOK || pos.color[rook] != s) return 0;
    return grantRight(pos, s, rook);
}

// K Q k q in the Fischer random reading (X-FEN): the outermost rook of that
// wing; a right without such a rook is dropped, as standard chess keeps a
// right without its corner rook but never castles with it.
static int readWingLetter(Position& pos, int s, bool kingSide) {
    int rook = outermostRook(pos, s, kingSide);
    return rook < 0 || grantRight(pos, s, rook);
}

static bool isFileLetter(char ch) { return (ch >= 'A' && ch <= 'H') || (ch >= 'a' && ch <= 'h'); }

// Standard chess reads K Q k q as the corner rooks of a king on the e-file.
// A file letter (Shredder-FEN, or X-FEN's inner rooks), or a right beside a
// king elsewhere on its first row, can only be Fischer random.
static bool needsFischerRule(const Position& pos, const char* field) {
    for (const char* p = field; *p; p++) {
        if (isFileLetter(*p)) return true;
        int s = *p >= 'a' ? BLACK : WHITE, king = pos.kingSquare[s];
        if (squareRow(king) == (s == WHITE ? 7 : 0) && squareFile(king) != 4) return true;
    }
    return false;
}

// The right a letter of the castling field names: its side and the wing of
// the king that its rook (a file letter) or its letter (K Q k q) gives.
static int namedRight(const Position& pos, char ch) {
    int s = ch >= 'a' ? BLACK : WHITE;
    if (isFileLetter(ch)) return castleIndex(s, (ch | 0x20) - 'a' > squareFile(pos.kingSquare[s]));
    return castleIndex(s, (ch | 0x20) == 'k');
}

// Four rights at most, each named once: "KQkqKQkq" or "KK" is no position.
static int readCastling(Position& pos, const char* field, bool chess960) {
    if (std::strcmp(field, "-") == 0) return 1;
    if (std::strlen(field) > 4) return 0;
    bool fischer = chess960 || needsFischerRule(pos, field);
    pos.chess960 = fischer;
    int named = 0;
    for (const char* p = field; *p; p++) {
        char ch = *p;
        int s = ch >= 'a' ? BLACK : WHITE;
        int right = 1 << namedRight(pos, ch);
        if (named & right) return 0;
        named |= right;
        if (isFileLetter(ch)) {
            if (!readRookFile(pos, s, ch)) return 0;
            continue;
        }
        if (ch != 'K' && ch != 'Q' && ch != 'k' && ch != 'q') return 0;
        bool kingSide = (ch | 0x20) == 'k';
        if (fischer) {
            if (!readWingLetter(pos, s, kingSide)) return 0;
        } else {
            pos.castleRights |= 1 << castleIndex(s, kingSide);
        }
    }
    return 1;
}

char* castlingField(const Position& pos, char* out, bool shredder) {
    char* p = out;
    for (int s = WHITE; s <= BLACK; s++) {
        for (int wing = 1; wing >= 0; wing--) {
            int i = castleIndex(s, wing == 1);
            if (!(pos.castleRights & (1 << i))) continue;
            int rook = pos.castleRook[i];
            char letter = wing ? 'K' : 'Q';
            if (pos.chess960 && (shredder || outermostRook(pos, s, wing == 1) != rook)) letter = char('A' + squareFile(rook));
            *p++ = s == BLACK ? char(letter | 0x20) : letter;
        }
    }
    if (p == out) *p++ = '-';
    *p = 0;
    return out;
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

// The 50-move clock field: a clock that is no plain number is read as none,
// as every text after the en-passant field was before the clock was kept.
static void readHalfMoves(Position& pos, const char* field) {
    int v = 0;
    for (const char* p = field; *p; p++) {
        if (*p < '0' || *p > '9' || v > 9999) return;
        v = v * 10 + (*p - '0');
    }
    pos.fenHalfMoves = v;
}

static int readFields(Position& pos, char* work, bool chess960) {
    char* fields[5];
    int n = splitFields(work, fields, 5);
    if (n < 1 || !readBoard(pos, fields[0])) return 0;
    if (n >= 2 && !readSide(pos, fields[1])) return 0;
    if (n >= 3 && !readCastling(pos, fields[2], chess960)) return 0;
    if (n >= 4 && !readEnPassant(pos, fields[3])) return 0;
    if (n >= 5) readHalfMoves(pos, fields[4]);
    return 1;
}

int setupFen(Position& pos, const char* text, bool chess960) {
    if (!text) return 0;
    size_t length = std::strlen(text);
    if (length >= FEN_BUFFER_SIZE) return 0;  // no FEN is that long: refuse rather than cut
    char work[FEN_BUFFER_SIZE];
    std::memcpy(work, text, length + 1);
    // read into a fresh record, so a failing text leaves the position as it was
    Position fresh;
    clearPosition(fresh);
    if (!readFields(fresh, work, chess960)) return 0;
    // a king that could be taken: no game reaches it, and no search may start there
    if (sideNotToMoveInCheck(fresh)) return 0;
    if (chess960) fresh.chess960 = 1;
    pos = fresh;
    return 1;
}

int setStartPosition(Position& pos, bool chess960) { return setupFen(pos, START_FEN, chess960); }

// The placement, side and castling fields; no en passant square (a capture
// the next move could make is not part of what the text is read for).
void positionFen(const Position& pos, char* out, size_t size) {
    static const char Letters[8] = {'?', 'p', 'n', 'b', 'r', 'q', 'k', '?'};
    char text[FEN_BUFFER_SIZE];
    int n = 0;
    for (int row = 0; row < 8; row++) {
        int empty = 0;
        for (int file = 0; file < 8; file++) {
            int sq = 8 * row + file;
            if (pos.board[sq] == NONE) {
                empty++;
                continue;
            }
            if (empty) text[n++] = char('0' + empty), empty = 0;
            char c = Letters[pos.board[sq] & 7];
            text[n++] = pos.color[sq] == WHITE ? char(c - 'a' + 'A') : c;
        }
        if (empty) text[n++] = char('0' + empty);
        if (row < 7) text[n++] = '/';
    }
    text[n] = '\0';
    char castling[16];
    castlingField(pos, castling, false);
    std::snprintf(out, size, "%s %c %s -", text, pos.sideToMove == WHITE ? 'w' : 'b', castling);
}
