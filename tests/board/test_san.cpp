// SAN read and written: disambiguation by file, rank and both (and none for
// a pinned twin), promotions with and without "=", castling in both
// spellings, en passant, check and mate marks; ambiguous and illegal text
// refused; every legal move of varied positions written and read back.
#include <gtest/gtest.h>

#include <string>

#include "board/attack.h"
#include "board/fen.h"
#include "board/movetext.h"
#include "board/perft.h"
#include "board/san.h"

namespace {

const char* const Start = START_FEN;
// Both knights stand on rank 1 and reach d2, so only the file letter tells them apart.
const char* const Knights = "4k3/8/8/8/8/8/8/1N2KN2 w - -";
const char* const Rooks = "4k3/8/8/R7/8/8/8/R3K3 w - -";
// All three queens reach b2. The one on a1 shares its file with a3 and its rank with c1, so it
// needs the full Qa1b2, while Q3b2 and Qcb2 are already unique.
const char* const Queens = "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - -";
// The eighth rank is open up to the king on h8, so a queen or rook arriving on e8 or d8 gives
// check, while a knight or bishop does not.
const char* const Promotion = "3n3k/4P3/8/8/8/8/8/4K3 w - -";
const char* const Castles = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -";
const char* const NoRights = "r3k2r/8/8/8/8/8/8/R3K2R w - -";
const char* const Passant = "4k3/8/8/3pP3/8/8/8/4K3 w - d6";
const char* const FoolsMate = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3";
// The bishop on b4 pins the d2 knight to the king on e1. Both knights could step to e4, but only
// the one on g5 may, so plain Ne4 is read and Nde4 is refused.
const char* const Pinned = "4k3/8/8/6N1/1b6/8/3N4/4K3 w - -";
const char* const BlackPromotion = "4k3/8/8/8/8/8/p7/4K2R b K -";

struct SanCase {
    const char* fen;
    const char* san;       // as read
    const char* move;      // the coordinate move it names
    const char* written;   // what moveToSan writes for that move
};

// Reading is looser than writing: a check mark may be missing or wrong, as in Qh4 for the mate or
// 0-0-0+ without a check, and surplus detail as in Nf1d2 is accepted.
const SanCase ReadCases[] = {
    {Start, "e4", "e2e4", "e4"},
    {Start, "Nf3!?", "g1f3", "Nf3"},
    {Start, "Pe4", "e2e4", "e4"},
    {Start, "e2e4", "e2e4", "e4"},   // fully disambiguated, as some files write it
    {Knights, "Nbd2", "b1d2", "Nbd2"},
    {Knights, "Nfd2", "f1d2", "Nfd2"},
    {Knights, "Nf1d2", "f1d2", "Nfd2"},
    {Rooks, "R1a3", "a1a3", "R1a3"},
    {Rooks, "R5a3", "a5a3", "R5a3"},
    {Queens, "Qa1b2", "a1b2", "Qa1b2"},
    {Queens, "Q3b2", "a3b2", "Q3b2"},
    {Queens, "Qcb2", "c1b2", "Qcb2"},
    {Promotion, "e8=Q", "e7e8q", "e8=Q+"},
    {Promotion, "e8Q+", "e7e8q", "e8=Q+"},
    {Promotion, "e8=R", "e7e8r", "e8=R+"},
    {Promotion, "e8N", "e7e8n", "e8=N"},
    {Promotion, "exd8=Q+", "e7d8q", "exd8=Q+"},
    {Promotion, "exd8b", "e7d8b", "exd8=B"},
    {BlackPromotion, "a1=N", "a2a1n", "a1=N"},
    {BlackPromotion, "a1Q+", "a2a1q", "a1=Q+"},
    {Castles, "O-O", "e1g1", "O-O"},
    {Castles, "0-0", "e1g1", "O-O"},
    {Castles, "O-O-O", "e1c1", "O-O-O"},
    {Castles, "0-0-0+", "e1c1", "O-O-O"},
    {Passant, "exd6", "e5d6", "exd6"},
    {Passant, "exd6e.p.", "e5d6", "exd6"},
    {Passant, "exd6e.p.+", "e5d6", "exd6"},
    {FoolsMate, "Qh4#", "d8h4", "Qh4#"},
    {FoolsMate, "Qh4", "d8h4", "Qh4#"},
    {Rooks, "Ra8+", "a5a8", "Ra8+"},
    {Pinned, "Ne4", "g5e4", "Ne4"},
};

struct RefusedCase {
    const char* fen;
    const char* san;
};

// A hint that still fits two pieces is refused: N1d2 fits both knights, Raa3 both rooks, Qab2 the
// queens on a1 and a3, Q1b2 those on a1 and c1.
const RefusedCase RefusedCases[] = {
    {Start, "e5"}, {Start, "Nd2"}, {Start, "Ke2"}, {Start, "exd5"}, {Start, "O-O"},
    {Start, ""}, {Start, "+"}, {Start, "Z4"}, {Start, "e4e5"}, {Start, "Ne4x"},
    {Start, "N"}, {Start, "e9"}, {Start, "i4"}, {Start, "=Q"}, {Start, "e.p."},
    {Knights, "Nd2"}, {Knights, "N1d2"},
    {Rooks, "Ra3"}, {Rooks, "Raa3"},
    {Queens, "Qb2"}, {Queens, "Qab2"}, {Queens, "Q1b2"},
    {Promotion, "e8"}, {Promotion, "e8=K"}, {Promotion, "e8=P"}, {Promotion, "exd8"},
    {NoRights, "O-O"}, {NoRights, "0-0-0"},
    {Pinned, "Nde4"},
};

// Leaves pos set to fen, which the caller needs to write the move back. A refusal returns 0, the
// word makeMove takes as the null move.
Move readMove(const char* fen, const char* san) {
    EXPECT_TRUE(setupFen(pos, fen)) << fen;
    Move m = 0;
    return sanToMove(pos, moveStack, san, &m) ? m : 0;
}

TEST(San, ReadAndWritten) {
    for (const SanCase& c : ReadCases) {
        Move m = readMove(c.fen, c.san);
        char text[8], san[SAN_BUFFER_SIZE];
        ASSERT_NE(m, 0u) << c.fen << "  " << c.san;
        EXPECT_STREQ(moveToText(m, text), c.move) << c.fen << "  " << c.san;
        EXPECT_STREQ(moveToSan(pos, moveStack, m, san), c.written) << c.fen << "  " << c.san;
    }
    setStartPosition(pos);
}

// The coordinate texts e5d6 and e1g1 show no flag, so comparing them in the table test would not
// reveal a move word that lacks one.
TEST(San, EnPassantAndCastlingCarryTheirFlags) {
    EXPECT_TRUE(readMove(Passant, "exd6") & EN_PASSANT);
    EXPECT_TRUE(readMove(Castles, "0-0") & CASTLE_SHORT);
    EXPECT_TRUE(readMove(Castles, "O-O-O") & CASTLE_LONG);
    setStartPosition(pos);
}

TEST(San, AmbiguousAndIllegalRefused) {
    for (const RefusedCase& c : RefusedCases) EXPECT_EQ(readMove(c.fen, c.san), 0u) << c.fen << "  " << c.san;
    setStartPosition(pos);
}

// Writing leaves the position as it was, and reading gives back the very
// move word, under-promotions included.
TEST(San, EveryLegalMoveReadsBackFromItsSan) {
    const char* fens[] = {Start, Queens, Promotion, Castles, Passant, FoolsMate, Pinned, BlackPromotion,
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                          "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -"};
    int moves = 0;
    for (const char* fen : fens) {
        ASSERT_TRUE(setupFen(pos, fen));
        pos.ply = 0;
        generateLegalMoves(pos, moveStack);
        // Copied out because moveToSan and sanToMove are handed the same moveStack and may
        // overwrite the list during the loop below.
        std::vector<Move> legal;
        for (int i = moveStack.start[0]; i < moveStack.start[1]; i++) {
            // One generated move can stand for up to three move words, so each is expanded before
            // the round trip.
            Move variant[3];
            int n = moveVariants(moveStack.moves[i], variant);
            legal.insert(legal.end(), variant, variant + n);
        }
        HashKey before = pos.hashKey;
        for (Move m : legal) {
            char san[SAN_BUFFER_SIZE];
            moveToSan(pos, moveStack, m, san);
            EXPECT_EQ(pos.hashKey, before);
            Move back = 0;
            EXPECT_TRUE(sanToMove(pos, moveStack, san, &back)) << fen << "  " << san;
            EXPECT_EQ(back, m) << fen << "  " << san;
            moves++;
        }
    }
    // Without a minimum count, a generator that returned empty lists would let the loops pass with
    // nothing checked.
    EXPECT_GT(moves, 150);
    setStartPosition(pos);
}

}  // namespace
