// Fischer random castling: the rights read from X-FEN and Shredder-FEN (and
// the texts refused), written back; which castlings are legal by the rule
// that king and rook need their squares empty and the king's squares safe;
// make and unmake of castlings where king and rook meet; the castling texts
// read and written in both notations; standard chess left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/attack.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/movetext.h"

namespace {

// the legal moves of the position, as the king-takes-rook texts
std::string legalTexts() {
    castlingNotation = KING_TAKES_ROOK;
    generateLegalMoves(pos, moveStack);
    std::string out;
    char text[8];
    for (int i = moveStack.start[0]; i < moveStack.start[1]; i++) out += std::string(moveToText(moveStack.moves[i], text)) + " ";
    return out;
}

bool hasMove(const std::string& texts, const std::string& move) { return texts.find(move + " ") != std::string::npos; }

struct FenCase {
    const char* fen;
    bool chess960Mode;    // read as a Fischer random game
    bool readable;
    int chess960;         // the position's rule
    const char* shredder; // the rights written back, Shredder form
    const char* xfen;     // and X-FEN
};

const FenCase FenCases[] = {
    // the standard reading stays where it can be standard chess
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", false, true, 0, "KQkq", "KQkq"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", true, true, 1, "HAha", "KQkq"},
    // a king off the e-file can only be Fischer random: K Q k q are the outermost rooks
    {"1r3k1r/8/8/8/8/8/8/1R3K1R w KQkq -", false, true, 1, "HBhb", "KQkq"},
    {"1r3k1r/8/8/8/8/8/8/1R3K1R w HBhb -", false, true, 1, "HBhb", "KQkq"},
    // an inner rook: its file letter (X-FEN) beside the outer rook's K
    {"4k3/8/8/8/8/8/8/R1R1K1R1 w KC -", false, true, 1, "GC", "KC"},
    {"4k3/8/8/8/8/8/8/R1R1K1R1 w GA -", false, true, 1, "GA", "KQ"},
    // a right without its rook is dropped in the Fischer random reading
    {"4k3/8/8/8/8/8/8/4K1R1 w KQ -", true, true, 1, "G", "K"},
    // refused: a file without an own rook, the king's own file, two rooks for one wing,
    // a king off its first row, a letter that is no file
    {"4k3/8/8/8/8/8/8/4K1R1 w H -", false, false, 0, "", ""},
    {"4k3/8/8/8/8/8/8/4K1R1 w E -", false, false, 0, "", ""},
    {"4k3/8/8/8/8/8/8/4KRR1 w GF -", false, false, 0, "", ""},
    {"4k3/8/8/8/8/8/4K3/6R1 w G -", false, false, 0, "", ""},
    {"4k3/8/8/8/8/8/8/4K1R1 w I -", false, false, 0, "", ""},
    // a right named twice, by its letter and by its rook's file
    {"1r3k1r/8/8/8/8/8/8/1R3K1R w KH -", false, false, 0, "", ""},
    {"1r3k1r/8/8/8/8/8/8/1R3K1R w bb -", false, false, 0, "", ""},
};

TEST(Chess960, CastlingRightsReadAndWritten) {
    for (const FenCase& c : FenCases) {
        setStartPosition(pos);
        ASSERT_EQ(setupFen(pos, c.fen, c.chess960Mode), c.readable ? 1 : 0) << c.fen;
        if (!c.readable) {
            // the previous position stays
            EXPECT_EQ(pos.castleRights, 15) << c.fen;
            EXPECT_EQ(pos.chess960, 0) << c.fen;
            continue;
        }
        EXPECT_EQ(pos.chess960, c.chess960) << c.fen;
        char field[16];
        EXPECT_STREQ(castlingField(pos, field, true), c.shredder) << c.fen;
        EXPECT_STREQ(castlingField(pos, field, false), c.xfen) << c.fen;
    }
    setStartPosition(pos);
}

struct CastleCase {
    const char* fen;   // read as a Fischer random game
    const char* move;  // the castling, king takes rook
    bool legal;
};

const CastleCase CastleCases[] = {
    {"1r3k1r/8/8/8/8/8/8/1R3K1R w KQkq -", "f1h1", true},
    {"1r3k1r/8/8/8/8/8/8/1R3K1R w KQkq -", "f1b1", true},
    // the king stays on g1, only the rook moves
    {"4k3/8/8/8/8/8/8/6KR w K -", "g1h1", true},
    // king and rook change places
    {"4k3/8/8/8/8/8/8/5KR1 w K -", "f1g1", true},
    // the rook jumps the king: b1 king, a1 rook, to c1 and d1
    {"4k3/8/8/8/8/8/8/RK6 w Q -", "b1a1", true},
    // the rook's squares may be attacked, the king's may not
    {"3rk3/8/8/8/8/8/8/RK6 w Q -", "b1a1", true},
    {"2r1k3/8/8/8/8/8/8/RK6 w Q -", "b1a1", false},
    {"4kr2/8/8/8/8/8/8/1K5R w K -", "b1h1", false},
    // a square between must be empty, even one only the rook passes
    {"4k3/8/8/8/8/8/8/RNK5 w Q -", "c1a1", false},
    {"4k3/8/8/8/8/8/8/2K2BR1 w K -", "c1g1", false},
    // the rook shields its king only while it stands: a1's rook sees c1 once b1 is empty
    {"4k3/8/8/8/8/8/8/rRK5 w Q -", "c1b1", false},
    // no castling out of check
    {"2k1r3/8/8/8/8/8/8/1R2K2R w KQ -", "e1h1", false},
};

TEST(Chess960, CastlingLegality) {
    for (const CastleCase& c : CastleCases) {
        ASSERT_TRUE(setupFen(pos, c.fen, true)) << c.fen;
        EXPECT_EQ(hasMove(legalTexts(), c.move), c.legal) << c.fen << " " << c.move;
    }
    setStartPosition(pos);
}

// Castling where king and rook land on each other's squares, and back.
TEST(Chess960, MakeAndUnmakeRestoreEverything) {
    const char* const Fens[] = {"4k3/8/8/8/8/8/8/5KR1 w K -", "4k3/8/8/8/8/8/8/6KR w K -",
                                "4k3/8/8/8/8/8/8/RK6 w Q -", "rk6/8/8/8/8/8/8/4K3 b q -"};
    for (const char* fen : Fens) {
        ASSERT_TRUE(setupFen(pos, fen, true)) << fen;
        generateLegalMoves(pos, moveStack);
        Move castling = 0;
        for (int i = moveStack.start[0]; i < moveStack.start[1]; i++)
            if (moveStack.moves[i] & (CASTLE_SHORT | CASTLE_LONG)) castling = moveStack.moves[i];
        ASSERT_NE(castling, 0u) << fen;
        Position before = pos;
        HashKey predicted = keyAfterMove(pos, castling);
        makeMove(pos, castling);
        EXPECT_TRUE(positionIsOk(pos)) << fen;
        EXPECT_EQ(pos.hashKey, predicted) << fen;
        int s = pos.otherSide, row = s == WHITE ? 7 : 0;
        bool kingSide = (castling & CASTLE_SHORT) != 0;
        EXPECT_EQ(pos.kingSquare[s], row * 8 + (kingSide ? 6 : 2)) << fen;
        EXPECT_EQ(pos.board[row * 8 + (kingSide ? 5 : 3)], ROOK) << fen;
        EXPECT_EQ(pos.castleRights & (3 << (2 * s)), 0) << fen;
        unmakeMove(pos, castling);
        EXPECT_TRUE(positionIsOk(pos)) << fen;
        EXPECT_EQ(std::memcmp(pos.board, before.board, sizeof pos.board), 0) << fen;
        EXPECT_EQ(std::memcmp(pos.pieceList, before.pieceList, sizeof pos.pieceList), 0) << fen;
        EXPECT_EQ(pos.castleRights, before.castleRights) << fen;
        EXPECT_EQ(pos.hashKey, before.hashKey) << fen;
    }
    setStartPosition(pos);
}

// A rook that leaves its castling square, or is captured there, takes its
// right with it; the other rights stay.
TEST(Chess960, RightsFollowTheirRooks) {
    ASSERT_TRUE(setupFen(pos, "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w KQkq -", true));
    Move m;
    ASSERT_TRUE(textToMove(pos, moveStack, "b1b8", &m));
    makeMove(pos, m);
    char field[16];
    EXPECT_STREQ(castlingField(pos, field, true), "Gg");
    unmakeMove(pos, m);
    EXPECT_STREQ(castlingField(pos, field, true), "GBgb");
    setStartPosition(pos);
}

struct TextCase {
    const char* text;
    const char* move;  // the move read, king takes rook; "" when refused
};

TEST(Chess960, CastlingTextsReadInBothNotations) {
    const TextCase Cases[] = {
        {"O-O", "f1h1"}, {"o-o", "f1h1"}, {"0-0", "f1h1"}, {"O-O+", "f1h1"},
        {"O-O-O", "f1b1"}, {"0-0-0", "f1b1"},
        {"f1h1", "f1h1"}, {"f1b1", "f1b1"},
        // the king's step to its target, when that is no other move
        {"f1c1", "f1b1"},
        // f1g1 is the king's own step
        {"f1g1", "f1g1"},
        {"O-O-O-O", ""}, {"f1a1", ""},
    };
    for (const TextCase& c : Cases) {
        ASSERT_TRUE(setupFen(pos, "1r3k1r/8/8/8/8/8/8/1R3K1R w KQkq -", true));
        Move m = 0;
        int read = textToMove(pos, moveStack, c.text, &m);
        char text[8];
        castlingNotation = KING_TAKES_ROOK;
        EXPECT_EQ(read ? std::string(moveToText(m, text)) : std::string(), c.move) << c.text;
    }
    // an illegal castling is refused in every form
    ASSERT_TRUE(setupFen(pos, "4kr2/8/8/8/8/8/8/1K5R w K -", true));
    Move m;
    EXPECT_FALSE(textToMove(pos, moveStack, "O-O", &m));
    EXPECT_FALSE(textToMove(pos, moveStack, "b1h1", &m));
    setStartPosition(pos);
}

TEST(Chess960, CastlingWrittenInTheProtocolsNotation) {
    ASSERT_TRUE(setupFen(pos, "1r3k1r/8/8/8/8/8/8/1R3K1R w KQkq -", true));
    Move shortCastle, longCastle;
    ASSERT_TRUE(textToMove(pos, moveStack, "O-O", &shortCastle));
    ASSERT_TRUE(textToMove(pos, moveStack, "O-O-O", &longCastle));
    char text[8];
    castlingNotation = CASTLING_LETTERS;
    EXPECT_STREQ(moveToText(shortCastle, text), "O-O");
    EXPECT_STREQ(moveToText(longCastle, text), "O-O-O");
    castlingNotation = KING_TAKES_ROOK;
    EXPECT_STREQ(moveToText(shortCastle, text), "f1h1");
    EXPECT_STREQ(moveToText(longCastle, text), "f1b1");
    // standard chess writes the king's step in either notation and reads no O-O
    setStartPosition(pos);
    ASSERT_TRUE(setupFen(pos, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -"));
    ASSERT_TRUE(textToMove(pos, moveStack, "e1g1", &shortCastle));
    castlingNotation = CASTLING_LETTERS;
    EXPECT_STREQ(moveToText(shortCastle, text), "e1g1");
    EXPECT_FALSE(textToMove(pos, moveStack, "O-O", &shortCastle));
    castlingNotation = KING_TAKES_ROOK;
    setStartPosition(pos);
}

// The standard start position read as Fischer random generates the same
// words in the same order, so a search of it cannot differ.
TEST(Chess960, StandardStartGeneratesTheSameWords) {
    const char* fen = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -";
    ASSERT_TRUE(setupFen(pos, fen));
    generateMoves(pos, moveStack);
    std::string standard(reinterpret_cast<const char*>(moveStack.moves + moveStack.start[0]),
                         sizeof(Move) * size_t(moveStack.start[1] - moveStack.start[0]));
    ASSERT_TRUE(setupFen(pos, fen, true));
    generateMoves(pos, moveStack);
    std::string fischer(reinterpret_cast<const char*>(moveStack.moves + moveStack.start[0]),
                        sizeof(Move) * size_t(moveStack.start[1] - moveStack.start[0]));
    EXPECT_EQ(standard, fischer);
    setStartPosition(pos);
}

}  // namespace
