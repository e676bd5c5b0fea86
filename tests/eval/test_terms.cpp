// test_terms.cpp: the attack map with its x-ray rule, the phase and minor
// weights, the slider ray scan, and pawn and piece terms worked out by hand
// from the traced running totals.
#include <gtest/gtest.h>

#include <string>

#include "eval_support.h"

namespace {

constexpr int P = 0x4000, N = 0x2000, B = 0x1000, R = 0x800, Q = 0x400, K = 0x200;

int at(int side, const char* square) { return AttackMap[side][sqr(square)]; }

}  // namespace

TEST(AttackMap, CountsAndTypeBits) {
    setup("4k3/4p3/8/8/8/5N2/P3P3/4K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "b3"), 1 | P);             // the a-pawn attacks one square only
    EXPECT_EQ(at(WHITE, "d3"), 1 | P);
    EXPECT_EQ(at(WHITE, "f3"), 1 | P);
    EXPECT_EQ(at(WHITE, "e1"), 1 | N);
    EXPECT_EQ(at(WHITE, "d2"), 2 | N | K);
    EXPECT_EQ(at(WHITE, "e2"), 1 | K);
    EXPECT_EQ(at(WHITE, "h4"), 1 | N);
    EXPECT_EQ(at(WHITE, "e5"), 1 | N);
    EXPECT_EQ(at(BLACK, "d6"), 1 | P);
    EXPECT_EQ(at(BLACK, "f6"), 1 | P);
    EXPECT_EQ(at(BLACK, "e7"), 1 | K);              // defended by the king
    EXPECT_EQ(at(BLACK, "e6"), 0);                  // a pawn does not attack straight ahead
    EXPECT_EQ(at(WHITE, "e3"), 0);
}

TEST(AttackMap, SlidersStopAtTheFirstPieceAndXRayOnlyAlongTheirLine) {
    // Rook behind its queen on the a-file: beyond the queen the rook adds a
    // count but no bit, up to and including the next piece.
    setup("n3k3/8/8/8/8/Q7/8/R3K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "a2"), 2 | R | Q);
    EXPECT_EQ(at(WHITE, "a3"), 1 | R);
    EXPECT_EQ(at(WHITE, "a4"), 2 | Q);
    EXPECT_EQ(at(WHITE, "a8"), 2 | Q);              // the enemy knight: last square of both
    EXPECT_EQ(at(WHITE, "d1"), 2 | R | K);
    EXPECT_EQ(at(WHITE, "e1"), 1 | R);              // the rook's rank ray ends on its king

    // A bishop blocks a rook's file for good; so does an enemy piece.
    setup("4k3/8/8/8/8/B7/8/R3K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "a3"), 1 | R);
    EXPECT_EQ(at(WHITE, "a4"), 0);
    setup("4k3/8/8/8/8/r7/8/R3K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "a4"), 0);

    // Only one piece is looked through: three rooks on a file.
    setup("4k3/8/8/8/8/R7/R7/R3K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "a2"), 2 | R);
    EXPECT_EQ(at(WHITE, "a3"), 2 | R);
    EXPECT_EQ(at(WHITE, "a4"), 2 | R);
    EXPECT_EQ(at(WHITE, "a8"), 2 | R);

    // A queen through its bishop on a diagonal, and a bishop through its queen.
    setup("4k3/8/8/8/8/8/1B6/Q3K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "b2"), 1 | Q);
    EXPECT_EQ(at(WHITE, "c3"), 2 | B);
    EXPECT_EQ(at(WHITE, "h8"), 2 | B);
    setup("4k3/8/8/8/8/8/1Q6/B3K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "c3"), 2 | Q);
    // Nor along a rank.
    setup("4k3/8/8/8/8/8/8/RB2K3 w - -");
    buildAttackMap(pos, scratch, AttackMap);
    EXPECT_EQ(at(WHITE, "b1"), 1 | R);
    EXPECT_EQ(at(WHITE, "c1"), 0);
}

TEST(AttackMap, BlackSidesMapMirrorsWhites) {
    const char* fen = "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -";
    setup(fen);
    buildAttackMap(pos, scratch, AttackMap);
    int white[2][64];
    for (int s = 0; s < 2; s++)
        for (int sq = 0; sq < 64; sq++) white[s][sq] = AttackMap[s][sq];
    setup(mirrorFen(fen));
    buildAttackMap(pos, scratch, AttackMap);
    for (int s = 0; s < 2; s++)
        for (int sq = 0; sq < 64; sq++) EXPECT_EQ(AttackMap[s ^ 1][sq ^ 56], white[s][sq]) << sq;
}

TEST(Phase, PhaseWeightByPieces) {
    struct Case { const char* fen; int white; };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 40},  // 42, capped
        {"4k3/8/8/8/8/8/PPPPPPPP/4K3 w - -", 0},
        {"4k3/8/8/8/8/8/8/R3K3 w - -", 6},
        {"4k3/8/8/8/8/8/8/Q3K3 w - -", 14},
        {"4k3/8/8/8/8/8/8/Q2RK3 w - -", 21},             // queen with one piece: +1
        {"4k3/8/8/8/8/8/8/Q2RK2R w - -", 28},            // with two or more: +2
        {"4k3/8/8/8/8/8/8/QN2K3 w - -", 18},
        {"4k3/8/8/8/8/8/8/QQ2K3 w - -", 28},             // no piece beside the queens
        {"4k3/8/8/8/8/8/8/1NB1K3 w - -", 7},
        {"4k3/8/8/8/8/8/8/BBBBK3 w - -", 16},
        {"4k3/8/8/8/8/8/8/QQRRKBBN w - -", 40},          // 51, capped
    };
    for (const Case& c : cases) {
        setup(c.fen);
        EXPECT_EQ(phaseWeight(pos, WHITE), c.white) << c.fen;
        setup(mirrorFen(c.fen));
        EXPECT_EQ(phaseWeight(pos, BLACK), c.white) << c.fen;
    }
}

TEST(Phase, PhaseAndMinorWeightComeFromTheOpponent) {
    struct Case { const char* black; int m; };   // minorWeight = m / 14
    const Case cases[] = {
        {"4k3", 0}, {"3nk3", 0}, {"3bk3", 0},
        {"2nbk3", 5},      // 3 + 4 - 2
        {"2nnk3", 4},      // 6 - 2
        {"2bbk3", 6},      // 8 - 2
        {"1nnbk3", 10},
        {"1bbnk3", 11},
        {"nnbbk3", 14},
        {"bbbbk3", 14},    // 16, capped
    };
    for (const Case& c : cases) {
        EvalTrace trace = traceOf(std::string(c.black) + "/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - -");
        EXPECT_EQ(trace.minorWeight[WHITE], double(c.m) / 14) << c.black;
        EXPECT_EQ(trace.minorWeight[BLACK], 0.0) << c.black;
        EXPECT_EQ(trace.phase[WHITE], double(phaseWeight(pos, BLACK)) / 40) << c.black;
        EXPECT_EQ(trace.phase[BLACK], 0.0) << c.black;
    }
}

TEST(PieceTerms, SquareDistanceAndLightBishop) {
    EXPECT_EQ(squareDistance(sqr("a1"), sqr("h8")), 7);
    EXPECT_EQ(squareDistance(sqr("e4"), sqr("e4")), 0);
    EXPECT_EQ(squareDistance(sqr("b5"), sqr("e8")), 3);
    EXPECT_EQ(squareDistance(sqr("g1"), sqr("h3")), 2);
    setup("4k3/8/8/8/8/8/8/2B1KB2 w - -");            // c1 dark, f1 light
    EXPECT_EQ(hasLightBishop(pos, WHITE), 1);
    EXPECT_EQ(hasLightBishop(pos, BLACK), 0);
    setup("4k3/8/8/8/8/8/8/2B1K3 w - -");
    EXPECT_EQ(hasLightBishop(pos, WHITE), 0);
}

TEST(PieceTerms, RayScanMobilityPinsAndDiscoveries) {
    struct Case { const char* fen; const char* square; int m; };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/1P6/B3K3 w - -", "a1", -3},    // no empty square
        {"4k3/8/8/8/3P4/8/8/B3K3 w - -", "a1", 1},     // two
        {"4k3/8/8/8/8/8/8/B3K3 w - -", "a1", 3},       // three or more
        // rook e1, own knight e4, undefended enemy rook e8: discovered attack +4
        {"k3r3/8/8/8/4N3/8/8/4R2K w - -", "e1", 4 + 3},
        {"4k3/8/8/8/4N3/8/8/4R2K w - -", "e1", 8 + 3},  // on the king: +8
        {"3kr3/8/8/8/4N3/8/8/4R2K w - -", "e1", 3},     // defended rook, not worth more
        {"3kq3/8/8/8/4N3/8/8/4R2K w - -", "e1", 4 + 3}, // defended queen, worth more
        // bishop b5 pins a knight on c6 to the king on e8
        {"4k3/8/2n5/1B6/8/8/8/4K3 w - -", "b5", 8 + 3},
        {"4r2k/8/2n5/1B6/8/8/8/4K3 w - -", "b5", 6 + 3}, // to a rook
        {"4k3/8/2p5/1B6/8/8/8/4K3 w - -", "b5", 3},      // a pawn in front: nothing
        {"4k3/8/2P5/1B6/8/8/8/4K3 w - -", "b5", 3},
        {"4k3/8/2B5/1B6/8/8/8/4K3 b - -", "b5", 8 + 3},  // own bishop in front: discovery on the king
    };
    for (const Case& c : cases) {
        setup(c.fen);
        buildAttackMap(pos, scratch, AttackMap);
        EXPECT_EQ(sliderRayScan(pos, scratch, sqr(c.square)), c.m) << c.fen;
    }
}

TEST(PawnTerms, PassedBlockedAndPushedPawns) {
    // e2 blocked by its own knight: -1 and -2 for the centre start square, no
    // enemy-blocker penalty; passed with path flags 3: 22 + 5 x 1.3 - 3.
    EvalTrace trace = traceOf("4k3/8/8/8/8/4N3/4P3/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "e2"), 23);
    // The same pawn blocked by an enemy knight: -3 for the e-file, -4 for a
    // blocked passed pawn, phase 3/40 in the passed-pawn factor.
    trace = traceOf("4k3/8/8/8/8/4n3/4P3/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "e2"), 16);
    // A seventh-rank pawn the enemy king cannot catch: 8 x 76 on top.
    trace = traceOf("8/P7/8/8/8/7k/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "a7"), 728);
    // A rook pawn whose promotion square holds the enemy king: -4, no square rule.
    trace = traceOf("k7/8/8/P7/8/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "a5"), 41);
    // A connected passed pair in a pawn ending: the later one gets +2 but not
    // the first-passed +4; both get the front-pawn push 1 + 0.5 x 8.
    trace = traceOf("4k3/8/8/8/3PP3/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "d4"), 48);
    EXPECT_EQ(pieceDelta(trace, WHITE, "e4"), 44);
    EXPECT_EQ(pieceDelta(trace, WHITE, "e1"), -1);
    EXPECT_EQ(trace.closing[WHITE], 91);
}

TEST(PawnTerms, BlackPawnsMirrorWhitePawns) {
    // The running totals before and after each pawn stay positive here, so
    // truncation treats both colours alike and the pawn's share is the same.
    struct Case { const char* fen; const char* square; int delta; };
    const Case cases[] = {
        {"8/P7/8/8/8/7k/8/4K3 w - -", "a7", 728},
        {"k7/8/8/P7/8/8/8/4K3 w - -", "a5", 41},
        {"4k3/8/8/8/3PP3/8/8/4K3 w - -", "e4", 44},
    };
    for (const Case& c : cases) {
        EvalTrace trace = traceOf(mirrorFen(c.fen));
        char mirrored[3] = {c.square[0], char('1' + ('8' - c.square[1])), 0};
        EXPECT_EQ(pieceDelta(trace, BLACK, mirrored), c.delta) << c.fen;
    }
}

static EvalTrace traceOfPawnMoved(const char* fen, const char* from, const char* to) {
    setupPawnMoved(fen, from, to);
    EvalTrace trace;
    evaluateTraced(pos, scratch, &trace);
    return trace;
}

TEST(PawnTerms, PawnOnItsLastRankGetsOnlyTheSharedTerms) {
    EvalTrace trace = traceOfPawnMoved("4k3/P7/8/8/8/8/8/4K3 w - -", "a7", "a8");
    EXPECT_EQ(pieceDelta(trace, WHITE, "a8"), -1);       // undefended, not attacked
    // (carried from a2: on h2 it would give check to the side not to move)
    trace = traceOfPawnMoved("4k3/8/8/8/8/8/p7/6K1 b - -", "a2", "h1");
    EXPECT_EQ(pieceDelta(trace, BLACK, "h1"), -1 - 1 - 6);  // attacked by the king: hanging
    // A pawn behind it on the same file is no longer a front pawn and reads
    // nothing off the board either.
    trace = traceOfPawnMoved("4k3/P7/P7/8/8/8/8/4K3 w - -", "a6", "a8");
    setupPawnMoved("4k3/P7/P7/8/8/8/8/4K3 w - -", "a6", "a8");
    EXPECT_EQ(evaluate(pos, scratch, -1000000, 1000000), trace.result);
}

TEST(PieceTerms, KnightOutpostAndPawnCount) {
    // e5 guarded by the d4 pawn, no White pawn on the e-file: +1 shared,
    // +4 near the king, -(0 - 1 + 16) / 2, +1 and +4 for the outpost.
    EvalTrace trace = traceOf("4k3/8/8/4N3/3P4/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "e5"), 1 + 4 - 7 + 1 + 4);
    trace = traceOf("4k3/8/8/4N3/2P5/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "e5"), -1 + 4 - 7);
    // Knights of both colours pay (Black pawns - White pawns + 16) / 2.
    trace = traceOf("4k3/8/8/8/8/8/PPPP4/4K1n1 b - -");
    EXPECT_EQ(pieceDelta(trace, BLACK, "g1"), -1 + 4 - 6);
}

TEST(PieceTerms, TwoHangingPiecesCostExtra) {
    // Both knights attacked by pawns and undefended: 3 each, 4 more for the
    // second, and 2 x 2 / 2 at the close.
    EvalTrace trace = traceOf("4k3/8/2p2p2/1N2N3/8/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "b5"), -1 - 1 - 3 + 4 - 9);
    EXPECT_EQ(pieceDelta(trace, WHITE, "e5"), -1 - 1 - 3 - 4 + 4 - 9);
    EXPECT_EQ(pieceDelta(trace, WHITE, "e1"), -1);
    EXPECT_EQ(trace.closing[WHITE], -10 - 14 - 1 - 2 - 4);
}

TEST(PieceTerms, RooksOnTheSeventh) {
    // file bonus 1, ray scan 3, open file 4 + 6, guarded by the other rook 2,
    // (8 - 3) / 2 = 2; the seventh rank gives 8 + 12 and the second rook 4 more.
    EvalTrace trace = traceOf("4k3/RR3ppp/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "a7"), 1 + 4 + 10 + 2 + 20 + 2);
    EXPECT_EQ(pieceDelta(trace, WHITE, "b7"), 1 + 4 + 10 + 2 + 24 + 2);
    // Against a knight and a bishop: 12 x (1 - 5/14) = 7.71..., truncated
    // together with the running total.
    trace = traceOf("4k1nb/RR3ppp/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "a7"), 34);
    EXPECT_EQ(pieceDelta(trace, WHITE, "b7"), 38);
    // No enemy pawn at home and the king off its back rank: no seventh rank.
    trace = traceOf("8/RR6/4k3/8/8/8/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "a7"), 1 + 4 + 10 + 2 + 4);
    EXPECT_EQ(pieceDelta(trace, WHITE, "b7"), 1 + 4 + 10 + 2 + 4);
}

TEST(PieceTerms, QueenTropismNextToItsKing) {
    // Qd1 beside Ke1, Black king e8: ray scan 3, no distance penalty, then
    // truncate(3 + (14 - 8) x (0.8 + 0.4)) = truncate(10.2).
    EvalTrace trace = traceOf("4k3/8/8/8/8/8/8/3QK3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "d1"), 10);
    // Far from its own king it loses a point.
    trace = traceOf("4k3/8/8/8/8/8/8/Q6K w - -");
    // a1: ray scan 3, -1 for the distance, Manhattan distance 11: 3 x 1.2 = 3.6.
    EXPECT_EQ(pieceDelta(trace, WHITE, "a1"), -1 + 3 - 1 + 3);
}
