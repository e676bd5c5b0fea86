// san.cpp: standard algebraic notation, both ways. Reading matches the text
// against the legal moves of the position, so anything the generator would
// not play (or two moves the text cannot tell apart) is refused.
#include "board/san.h"

#include <cstring>

#include "board/attack.h"
#include "board/makemove.h"

// constants

static const char SanPieceLetters[8] = {0, 0, 'N', 'B', 'R', 'Q', 'K', 0};

// types

// What a SAN text says about its move; -1 where it says nothing.
struct SanParts {
    int piece = PAWN;
    int fromFile = -1, fromRow = -1;
    int to = -1;
    int promotion = NONE;
    bool capture = false;
    int castle = 0;   // CASTLE_SHORT or CASTLE_LONG, 0 for other moves
};

// functions

static inline Move withPiece(Move m, int piece) { return (m & ~Move(7 << 12)) | Move(piece << 12); }

// The legal moves of the position into ply 0's list; ply is left as it was.
static int listLegalMoves(Position& pos, MoveStack& ms) {
    int savedPly = pos.ply;
    pos.ply = 0;
    int ok = generateLegalMoves(pos, ms);
    pos.ply = savedPly;
    return ok;
}

static int pieceFromLetter(char c) {
    for (int t = KNIGHT; t <= KING; t++)
        if (SanPieceLetters[t] == c) return t;
    return NONE;
}

// Drops the marks that say nothing about which move it is: + # ! ? and "e.p.".
static std::string_view stripMarks(std::string_view s) {
    for (;;) {
        if (!s.empty() && std::strchr("+#!?", s.back()) != nullptr) s.remove_suffix(1);
        else if (s.size() > 4 && s.substr(s.size() - 4) == "e.p.") s.remove_suffix(4);
        else return s;
    }
}

static int castleFlag(std::string_view s) {
    if (s == "O-O" || s == "0-0") return int(CASTLE_SHORT);
    if (s == "O-O-O" || s == "0-0-0") return int(CASTLE_LONG);
    return 0;
}

static bool isFile(char c) { return c >= 'a' && c <= 'h'; }
static bool isRank(char c) { return c >= '1' && c <= '8'; }

// Reads the promotion off the end: "=Q" or "Q" (either case) after a rank.
static bool readPromotion(std::string_view* s, int* promotion) {
    if (s->size() < 3) return true;
    char last = s->back();
    int piece = pieceFromLetter(char(last >= 'a' ? last - 32 : last));
    if (piece == NONE || !isRank((*s)[s->size() - 2 - ((*s)[s->size() - 2] == '=')])) return true;
    if (piece == KING) return false;
    s->remove_suffix(1);
    if (s->back() == '=') s->remove_suffix(1);
    *promotion = piece;
    return true;
}

// Piece letter, disambiguation, capture, target square, promotion; false
// when the text has any other shape.
static bool parseSan(std::string_view s, SanParts* p) {
    s = stripMarks(s);
    if ((p->castle = castleFlag(s)) != 0) return true;
    if (s.empty()) return false;
    if (s[0] == 'P') s.remove_prefix(1);
    else if (int piece = pieceFromLetter(s[0])) {
        p->piece = piece;
        s.remove_prefix(1);
    }
    if (!readPromotion(&s, &p->promotion)) return false;
    if (s.size() < 2 || !isFile(s[s.size() - 2]) || !isRank(s.back())) return false;
    p->to = (s[s.size() - 2] - 'a') + 8 * ('8' - s.back());
    s.remove_suffix(2);
    if (!s.empty() && (s.back() == 'x' || s.back() == ':')) {
        p->capture = true;
        s.remove_suffix(1);
    }
    if (!s.empty() && isFile(s[0])) {
        p->fromFile = s[0] - 'a';
        s.remove_prefix(1);
    }
    if (!s.empty() && isRank(s[0])) {
        p->fromRow = '8' - s[0];
        s.remove_prefix(1);
    }
    return s.empty();
}

static bool matchesParts(Move m, const SanParts& p) {
    if (p.castle) return (m & uint32_t(p.castle)) != 0;
    if (m & (CASTLE_SHORT | CASTLE_LONG)) return false;
    if (moverType(m) != p.piece || moveTo(m) != p.to) return false;
    if (p.fromFile >= 0 && squareFile(moveFrom(m)) != p.fromFile) return false;
    if (p.fromRow >= 0 && squareRow(moveFrom(m)) != p.fromRow) return false;
    if (p.capture && !(m & CAPTURE)) return false;
    int promoted = (m & PROMOTION) ? movePiece(m) : NONE;
    return promoted == p.promotion;
}

int sanToMove(Position& pos, MoveStack& ms, std::string_view text, Move* moveOut) {
    SanParts parts;
    if (!parseSan(text, &parts) || !listLegalMoves(pos, ms)) return 0;
    int found = 0;
    Move match = 0;
    for (int i = ms.start[0]; i < ms.start[1]; i++) {
        Move m = ms.moves[i];
        // the generator lists a queen promotion for the rook and bishop ones too
        if ((m & PROMOTION) && movePiece(m) == QUEEN && (parts.promotion == ROOK || parts.promotion == BISHOP))
            m = withPiece(m, parts.promotion);
        if (!matchesParts(m, parts)) continue;
        found++;
        match = m;
    }
    if (found != 1) return 0;
    *moveOut = match;
    return 1;
}

static char* putSquare(char* out, int sq) {
    *out++ = char('a' + squareFile(sq));
    *out++ = char('8' - squareRow(sq));
    return out;
}

// The file, the rank or both of m's from-square, as far as another piece of
// the same kind reaching the same square makes them needed.
static char* putDisambiguation(const MoveStack& ms, char* out, Move m) {
    int from = moveFrom(m);
    bool other = false, sameFile = false, sameRow = false;
    for (int i = ms.start[0]; i < ms.start[1]; i++) {
        Move o = ms.moves[i];
        int f = moveFrom(o);
        if (f == from || moveTo(o) != moveTo(m) || moverType(o) != moverType(m)) continue;
        other = true;
        sameFile |= squareFile(f) == squareFile(from);
        sameRow |= squareRow(f) == squareRow(from);
    }
    if (!other) return out;
    if (!sameFile) *out++ = char('a' + squareFile(from));
    else if (!sameRow) *out++ = char('8' - squareRow(from));
    else out = putSquare(out, from);
    return out;
}

// The move itself, without check or mate mark; the legal moves are in ply 0's list.
static char* putMoveText(const MoveStack& ms, char* out, Move m) {
    if (m & CASTLE_SHORT) return out + (std::memcpy(out, "O-O", 3), 3);
    if (m & CASTLE_LONG) return out + (std::memcpy(out, "O-O-O", 5), 5);
    int piece = moverType(m);
    if (piece != PAWN) {
        *out++ = SanPieceLetters[piece];
        out = putDisambiguation(ms, out, m);
    } else if (m & CAPTURE) {
        *out++ = char('a' + squareFile(moveFrom(m)));
    }
    if (m & CAPTURE) *out++ = 'x';
    out = putSquare(out, moveTo(m));
    if (m & PROMOTION) {
        *out++ = '=';
        *out++ = SanPieceLetters[movePiece(m)];
    }
    return out;
}

// "+" when m checks, "#" when it mates, "" otherwise.
static const char* checkMark(Position& pos, MoveStack& ms, Move m) {
    int savedPly = pos.ply;
    pos.ply = 0;
    makeMove(pos, m);
    const char* mark = "";
    if (inCheck(pos)) {
        generateLegalMoves(pos, ms);
        mark = ms.start[pos.ply + 1] == ms.start[pos.ply] ? "#" : "+";
    }
    unmakeMove(pos, m);
    pos.ply = savedPly;
    return mark;
}

char* moveToSan(Position& pos, MoveStack& ms, Move m, char* buffer) {
    listLegalMoves(pos, ms);
    char* end = putMoveText(ms, buffer, m);
    const char* mark = checkMark(pos, ms, m);
    std::strcpy(end, mark);
    return buffer;
}
