// test_king.cpp: king safety (shield, castling, attack count), the lone-king
// endings, the bare long diagonal, and the null-move safety test, each
// checked in the given position and with colours exchanged.
#include <gtest/gtest.h>

#include <string>

#include "eval_support.h"

namespace {

// kingSafety of the side after a fresh attack map; `castled` marks a
// castling made on the line (set-up always starts at 0).
int safety(const std::string& fen, int side, int castled = 0) {
    setup(fen);
    pos.castled[side] = castled;
    buildAttackMap(pos, scratch, AttackMap);
    return kingSafety(pos, scratch, side);
}

}  // namespace

TEST(KingSafety, ShieldAndCastlingAgainstQueenAndRook) {
    // Black's queen and rook sit boxed in on a8 and d8: nothing bears on the
    // White king's lines, so only the shield and castling terms count.
    struct Case { const char* white; int castled; int expected; };
    const Case cases[] = {
        {"5PPP/6K1", 1, -1 + 14},               // f1 h1 free; f, g, h linked; g2 and h2
        {"5PPP/6K1", 0, -1 - 2 - 4 - 14},       // not castled and off e1: no option left
        {"5P1P/6K1", 1, 0 - 8 - 16 + 10},       // g-file empty, nothing linked, no g2
        {"5PP1/6K1", 1, 0 - 4 + 12},            // h2 free too; h-file empty; g2 without h2, h3
        {"7P/5PP1/6K1", 1, 0 + 13},             // h3: all three files linked
        {"PPP5/1K6", 1, -1 + 6},                // long castling: b2 and a2
        {"P7/1PP5/1K6", 1, 0 + 5},              // a3 instead of a2 (a2 free too)
        {"1PP5/1K6", 1, 0 - 4 + 4},             // a-file empty: -4, b and c linked, b2 only
        {"2P5/1K6", 1, 0 - 4 - 8 - 16 + 2},     // b2 empty; c alone is not linked
    };
    const std::string black = "q2rk3/pp1p4/8/8/8/";
    for (const Case& c : cases) {
        std::string white = c.white;
        int rows = 1;
        for (char ch : white) rows += ch == '/';
        std::string fen = black;
        for (int r = rows; r < 3; r++) fen += "8/";
        fen += white + " w - -";
        EXPECT_EQ(safety(fen, WHITE, c.castled), c.expected) << fen;
        EXPECT_EQ(safety(mirrorFen(fen), BLACK, c.castled), c.expected) << fen;
    }
}

TEST(KingSafety, UncastledKingKeepsItsOptions) {
    const std::string black = "q2rk3/pp1p4/8/8/8/8/PPPPPPPP/";
    const int base = -1;                      // d1 and f1 free
    EXPECT_EQ(safety(black + "R3K2R w KQ -", WHITE), base);
    EXPECT_EQ(safety(black + "R3K1R1 w KQ -", WHITE), base - 4);   // h1 rook has moved
    EXPECT_EQ(safety(black + "R3K2R w K -", WHITE), base - 2);     // a-side right lost
    EXPECT_EQ(safety(black + "R3K2R w - -", WHITE), base - 20);
    EXPECT_EQ(safety(black + "R3K2R w kq -", WHITE), base - 20);   // Black's rights do not help
}

TEST(KingSafety, WithoutEnemyQueenAnAttackCostsFourOrFive) {
    // Kh1 with a knight on g1; Black rook lines reach the h-file only.
    EXPECT_EQ(safety("k7/8/8/8/8/8/1r6/6NK w - -", WHITE), -8 - 4);         // h2 hit, no free square
    EXPECT_EQ(safety("k7/8/8/8/8/1r6/8/6NK w - -", WHITE), -1 - 4);         // h3 hit
    EXPECT_EQ(safety("k7/8/8/8/1r6/1r6/8/6NK w - -", WHITE), -1 - 5);       // h3 and h4
    EXPECT_EQ(safety("k7/8/8/8/8/8/8/6NK w - -", WHITE), -1);               // nothing bears
}

TEST(KingSafety, QueenAttacksAreSquared) {
    // Kg1 with f2 g2 h2, castled; a Black queen on the d-file hits d1
    // (rank walk) once: 1 x 1 + 5.
    const std::string fen = "r2qk3/p7/8/8/8/8/5PPP/6K1 w - -";
    EXPECT_EQ(safety(fen, WHITE, 1), -1 - 6 + 14);
    // A rook on the d-file and a queen on the a4-d1 diagonal: d1 carries both
    // bits, two attacks: 2 x 2 + 5 (the bishop on c1 ends the rank walk).
    EXPECT_EQ(safety("3rk3/8/8/8/q7/8/5PPP/2B3K1 w - -", WHITE, 1), -1 - 9 + 14);
    // Queen behind its rook on the file: the x-rayed squares carry no queen
    // bit, so d1 counts once.
    EXPECT_EQ(safety("3qk3/3r4/8/8/8/8/5PPP/6K1 w - -", WHITE, 1), -1 - 6 + 14);
    // Queen alone (no rook, bishop or knight): no shield or castling terms.
    EXPECT_EQ(safety("3qk3/8/8/8/8/8/5PPP/6K1 w - -", WHITE, 1), -1 - 6);
}

TEST(KingSafety, LoneKingEndings) {
    struct Case { const char* fen; int expected; };
    const Case cases[] = {
        {"8/8/8/8/8/4k3/8/R3K3 b - -", -20000},               // rook: 5 free squares
        {"8/8/8/8/8/4k3/8/2B1KB2 b - -", -20000},             // two bishops: f3 d4 e4 f4 free
        // bishop and knight, light bishop: corners a8 and h1
        {"8/8/8/5N2/2B1K3/8/8/k7 b - -", -1 - 212 + 14 - 10},  // a1, a dark corner
        {"8/8/8/5N2/2B1K3/8/8/7k b - -", 0 - 200 + 0 - 10},    // h1, the right corner
        {"8/8/8/5N2/3BK3/8/8/k7 b - -", -1 - 212 + 0 - 10},    // dark bishop: a1 is its corner
        // two knights, with a pawn so the set-up is not a bare-minor draw
        {"8/8/8/4k3/8/8/P7/1N2K1N1 b - -", 400},
        {"7k/8/5N2/8/8/8/P7/1N2K3 b - -", -2 + 388},
        // a pawn only: the lone king gets nothing for the missing pieces
        {"8/8/8/4k3/8/8/P7/4K3 b - -", 0},
        {"8/8/8/4k3/8/8/P7/1N2K3 b - -", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(safety(c.fen, BLACK), c.expected) << c.fen;
        EXPECT_EQ(safety(mirrorFen(c.fen), WHITE), c.expected) << mirrorFen(c.fen);
    }
    // With no pawns either, one minor piece leaves the lone king its +20000
    // (evaluate never gets here: the bare-minor rule has already drawn it).
    EXPECT_EQ(safety("8/8/8/4k3/8/8/8/1N2K3 b - -", BLACK), 20000);
}

TEST(KingSafety, LoneKingScoresInTheWholeEvaluation) {
    // Against a rook the lone king's side sees a decisive deficit.
    setup("8/8/8/8/8/4k3/8/R3K3 b - -");
    EXPECT_LT(evaluate(pos, scratch, -1000000, 1000000), -19000);
    setup("8/8/8/8/8/4k3/8/R3K3 w - -");
    EXPECT_GT(evaluate(pos, scratch, -1000000, 1000000), 19000);
    // Bishop and knight: the lone king prefers the wrong corner.
    setup("8/8/8/5N2/2B1K3/8/8/k7 b - -");
    int wrong = evaluate(pos, scratch, -1000000, 1000000);
    setup("8/8/8/5N2/2B1K3/8/8/7k b - -");
    EXPECT_GT(wrong, evaluate(pos, scratch, -1000000, 1000000));
}

TEST(KingSafety, WeakLongDiagonal) {
    struct Case { const char* fen; int white; };
    const Case cases[] = {
        {"2b1k3/8/8/8/8/8/5P1P/6K1 w - -", 1},   // g2 gone, light enemy bishop
        {"2b1k3/8/8/8/8/8/5PPP/6K1 w - -", 0},   // g2 pawn covers it
        {"2b1k3/8/8/8/8/8/5PBP/6K1 w - -", 0},   // own bishop on the diagonal
        {"3bk3/8/8/8/8/8/5P1P/6K1 w - -", 0},    // dark enemy bishop: wrong diagonal
        {"3bk3/8/8/8/8/8/P1P5/1K6 w - -", 1},    // b1 touches the bare a1-h8 diagonal
        {"2b1k3/8/8/8/8/8/5P1P/4K3 w - -", 0},   // e1 touches neither
    };
    for (const Case& c : cases) {
        setup(c.fen);
        EXPECT_EQ(weakLongDiagonal(pos, WHITE), c.white) << c.fen;
        setup(mirrorFen(c.fen));
        EXPECT_EQ(weakLongDiagonal(pos, BLACK), c.white) << c.fen;
    }
}

TEST(KingSafety, MirroredPositionsGiveTheSameSafety) {
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
        "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -",
        "r3r1k1/pp3pbp/1qp1b1p1/2B5/2BP4/Q1n2N2/P4PPP/3R1K1R w - -",
        "2kr3r/ppp2ppp/2n5/2b1p3/4P1n1/2NP1N2/PPP2PPP/R1B2RK1 w - -",
        "4r1k1/1q3ppp/p7/1p6/8/1P3Q2/P4PPP/4R1K1 b - -",
    };
    for (const char* fen : fens)
        for (int castled = 0; castled <= 1; castled++)
            for (int side = WHITE; side <= BLACK; side++)
                EXPECT_EQ(safety(fen, side, castled), safety(mirrorFen(fen), side ^ 1, castled))
                    << fen << " side " << side;
}

TEST(NullMove, SafetyTest) {
    struct Case { const char* fen; int safe; };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 1},
        {"r3k3/ppp5/8/8/8/8/PPP5/R3K3 w - -", 0},            // rook each: weight 6
        {"r2qk3/ppp5/8/8/8/8/PPP5/R2QK3 w - -", 1},          // queen and rook: 21
        {"r2qk3/ppp5/8/8/8/8/PPP5/NNNNK1N1 w - -", 0},       // knights only: no slider
        {"r2qk3/ppp5/8/8/8/8/PPP5/NNNBK1N1 w - -", 1},
        {"r2qk3/8/8/pppp4/PPPP4/8/8/R2QK3 w - -", 0},        // pawns locked head to head
        {"r2qk3/ppp5/8/8/8/8/PPP5/R3K2R w - -", 0},          // weight 12 is not above 0.3
        {"r2qk3/ppp5/8/8/8/8/PPP5/R1B1K1N1 w - -", 1},       // weight 13
        {"r2qk3/pp6/8/8/8/8/P7/R2QK3 w - -", 1},             // exactly three mobile pawns
        {"r2qk3/p7/8/8/8/8/P7/R2QK3 w - -", 0},              // two
        {"r2qk3/8/1p6/8/8/8/P1P5/R2QK3 w - -", 1},           // b6 watches nothing White needs
        {"r2qk3/8/8/1p6/8/8/8/R2QK3 w - -", 0},
        {"r2qk3/p7/8/8/1p6/8/P1P5/R2QK3 w - -", 0},          // a3, c3, b3 attacked: only a7 moves
        {"r2qk3/p7/8/8/8/N1N5/P1P5/R2QK3 w - -", 1},         // own pieces on the stop squares
        {"r2qk3/p7/p7/8/8/8/P7/R2QK3 w - -", 0},             // a7 stopped by its own pawn: 2
        {"r2qk3/p7/p7/8/8/8/P1P5/R2QK3 w - -", 1},
    };
    for (const Case& c : cases) {
        setup(c.fen);
        EXPECT_EQ(isNullMoveSafe(pos, scratch), c.safe) << c.fen;
        setup(mirrorFen(c.fen));
        EXPECT_EQ(isNullMoveSafe(pos, scratch), c.safe) << mirrorFen(c.fen);
    }
}

TEST(NullMove, PawnOnItsLastRankNeverCounts) {
    // Two mobile pawns plus one that has reached the far rank: not enough.
    const char* fen = "3qk3/P7/8/8/8/8/PP6/R2QK2r w - -";
    setupPawnMoved(fen, "a7", "a8");
    EXPECT_EQ(isNullMoveSafe(pos, scratch), 0);
    setupPawnMoved(mirrorFen(fen), "a2", "a1");
    EXPECT_EQ(isNullMoveSafe(pos, scratch), 0);
    setup("3qk3/8/8/8/8/8/PPP5/R2QK2r w - -");
    EXPECT_EQ(isNullMoveSafe(pos, scratch), 1);
}
