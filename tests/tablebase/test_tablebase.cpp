// test_tablebase.cpp: the tables through libfathom: loading a path and
// refusing a bad one, the position turned into the library's square sets
// (sides, en passant from the set-up text and from a double step), what is
// never probed, and the root's rated moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "board/attack.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movetext.h"
#include "support/tablefolder.h"
#include "tablebase/tablebase.h"

namespace {

Position positionOf(const char* fen) {
    Position p;
    EXPECT_TRUE(setupFen(p, fen)) << fen;
    p.ply = 0;
    return p;
}

// The legal moves of p and their ratings; false when the tables have none.
bool rateRoot(Position& p, MoveStack& ms, TableMove* rated, int* n, int* result, int* dtz) {
    *n = generateLegalMoves(p, ms) ? ms.start[1] - ms.start[0] : 0;
    return testTables().probeRoot(p, halfMoveClock(p), &ms.moves[ms.start[0]], *n, rated, result, dtz);
}

const TableMove* ratingOf(const TableMove* rated, int n, const char* move) {
    for (int i = 0; i < n; i++) {
        char text[8];
        if (std::string(moveToText(rated[i].move, text)) == move) return &rated[i];
    }
    return nullptr;
}

}  // namespace

TEST(Tablebases, LoadCountsTheFilesAndABadPathChangesNothing) {
    SKIP_WITHOUT_TABLES();
    Tablebases t;
    TableLoad r = t.load(tableFolder());
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.largest, 4);
    EXPECT_EQ(r.wdlFiles, 35);
    EXPECT_EQ(r.dtzFiles, 35);
    EXPECT_EQ(r.message, "tablebases: 35 WDL and 35 DTZ files, up to 4 pieces");

    char empty[] = "/tmp/zorvik-notables-XXXXXX";
    ASSERT_NE(mkdtemp(empty), nullptr);
    const std::string bad[] = {"/nonexistent/syzygy", std::string(empty), tableFolder() + ":/nonexistent/syzygy"};
    const char* said[] = {"cannot read the tablebase folder /nonexistent/syzygy", "no tablebase files in",
                          "cannot read the tablebase folder /nonexistent/syzygy"};
    for (int i = 0; i < 3; i++) {
        r = t.load(bad[i]);
        EXPECT_FALSE(r.loaded) << bad[i];
        EXPECT_NE(r.message.find(said[i]), std::string::npos) << r.message;
        EXPECT_EQ(t.largest(), 4) << bad[i];
        EXPECT_EQ(t.path(), tableFolder()) << bad[i];
    }
    rmdir(empty);
    int wdl = 9;
    EXPECT_TRUE(t.probeWdl(positionOf("8/8/8/8/8/3k4/8/3KQ3 w - - 0 1"), &wdl));
    EXPECT_EQ(wdl, TABLE_WIN);

    // "<empty>", the UCI default, puts them away
    r = t.load("<empty>");
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(t.largest(), 0);
    EXPECT_FALSE(t.probeWdl(positionOf("8/8/8/8/8/3k4/8/3KQ3 w - - 0 1"), &wdl));
    // the library's tables are the process's: loaded again for the other tests
    t.load(tableFolder());
}

TEST(Tablebases, WinDrawLossForEitherSideAndEnPassant) {
    SKIP_WITHOUT_TABLES();
    struct Case {
        const char* fen;
        int result;
    };
    const Case cases[] = {
        {"8/8/8/8/8/3k4/8/3KQ3 w - - 0 1", TABLE_WIN},
        {"8/8/8/3k4/8/8/8/3KQ3 b - - 0 1", TABLE_LOSS},
        {"3kq3/8/3K4/8/8/8/8/8 w - - 0 1", TABLE_LOSS},   // the colours the other way round
        {"8/8/8/6r1/2R5/1k6/8/K7 w - - 0 1", TABLE_DRAW},
        // the capture en passant decides: a win with it, a loss without
        {"1K6/8/8/2k2Pp1/8/8/8/8 w - g6 0 1", TABLE_WIN},
        {"1K6/8/8/2k2Pp1/8/8/8/8 w - - 0 1", TABLE_LOSS},
        {"1K6/8/8/8/2Pp4/8/8/5k2 b - c3 0 1", TABLE_WIN},
        {"1K6/8/8/8/2Pp4/8/8/5k2 b - - 0 1", TABLE_DRAW},
    };
    for (const Case& c : cases) {
        int wdl = 9;
        EXPECT_TRUE(testTables().probeWdl(positionOf(c.fen), &wdl)) << c.fen;
        EXPECT_EQ(wdl, c.result) << c.fen;
    }
}

TEST(Tablebases, EnPassantAfterADoubleStepOfTheGame) {
    SKIP_WITHOUT_TABLES();
    Position p = positionOf("1K6/6p1/8/2k2P2/8/8/8/8 b - - 0 1");
    MoveStack& ms = moveStack;  // the global lists start at slot 0
    Move m = 0;
    ASSERT_TRUE(textToMove(p, ms, "g7g5", &m));
    makeMove(p, m);
    int wdl = 9;
    EXPECT_TRUE(testTables().probeWdl(p, &wdl));
    EXPECT_EQ(wdl, TABLE_WIN);
}

TEST(Tablebases, PositionsTheTablesDoNotHoldAreNotProbed) {
    SKIP_WITHOUT_TABLES();
    const char* fens[] = {
        "8/8/8/8/8/3k4/8/4K2R w K - 0 1",      // a castling right
        "8/8/8/8/8/3k4/7P/1N1KQ3 w - - 0 1",    // five pieces
        "8/8/8/8/8/3k4/8/3KQ3 b - - 0 1",      // fine: the control case
    };
    const bool held[] = {false, false, true};
    for (int i = 0; i < 3; i++) {
        Position p = positionOf(fens[i]);
        int wdl = 9;
        EXPECT_EQ(testTables().probeWdl(p, &wdl), held[i]) << fens[i];
        MoveStack& ms = moveStack;  // the global lists start at slot 0
        TableMove rated[MAX_POSITION_MOVES];
        int n, result, dtz;
        if (!held[i]) {
            EXPECT_FALSE(rateRoot(p, ms, rated, &n, &result, &dtz)) << fens[i];
        }
    }
}

TEST(Tablebases, RootMovesRatedWithTheFiftyMoveClock) {
    SKIP_WITHOUT_TABLES();
    // fathom's prober: Win, DTZ 9; Qe5 keeps DTZ 9, Qc3+ lets the king take
    Position p = positionOf("8/8/8/8/8/3k4/8/3KQ3 w - - 0 1");
    MoveStack& ms = moveStack;  // the global lists start at slot 0
    TableMove rated[MAX_POSITION_MOVES];
    int n, result, dtz;
    ASSERT_TRUE(rateRoot(p, ms, rated, &n, &result, &dtz));
    EXPECT_EQ(result, TABLE_WIN);
    EXPECT_EQ(dtz, 9);
    EXPECT_EQ(n, 18);
    const TableMove* best = ratingOf(rated, n, "e1e5");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->result, TABLE_WIN);
    EXPECT_EQ(best->dtz, 9);
    const TableMove* loose = ratingOf(rated, n, "e1c3");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->result, TABLE_DRAW);

    // 95 half-moves on the clock: the same win comes too late
    p = positionOf("8/8/8/8/8/3k4/8/3KQ3 w - - 95 1");
    ASSERT_TRUE(rateRoot(p, ms, rated, &n, &result, &dtz));
    EXPECT_EQ(result, TABLE_CURSED_WIN);
}

TEST(Tablebases, PromotionsAreMatchedToTheGeneratedMoves) {
    SKIP_WITHOUT_TABLES();
    // the move list holds e8=Q and e8=N only; the library rates e8=R and e8=B too
    Position p = positionOf("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    MoveStack& ms = moveStack;  // the global lists start at slot 0
    TableMove rated[MAX_POSITION_MOVES];
    int n, result, dtz;
    ASSERT_TRUE(rateRoot(p, ms, rated, &n, &result, &dtz));
    const TableMove* queen = ratingOf(rated, n, "e7e8q");
    const TableMove* knight = ratingOf(rated, n, "e7e8n");
    ASSERT_NE(queen, nullptr);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(queen->result, TABLE_WIN);
    EXPECT_EQ(knight->result, TABLE_DRAW);
}
