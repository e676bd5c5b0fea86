// test_tuner.cpp: the weight fit: the data reader's lines, and a fit that
// finds weights planted in made-up results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "board/attack.h"
#include "board/fen.h"
#include "board/history.h"
#include "eval/tuner.h"
#include "eval_support.h"

namespace {

// Four FEN fields without move counters, so a test can append a result word to it; the reader must
// hand it back with that word cut off.
const char* const Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// The rewind lets the reader start at the first byte. The caller closes the file, which also
// deletes it.
FILE* textFile(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

// Positions of random games from the start, a few from each game.
TuneData randomPositions(int count, unsigned seed) {
    TuneData data;
    // The mt19937 sequence is fixed by the standard and is reduced with plain %, so one seed draws
    // the same numbers on every platform.
    std::mt19937 rng(seed);
    static MoveStack ms;
    Position p;
    // The count is checked only between games, so the last game can take the list past it.
    while (int(data.fens.size()) < count) {
        setupFen(p, Start);
        int plies = 10 + int(rng() % 70);
        for (int i = 0; i < plies; i++) {
            if (!generateLegalMoves(p, ms)) break;
            // The moves of this ply lie between two neighbouring start entries; an empty range is
            // mate or stalemate and ends the game early.
            int n = ms.start[p.ply + 1] - ms.start[p.ply];
            if (n == 0) break;
            playGameMove(p, ms.moves[ms.start[p.ply] + int(rng() % unsigned(n))]);
            // The first eight plies are never kept, as games have hardly parted there; after that
            // about one position in eight is.
            if (i >= 8 && rng() % 8 == 0) {
                char fen[FEN_BUFFER_SIZE];
                positionFen(p, fen, sizeof fen);
                data.fens.emplace_back(fen);
                // A placeholder that keeps results as long as fens; the caller overwrites it by
                // index.
                data.results.push_back(0);
            }
        }
    }
    return data;
}

}  // namespace

TEST(Tuner, ReadsPositionsAndResults) {
    TuneData data;
    std::string error;
    // Comment and empty lines add no entry, and CR LF ends a line like LF, so six lines give four
    // results.
    FILE* f = textFile(std::string("# comment\n\n") + Start + " 1-0\n" + Start + " 0-1\r\n" + Start +
                       " 1/2-1/2\n" + Start + " w KQkq - 0 1 0.25\n");
    ASSERT_TRUE(readTuneData(f, data, &error)) << error;
    std::fclose(f);
    ASSERT_EQ(data.results.size(), 4u);
    EXPECT_EQ(data.results[0], 1.0f);
    EXPECT_EQ(data.results[1], 0.0f);
    EXPECT_EQ(data.results[2], 0.5f);
    EXPECT_EQ(data.results[3], 0.25f);
    EXPECT_EQ(data.fens[0], Start);
}

TEST(Tuner, RefusesBadLinesWithTheirNumber) {
    // The first case puts a good line before the bad one, so the reported number must come from
    // counting.
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {std::string(Start) + " 1-0\n" + Start + "\n", "line 2: no result at the end"},
        {std::string(Start) + " 2\n", "line 1: no result at the end"},
        {std::string(Start) + " 1-0x\n", "line 1: no result at the end"},
        {"rnbqkbnr/pppppppp/8/8 w KQkq - 1-0\n", "line 1: not a legal position"},
        {"1-0\n", "line 1: no result at the end"},
        {std::string(600, 'x') + " 1-0\n", "line 1: too long"},
    };
    for (const Case& c : cases) {
        TuneData data;
        std::string error;
        FILE* f = textFile(c.text);
        EXPECT_FALSE(readTuneData(f, data, &error)) << c.text;
        std::fclose(f);
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Results made from a table with a few piece terms changed: the fit of the
// piece terms, from the hand-set table, finds the changed ones again and
// leaves the score of a held-out position close to the planted one.
TEST(Tuner, FindsPlantedWeights) {
    EvalWeights planted = DesignWeights;
    planted.bishopPair = 30;
    planted.rookHalfOpen = 16;
    planted.knightNearKing = 12;
    TuneData data = randomPositions(3000, 7);
    for (size_t i = 0; i < data.fens.size(); i++) {
        setup(data.fens[i]);
        EvalScratch es{};
        es.weights = &planted;
        int v = evaluate(pos, es, -1000000, 1000000);
        // The score is the side to move's, but results are White's.
        if (pos.sideToMove == BLACK) v = -v;
        // A score of 0 gives 0.5, and 100 gives 1 / (1 + 10^-0.25), about 0.64.
        data.results[i] = float(1 / (1 + std::pow(10.0, -v / 400.0)));
    }
    TuneSettings settings;
    settings.threads = 2;
    // A bit mask with only bit 5 set, so the other groups keep their hand-set values.
    settings.groups = 1u << 5;
    settings.epochs = 1500;
    settings.rate = 0.5;
    TuneReport report;
    EvalWeights fitted = tuneWeights(data, DesignWeights, settings, &report);
    // The results were made on the unscaled curve, so the fitted scale must come out near 1.
    EXPECT_NEAR(report.k, 1.0, 0.1);
    EXPECT_NEAR(fitted.bishopPair, 30, 3);
    EXPECT_NEAR(fitted.rookHalfOpen, 16, 3);
    EXPECT_NEAR(fitted.knightNearKing, 12, 3);
    EXPECT_LT(report.heldAfter, report.heldBefore / 4);
    EXPECT_EQ(report.heldPositions, 300);
}
