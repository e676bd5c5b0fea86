// postable.cpp: the table of book and learned positions. The key and the
// side pick the candidates; the position text decides, because the key holds
// neither castling rights nor the last pawn move. The owner's tools read the
// text back into FEN.
#include "book/postable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "board/fen.h"
#include "board/tables.h"
#include "board/movetext.h"
#include "board/score.h"

// variables

PositionEntry* PositionTable[POSITION_BUCKETS];

// functions

static char* writePlacement(const Position& pos, char* out) {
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


// castling letters in the order Q K q k, each only with king and rook at home
static char* writeCastling(const Position& pos, char* out) {
    char* start = out;
    int r = pos.castleRights;
    if (holds(pos, WHITE, KING, 60) && holds(pos, WHITE, ROOK, 56) && (r & 1)) *out++ = 'Q';
    if (holds(pos, WHITE, KING, 60) && holds(pos, WHITE, ROOK, 63) && (r & 2)) *out++ = 'K';
    if (holds(pos, BLACK, KING, 4) && holds(pos, BLACK, ROOK, 0) && (r & 4)) *out++ = 'q';
    if (holds(pos, BLACK, KING, 4) && holds(pos, BLACK, ROOK, 7) && (r & 8)) *out++ = 'k';
    if (out == start) *out++ = '-';
    return out;
}

// After a pawn move, the square one row behind the pawn's origin as seen by
// its side (so two move orders that reach the same placement by different
// pawn moves stay apart).
static char* writePawnField(const Position& pos, char* out) {
    Move last = lastMoveMade(pos);
    int sq = last ? moveFrom(last) + PawnPush[pos.sideToMove] : -1;
    if (movePiece(last) != PAWN || sq < 0 || sq > 63) {  // a pawn from the first rank has no square behind
        *out++ = '-';
        return out;
    }
    *out++ = SquareNames[sq][0];
    *out++ = SquareNames[sq][1];
    return out;
}

void positionText(const Position& pos, char* out) {
    char* p = writePlacement(pos, out);
    *p++ = ' ';
    *p++ = pos.sideToMove == WHITE ? 'w' : 'b';
    *p++ = ' ';
    p = writeCastling(pos, p);
    *p++ = ' ';
    p = writePawnField(pos, p);
    while (p > out && (p[-1] == '-' || p[-1] == ' ')) p--;
    *p = 0;
}

// ---- reading a position text back

// The placement into board (64 chars, ' ' for an empty square, a8 first).
static bool readPlacement(const std::string& field, char* board) {
    int sq = 0, row = 0, inRow = 0;
    for (char c : field) {
        if (c == '/') {
            if (inRow != 8 || ++row > 7) return false;
            inRow = 0;
        } else if (c >= '1' && c <= '8') {
            inRow += c - '0';
            if (inRow > 8) return false;
            for (int i = 0; i < c - '0'; i++) board[sq++] = ' ';
        } else if (std::strchr("pnbrqkPNBRQK", c) && c) {
            if (++inRow > 8) return false;
            board[sq++] = c;
        } else {
            return false;
        }
    }
    return row == 7 && inRow == 8;
}

// The text's letters Q K q k (each at most once) in FEN's order K Q k q.
static bool readCastling(const std::string& field, std::string* fen) {
    if (field == "-") {
        *fen = "-";
        return true;
    }
    for (char c : field)
        if (!std::strchr("QKqk", c) || !c || std::count(field.begin(), field.end(), c) > 1) return false;
    fen->clear();
    for (char c : std::string("KQkq"))
        if (field.find(c) != std::string::npos) *fen += c;
    return !fen->empty();
}

// The square a double step of the last pawn move passed, or "-". The field
// is one row behind the pawn's origin as seen by the side to move.
static bool readPawnField(const std::string& field, const char* board, int side, std::string* fen,
                          std::string* pawnOrigin) {
    fen->assign(1, '-');
    pawnOrigin->assign(1, '-');
    if (field == "-") return true;
    int behind = squareFromText(field.c_str());
    if (behind < 0 || field.size() != 2) return false;
    int mover = side ^ 1, origin = behind - PawnPush[side];
    if (origin < 0 || origin > 63) return false;
    pawnOrigin->assign(SquareNames[origin], 2);
    int passed = origin + PawnPush[mover], target = passed + PawnPush[mover];
    int startRow = mover == WHITE ? 6 : 1;
    if (origin / 8 == startRow && board[origin] == ' ' && board[passed] == ' '
        && board[target] == (mover == WHITE ? 'P' : 'p'))
        fen->assign(SquareNames[passed], 2);
    return true;
}

static std::vector<std::string> wordsOf(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; p++) {
        if (*p && *p != ' ') {
            word += *p;
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (!*p) return words;
    }
}

std::string positionTextToFen(const char* text, std::string* pawnOrigin) {
    pawnOrigin->assign(1, '-');
    // positionText drops trailing "-" fields: 2 to 4 words
    std::vector<std::string> words = wordsOf(text);
    if (words.size() < 2 || words.size() > 4) return "";
    char board[64];
    if (!readPlacement(words[0], board)) return "";
    if (words[1] != "w" && words[1] != "b") return "";
    int side = words[1] == "w" ? WHITE : BLACK;
    std::string castling = "-", passed = "-";
    if (words.size() > 2 && !readCastling(words[2], &castling)) return "";
    if (words.size() > 3 && !readPawnField(words[3], board, side, &passed, pawnOrigin)) return "";
    return words[0] + " " + words[1] + " " + castling + " " + passed;
}

// The table holds standard chess only: its texts name castling rights by
// the corners of a king on the e-file and its keys hold no rights at all, so
// a Fischer random position could pass for a standard one with other rights.
// Such a position is never found, added or learned.
PositionEntry* findPosition(const Position& pos) {
    if (pos.chess960) return nullptr;
    PositionEntry* e = PositionTable[pos.hashKey & 0xFFFF];
    char text[POSITION_TEXT_SIZE];
    bool built = false;
    for (; e; e = e->next) {
        if (e->key != pos.hashKey || e->side != pos.sideToMove) continue;
        if (!built) { positionText(pos, text); built = true; }
        if (std::strcmp(e->text, text) == 0) return e;
    }
    return nullptr;
}

PositionEntry* createEntry(const Position& pos, const char* text) {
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

void addPosition(const Position& pos) {
    if (pos.chess960 || findPosition(pos)) return;
    char text[POSITION_TEXT_SIZE];
    positionText(pos, text);
    PositionEntry* e = createEntry(pos, text);
    if (e) linkEntry(e);
}

void learnPosition(const Position& pos, int score, int depth) {
    // an endgame table's result is known without learning, and holds only with the tables
    if (pos.chess960 || isTableScore(score)) return;
    PositionEntry* e = findPosition(pos);
    if (e) {
        e->depth = depth;
        e->score = score;
        return;
    }
    char text[POSITION_TEXT_SIZE];
    positionText(pos, text);
    e = createEntry(pos, text);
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
