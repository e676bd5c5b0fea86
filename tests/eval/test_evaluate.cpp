// test_evaluate.cpp: the frame of the evaluation: the start position's
// figures, the one-slot cache, the table of full results, the bare-minor draw, the lazy exit and its
// margin, the lone king facing pawns, and the `eval` command line tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <random>
#include <vector>

#include "board/attack.h"
#include "board/makemove.h"
#include "eval/evalhash.h"
#include "eval_support.h"

namespace {

const char* const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

int lazyValue() {
    int s = pos.sideToMove, o = pos.otherSide;
    return pos.material[s] + pos.pstSum[s] - pos.material[o] - pos.pstSum[o];
}

}  // namespace

TEST(Evaluate, StartPositionFigures) {
    EvalTrace trace = traceOf(Start);
    EXPECT_EQ(trace.closing[WHITE], -14);
    EXPECT_EQ(trace.closing[BLACK], -13);
    EXPECT_EQ(trace.base[WHITE], trace.base[BLACK]);
    // The king on e1 at phase 1: +1 guarded by the queen, its table value 4
    // taken out and 4 + 4 (file weight) counted negative, and a king safety
    // of -4 (no free square, both castling options kept).
    EXPECT_EQ(pieceDelta(trace, WHITE, "e1"), 1 - 4 - 8 - 4);
    setup(Start);
    EXPECT_EQ(evaluate(pos, scratch, -1000000, 1000000), -1);
    setup("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -");
    EXPECT_EQ(evaluate(pos, scratch, -1000000, 1000000), 1);
}

TEST(Evaluate, TracedAndPlainEvaluationsAgree) {
    const char* fens[] = {
        "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -",
        "3r2k1/p4ppp/1p2p3/2r5/2P5/1P2R1P1/P4P1P/4R1K1 b - -",
        "8/5pk1/6p1/7p/7P/6P1/5PK1/8 w - -",
    };
    for (const char* fen : fens) {
        EvalTrace trace = traceOf(fen);
        setup(fen);
        int v = evaluate(pos, scratch, -1000000, 1000000);
        EXPECT_EQ(v, trace.result) << fen;
        int s = pos.sideToMove;
        EXPECT_EQ(v, trace.score[s] - trace.score[s ^ 1]) << fen;
        EXPECT_EQ(trace.score[WHITE], trace.base[WHITE] + trace.closing[WHITE]) << fen;
    }
}

TEST(Evaluate, BareMinorPiecesAreDrawnAndNotCached) {
    const char* drawn[] = {
        "4k3/8/8/8/8/8/8/4K3",            // kings only
        "4kb2/8/8/8/8/8/8/2B1K3",         // bishop each
        "4k3/8/8/8/8/8/8/1N2KN2",         // two knights against the bare king
        "3nk3/8/8/8/8/8/8/2B1K3",         // bishop against knight
        "1n1nk3/8/8/8/8/8/8/2B1K3",       // two knights against a bishop
    };
    for (const char* board : drawn)
        for (const char* side : {" w - -", " b - -"}) {
            setup(std::string(board) + side);
            EXPECT_EQ(evaluate(pos, scratch, -1000000, 1000000), 0) << board << side;
            EXPECT_EQ(scratch.cache.key, 0u) << board << side;
        }
    // Bishop and knight (3 + 4 = 7) and two bishops are evaluated in full.
    for (const char* fen : {"8/8/8/3k4/8/8/8/2BNK3 w - -", "8/8/8/3k4/8/8/8/2B1KB2 w - -"}) {
        setup(fen);
        EXPECT_GT(evaluate(pos, scratch, -1000000, 1000000), 500) << fen;
        EXPECT_EQ(scratch.cache.key, pos.hashKey) << fen;
    }
}

TEST(Evaluate, CacheAnswersSameOrNarrowerWindowsOnly) {
    setup("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -");
    int v = evaluate(pos, scratch, -1000, 1000);
    EXPECT_EQ(scratch.cache.key, pos.hashKey);
    EXPECT_EQ(scratch.cache.side, WHITE);
    EXPECT_EQ(scratch.cache.alpha, -1000);
    EXPECT_EQ(scratch.cache.beta, 1000);
    EXPECT_EQ(scratch.cache.score, v);

    scratch.cache.score = 4321;                     // a stored answer is returned as is
    EXPECT_EQ(evaluate(pos, scratch, -1000, 1000), 4321);
    EXPECT_EQ(evaluate(pos, scratch, -10, 10), 4321);
    EXPECT_EQ(evaluate(pos, scratch, -1001, 1000), v);        // wider below: evaluated again and stored
    EXPECT_EQ(scratch.cache.alpha, -1001);
    scratch.cache.score = 4321;
    EXPECT_EQ(evaluate(pos, scratch, -1001, 1001), v);        // wider above
    EXPECT_EQ(scratch.cache.beta, 1001);

    // Outside the cached window a lazy answer comes back but is not stored.
    int lazy = lazyValue();
    EXPECT_EQ(evaluate(pos, scratch, lazy + 350, lazy + 400), lazy);
    EXPECT_EQ(scratch.cache.alpha, -1001);
    EXPECT_EQ(scratch.cache.beta, 1001);

    // Castling rights and the side to move are not in the key: the cache must
    // still tell the sides apart.
    EvalCacheRecord white = scratch.cache;
    setup("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -");
    ASSERT_EQ(pos.hashKey, white.key);
    scratch.cache = white;
    scratch.cache.score = 4321;
    EXPECT_NE(evaluate(pos, scratch, -1000, 1000), 4321);
    EXPECT_EQ(scratch.cache.side, BLACK);
}

// The searcher's table keeps only results the window did not decide, gives
// them back whatever the window, and keeps apart positions the evaluation
// tells apart though their board keys agree.
TEST(Evaluate, TableOfFullResultsKeepsWhatTheWindowDidNotDecide) {
    auto table = std::make_unique<EvalHash>();
    clearEvalHash(*table);
    const char* fen = "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -";
    setup(fen);
    const int full = evaluate(pos, scratch, -100000, 100000), lazy = lazyValue();
    ASSERT_NE(full, lazy);
    clearEvalCache(scratch);
    EXPECT_EQ(evaluateHashed(pos, scratch, *table, lazy + 350, lazy + 400), lazy);  // lazy: not kept
    EXPECT_EQ(evaluateHashed(pos, scratch, *table, -100000, 100000), full);
    clearEvalCache(scratch);
    EXPECT_EQ(evaluateHashed(pos, scratch, *table, lazy + 350, lazy + 400), full);  // kept: any window

    struct Case { const char* fen; const char* why; } cases[] = {
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq -", "the other side to move"},
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w kq -", "White without its castlings"},
    };
    for (const Case& c : cases) {
        setup(c.fen);
        const int own = evaluate(pos, scratch, -100000, 100000);
        ASSERT_NE(own, full) << c.why << ": the fixture must tell the positions apart";
        clearEvalCache(scratch);
        EXPECT_EQ(evaluateHashed(pos, scratch, *table, -100000, 100000), own) << c.why;
    }
    setup(fen);
    EXPECT_EQ(evaluateHashed(pos, scratch, *table, -100000, 100000), full);
    clearEvalHash(*table);
    scratch.cache.score = 4321;  // the one-slot cache is not what answered above
    EXPECT_EQ(evaluateHashed(pos, scratch, *table, -100000, 100000), full);
}

TEST(Evaluate, LazyExitMarginShrinksWithPly) {
    setup(Start);
    int lazy = lazyValue(), full = -1;
    ASSERT_EQ(lazy, 0);
    EXPECT_EQ(evaluate(pos, scratch, lazy + 350, lazy + 351), lazy);     // lazy + margin <= alpha
    EXPECT_EQ(scratch.cache.key, 0u);
    EXPECT_EQ(evaluate(pos, scratch, lazy - 351, lazy - 350), lazy);     // lazy - margin >= beta
    EXPECT_EQ(evaluate(pos, scratch, lazy + 349, lazy + 1000), full);    // just inside
    clearEvalCache(scratch);
    EXPECT_EQ(evaluate(pos, scratch, lazy - 1000, lazy - 349), full);
    pos.ply = 1;
    clearEvalCache(scratch);
    EXPECT_EQ(evaluate(pos, scratch, lazy + 349, lazy + 1000), lazy);
    clearEvalCache(scratch);
    EXPECT_EQ(evaluate(pos, scratch, lazy - 1000, lazy - 349), lazy);
    pos.ply = 0;
}

TEST(Evaluate, LazyExitNeverFiresWhileWhiteHasOnlyItsKing) {
    // White bare: margin 100000, so a window far from the material count
    // still gets a full evaluation, which enters the cache.
    setup("q3k3/8/8/8/8/8/8/4K3 w - -");
    int lazy = lazyValue();
    evaluate(pos, scratch, lazy + 350, lazy + 351);
    EXPECT_EQ(scratch.cache.key, pos.hashKey);
    // Black bare: the ordinary margin applies.
    setup("4k3/8/8/8/8/8/8/Q3K3 b - -");
    lazy = lazyValue();
    EXPECT_EQ(evaluate(pos, scratch, lazy + 350, lazy + 351), lazy);
    EXPECT_EQ(scratch.cache.key, 0u);
}

TEST(Evaluate, LoneKingAgainstPawnsIsNotRewarded) {
    // Two doubled a-pawns against the bare king, worked out by hand: the
    // front pawn 35 (passed, 22 + 15 x 1.3 truncated, first passed +4), the
    // rear pawn -11, the king -1, then two isolated pawns -2. The lone king
    // gets nothing for the missing enemy pieces: -1 for its square, -4 at
    // the close for having no pawns.
    EvalTrace trace = traceOf("4k3/8/8/8/P7/P7/8/4K3 w - -");
    EXPECT_EQ(pieceDelta(trace, WHITE, "a4"), 35);
    EXPECT_EQ(pieceDelta(trace, WHITE, "a3"), -11);
    EXPECT_EQ(pieceDelta(trace, WHITE, "e1"), -1);
    EXPECT_EQ(trace.closing[WHITE], 21);
    EXPECT_EQ(pieceDelta(trace, BLACK, "e8"), -1);
    EXPECT_EQ(trace.closing[BLACK], -5);

    // The side with the pawn stands better whoever is to move.
    for (const char* fen : {"4k3/8/8/8/8/8/4P3/4K3", "8/8/8/8/3k4/8/6P1/6K1", "4k3/4p3/8/8/8/8/8/4K3"}) {
        for (const char* side : {" w - -", " b - -"}) {
            setup(std::string(fen) + side);
            int v = evaluate(pos, scratch, -1000000, 1000000);
            int pawnSide = pos.pieceCount[WHITE][PAWN] ? WHITE : BLACK;
            EXPECT_GT(pos.sideToMove == pawnSide ? v : -v, 0) << fen << side;
            EXPECT_LT(v < 0 ? -v : v, 1000) << fen << side;
        }
    }
}

TEST(Evaluate, RandomGamesKeepTheFrameConsistent) {
    // Along random lines: the traced and plain evaluations agree, a narrower
    // window is answered by the cache, and any other window gets either the
    // full value or a lazy value that really lies outside the margin.
    std::mt19937 rng(12345);
    const char* starts[] = {
        Start,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",
    };
    for (const char* fen : starts)
        for (int game = 0; game < 8; game++) {
            setup(fen);
            std::vector<Move> line;
            for (int step = 0; step < 60; step++) {
                clearEvalCache(scratch);
                int full = evaluate(pos, scratch, -1000000, 1000000);
                EvalTrace trace;
                ASSERT_EQ(evaluateTraced(pos, scratch, &trace), full) << fen << " step " << step;
                EXPECT_EQ(evaluate(pos, scratch, full - 5, full + 5), full);
                int lazy = lazyValue(), margin = pos.material[WHITE] > 1000000 ? 350 - pos.ply : 100000;
                int alpha = full + int(rng() % 1200) - 600, beta = alpha + 1 + int(rng() % 300);
                clearEvalCache(scratch);
                int v = evaluate(pos, scratch, alpha, beta);
                bool outside = lazy + margin <= alpha || lazy - margin >= beta;
                if (trace.early) {
                    EXPECT_EQ(v, 0);                 // the draw rule comes before the lazy exit
                } else {
                    EXPECT_EQ(v, outside ? lazy : full) << fen << " step " << step;
                }
                isNullMoveSafe(pos, scratch);
                if (!generateLegalMoves(pos, moveStack) || moveStack.start[pos.ply + 1] == moveStack.start[pos.ply]) break;
                int n = moveStack.start[pos.ply + 1] - moveStack.start[pos.ply];
                Move m = moveStack.moves[moveStack.start[pos.ply] + int(rng() % unsigned(n))];
                makeMove(pos, m);
                line.push_back(m);
            }
            while (!line.empty()) {
                unmakeMove(pos, line.back());
                line.pop_back();
            }
            EXPECT_EQ(pos.ply, 0);
        }
    setup(Start);
}

TEST(Evaluate, CommandLinePrintsTheScoreAndRejectsBadText) {
    std::string out = std::string(::testing::TempDir()) + "zorvik_eval_out.txt";
    std::string err = std::string(::testing::TempDir()) + "zorvik_eval_err.txt";
    auto run = [&](const std::string& args) {
        std::string cmd = std::string(ZORVIK_BINARY) + " eval " + args + " >" + out + " 2>" + err;
        return std::system(cmd.c_str());
    };
    auto slurp = [](const std::string& path) {
        std::string text;
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
            std::fclose(f);
        }
        return text;
    };
    EXPECT_EQ(run("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"), 0);
    EXPECT_EQ(slurp(out), "-1\n");
    EXPECT_EQ(run("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -"), 0);
    EXPECT_EQ(slurp(out), "1\n");
    EXPECT_EQ(run("--terms rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"), 0);
    std::string terms = slurp(out);
    EXPECT_NE(terms.find("total  -14"), std::string::npos) << terms;
    EXPECT_NE(terms.find("total  -13"), std::string::npos) << terms;
    EXPECT_EQ(terms.substr(terms.size() - 3), "-1\n");
    EXPECT_NE(run("rnbqkbnr/ppppppp/8 w"), 0);
    EXPECT_NE(slurp(err).find("not a valid FEN"), std::string::npos);
    EXPECT_EQ(slurp(out), "");
    EXPECT_NE(run(""), 0);
}
