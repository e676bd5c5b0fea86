// postable.cpp: the table of book and learned positions. The key and the
// side pick the candidates; the position text decides, because the key holds
// neither castling rights nor the last pawn move.
#include "book/postable.h"

#include <cstdlib>
#include <cstring>

#include "board/tables.h"
#include "board/movetext.h"

// variables

PositionEntry* PositionTable[POSITION_BUCKETS];

// functions

static char* writePlacement(char* out) {
    for (int row = 0; row < 8; row++) {
        int run = 0;
        for (int file = 0; file < 8; file++) {
            int sq = row * 8 + file, t = pos.board[sq];
            if (t == NONE) { run++; continue; }
            if (run) { *out++ = char('0' + run); run = 0; }
            char letter = " pnbrqk"[t];
            *out++ = pos.color[sq] == WHITE ? char(letter - 32) : letter;
        }
        if (run) *out++ = char('0' + run);
        if (row < 7) *out++ = '/';
    }
    return out;
}

static bool holds(int sq, int color, int type) { return pos.board[sq] == type && pos.color[sq] == color; }

// castling letters in the order Q K q k, each only with king and rook at home
static char* writeCastling(char* out) {
    char* start = out;
    int r = pos.castleRights;
    if (holds(60, WHITE, KING) && holds(56, WHITE, ROOK) && (r & 1)) *out++ = 'Q';
    if (holds(60, WHITE, KING) && holds(63, WHITE, ROOK) && (r & 2)) *out++ = 'K';
    if (holds(4, BLACK, KING) && holds(0, BLACK, ROOK) && (r & 4)) *out++ = 'q';
    if (holds(4, BLACK, KING) && holds(7, BLACK, ROOK) && (r & 8)) *out++ = 'k';
    if (out == start) *out++ = '-';
    return out;
}

// After a pawn move, the square one row behind the pawn's origin as seen by
// its side (so two move orders that reach the same placement by different
// pawn moves stay apart).
static char* writePawnField(char* out) {
    Move last = lastMoveMade();
    int sq = last ? moveFrom(last) + PawnPush[pos.sideToMove] : -1;
    if (movePiece(last) != PAWN || sq < 0 || sq > 63) {  // a pawn from the first rank has no square behind
        *out++ = '-';
        return out;
    }
    *out++ = SquareNames[sq][0];
    *out++ = SquareNames[sq][1];
    return out;
}

void positionText(char* out) {
    char* p = writePlacement(out);
    *p++ = ' ';
    *p++ = pos.sideToMove == WHITE ? 'w' : 'b';
    *p++ = ' ';
    p = writeCastling(p);
    *p++ = ' ';
    p = writePawnField(p);
    while (p > out && (p[-1] == '-' || p[-1] == ' ')) p--;
    *p = 0;
}

PositionEntry* findPosition() {
    PositionEntry* e = PositionTable[pos.hashKey & 0xFFFF];
    char text[POSITION_TEXT_SIZE];
    bool built = false;
    for (; e; e = e->next) {
        if (e->key != pos.hashKey || e->side != pos.sideToMove) continue;
        if (!built) { positionText(text); built = true; }
        if (std::strcmp(e->text, text) == 0) return e;
    }
    return nullptr;
}

PositionEntry* createEntry(const char* text) {
    size_t length = std::strlen(text);
    // the text lives right behind the record, with the 7 spare bytes the file keeps
    PositionEntry* e = static_cast<PositionEntry*>(std::calloc(1, sizeof(PositionEntry) + length + 8));
    if (!e) return nullptr;
    e->text = reinterpret_cast<char*>(e + 1);
    std::memcpy(e->text, text, length + 1);
    e->recordSize = int(length) + ENTRY_HEADER_BYTES;
    e->isBook = 1;
    e->key = pos.hashKey;
    e->side = pos.sideToMove;
    return e;
}

void linkEntry(PositionEntry* e) {
    PositionEntry** head = &PositionTable[e->key & 0xFFFF];
    e->next = *head;
    *head = e;
}

void addPosition() {
    if (findPosition()) return;
    char text[POSITION_TEXT_SIZE];
    positionText(text);
    PositionEntry* e = createEntry(text);
    if (e) linkEntry(e);
}

void learnPosition(int score, int depth) {
    PositionEntry* e = findPosition();
    if (e) {
        e->depth = depth;
        e->score = score;
        return;
    }
    char text[POSITION_TEXT_SIZE];
    positionText(text);
    e = createEntry(text);
    if (!e) return;
    e->score = score;
    linkEntry(e);
    e->learnCount = 0;
    e->side = pos.sideToMove;
    e->depth = depth;
    e->isBook = 0;
}

void clearPositionTable() { std::memset(PositionTable, 0, sizeof PositionTable); }

// Entries and the learn file's block live until the process ends and
// clearing the table only drops the bucket heads: leak checkers of sanitizer
// builds are told so, and still report every other leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:createEntry\n"
           "leak:loadLearnFile\n";
}
