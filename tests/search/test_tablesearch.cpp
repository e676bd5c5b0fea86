// test_tablesearch.cpp: the endgame tables in the search: which root moves
// are kept for a win, a draw and a cursed win, with and without the 50-move
// rule; the probe inside the search, only after a capture or pawn move and
// deep enough; and a think on a table root, which keeps the result, shows
// the tables' score and learns nothing.
#include "searchtest.h"

#include <set>
#include <unistd.h>

#include "board/score.h"
#include "search/tablesearch.h"
#include "support/tablefolder.h"
#include "tablebase/tablebase.h"

namespace {

TablebaseUse tableUse(bool fiftyMoveRule = true, int probeDepth = 1) {
    return TablebaseUse{&testTables(), probeDepth, fiftyMoveRule};
}

// The root moves keepTableRootMoves keeps, as coordinate text; *score the root's score.
std::set<std::string> keptMoves(const char* fen, const TablebaseUse& use, int* score, bool* held) {
    Position p;
    EXPECT_TRUE(setupFen(p, fen));
    p.ply = 0;
    int n = generateLegalMoves(p, moveStack) ? moveStack.start[1] - moveStack.start[0] : 0;
    Move moves[MAX_POSITION_MOVES];
    for (int i = 0; i < n; i++) moves[i] = moveStack.moves[moveStack.start[0] + i];
    *held = keepTableRootMoves(use, p, moves, &n, score);
    std::set<std::string> out;
    char text[8];
    for (int i = 0; i < n; i++) out.insert(moveToText(moves[i], text));
    return out;
}

const char* const KQK_WON = "8/8/8/8/8/3k4/8/3KQ3 w - - 0 1";    // DTZ 9 by Qe5; Qc3+, Qe3+, Qe4+ draw
const char* const KRKR_DRAWN = "8/8/8/6r1/2R5/1k6/8/K7 w - - 0 1";  // only Rc1 holds the draw

}  // namespace

TEST(TableRoot, AWinKeepsTheQuickestWaysToTheNextReset) {
    SKIP_WITHOUT_TABLES();
    int score = 0;
    bool held = false;
    EXPECT_EQ(keptMoves(KQK_WON, tableUse(), &score, &held), std::set<std::string>{"e1e5"});
    ASSERT_TRUE(held);
    EXPECT_EQ(score, TABLE_WIN_SCORE - 9);
    // the losing side takes the longest way: Kc4 lasts 12 half-moves, Kd4 14
    EXPECT_EQ(keptMoves("8/8/8/8/8/3k4/8/3KQ3 b - - 0 1", tableUse(), &score, &held), std::set<std::string>{"d3d4"});
    EXPECT_EQ(score, 14 - TABLE_WIN_SCORE);
    // without the 50-move rule a win is one however long it takes
    EXPECT_EQ(keptMoves("8/8/8/8/8/3k4/8/3KQ3 w - - 95 1", tableUse(false), &score, &held),
              std::set<std::string>{"e1e5"});
    EXPECT_EQ(score, TABLE_WIN_SCORE - 9);
}

TEST(TableRoot, ACursedWinIsADrawUnderTheFiftyMoveRule) {
    SKIP_WITHOUT_TABLES();
    int score = 1;
    bool held = false;
    // DTZ 9 with 95 half-moves on the clock
    std::set<std::string> kept = keptMoves("8/8/8/8/8/3k4/8/3KQ3 w - - 95 1", tableUse(true), &score, &held);
    ASSERT_TRUE(held);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(kept.count("e1c3"), 0u);   // the plain draws are still left out
    EXPECT_EQ(kept.count("e1e5"), 1u);
}

TEST(TableRoot, ADrawIsNeverLostAndOtherRootsAreLeftAlone) {
    SKIP_WITHOUT_TABLES();
    int score = 1;
    bool held = false;
    EXPECT_EQ(keptMoves(KRKR_DRAWN, tableUse(), &score, &held), std::set<std::string>{"c4c1"});
    EXPECT_TRUE(held);
    EXPECT_EQ(score, 0);
    // castling rights, five pieces, no tables: the moves stay as they are
    for (const char* fen : {"8/8/8/8/8/3k4/8/4K2R w K - 0 1", "8/8/8/8/8/3k4/7P/1N1KQ3 w - - 0 1"}) {
        keptMoves(fen, tableUse(), &score, &held);
        EXPECT_FALSE(held) << fen;
    }
    keptMoves(KQK_WON, TablebaseUse{}, &score, &held);
    EXPECT_FALSE(held);
}

TEST(TableRoot, WithoutTheDistanceFilesTheResultIsStillKept) {
    SKIP_WITHOUT_TABLES();
    char folder[] = "/tmp/zorvik-wdl-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    for (const char* ending : {"KRvKR", "KRvK", "KQvK"}) {
        const std::string name = std::string("/") + ending + ".rtbw";
        ASSERT_EQ(symlink((tableFolder() + name).c_str(), (folder + name).c_str()), 0);
    }
    Tablebases wdlOnly;
    ASSERT_TRUE(wdlOnly.load(folder).loaded);
    int score = 1;
    bool held = false;
    EXPECT_EQ(keptMoves(KRKR_DRAWN, TablebaseUse{&wdlOnly, 1, true}, &score, &held), std::set<std::string>{"c4c1"});
    EXPECT_TRUE(held);
    EXPECT_EQ(score, 0);
    // the draws are left out of the win, but no distance tells the quickest
    std::set<std::string> kept = keptMoves(KQK_WON, TablebaseUse{&wdlOnly, 1, true}, &score, &held);
    EXPECT_EQ(kept.size(), 15u);
    EXPECT_EQ(kept.count("e1c3"), 0u);
    for (const char* ending : {"KRvKR", "KRvK", "KQvK"}) unlink((folder + std::string("/") + ending + ".rtbw").c_str());
    rmdir(folder);
    // the library's tables are the process's: the full set again for the other tests
    wdlOnly.load(tableFolder());
}

TEST(TableProbe, OnlyAfterACaptureOrPawnMoveAndDeepEnough) {
    SKIP_WITHOUT_TABLES();
    // Qxe5 leaves KQvK with Black to move: lost for Black
    Position p;
    ASSERT_TRUE(setupFen(p, "8/8/8/4r3/8/3k4/8/3KQ3 w - - 0 1"));
    p.ply = 0;
    struct Case {
        const char* move;
        int depth, probeDepth;
        bool probed;
    };
    const Case cases[] = {{"e1e5", 3, 1, true}, {"e1e5", 3, 4, false}, {"e1e2", 3, 1, false}};
    for (const Case& c : cases) {
        Position q = p;
        Move m = 0;
        ASSERT_TRUE(textToMove(q, moveStack, c.move, &m));
        makeMove(q, m);
        int score = 0, bound = 0;
        EXPECT_EQ(probeTablesInSearch(tableUse(true, c.probeDepth), q, c.depth, &score, &bound), c.probed) << c.move;
        if (!c.probed) continue;
        EXPECT_EQ(score, 1 - TABLE_WIN_SCORE);
        EXPECT_EQ(bound, BOUND_UPPER);
    }
    EXPECT_EQ(tableScore(TABLE_CURSED_WIN, 3, true), 0);
    EXPECT_EQ(tableScore(TABLE_CURSED_WIN, 3, false), TABLE_WIN_SCORE - 3);
    EXPECT_EQ(tableScore(TABLE_BLESSED_LOSS, 3, false), 3 - TABLE_WIN_SCORE);
}

class TableThink : public QuietThinkTest {
protected:
    TableThink() : QuietThinkTest(6) {}
};

TEST_F(TableThink, TheRootKeepsTheResultShowsTheTablesAndLearnsNothing) {
    SKIP_WITHOUT_TABLES();
    struct Case {
        const char* fen;
        const char* best;   // "" for any winning move
        bool won;
    };
    const Case cases[] = {{KRKR_DRAWN, "c4c1", false}, {KQK_WON, "", true}};
    for (const Case& c : cases) {
        Position root;
        ASSERT_TRUE(setupFen(root, c.fen));
        SearchLimits l = limits;
        l.learn = true;
        l.tablebases = tableUse();
        ThinkResult r{};
        ASSERT_TRUE(think(root, l, &r));
        char text[8];
        if (*c.best) {
            EXPECT_STREQ(moveToText(r.bestMove, text), c.best);
        }
        EXPECT_TRUE(r.fromTables);
        EXPECT_EQ(isTableScore(r.score) || isMateScore(r.score), c.won) << r.score;
        EXPECT_EQ(findPosition(root), nullptr) << c.fen;
    }
}

TEST_F(TableThink, BothSearchesProbeAfterCapturesAndKeepTheRootResult) {
    SKIP_WITHOUT_TABLES();
    for (SearchKind kind : {SearchKind::classic, SearchKind::modern}) {
        SearchLimits l = limits;
        l.search = kind;
        l.tablebases = tableUse();
        // KRPvKR: the captures lead into the tables
        Position root;
        ASSERT_TRUE(setupFen(root, "8/8/4k3/8/2R5/4K3/4P3/5r2 w - - 0 1"));
        ThinkResult r{};
        ASSERT_TRUE(think(root, l, &r));
        EXPECT_GT(lastSearch().tbHits, 0u) << int(kind);
        EXPECT_FALSE(r.fromTables);
        // and without tables no probe at all
        l.tablebases = TablebaseUse{};
        ASSERT_TRUE(think(root, l, &r));
        EXPECT_EQ(lastSearch().tbHits, 0u) << int(kind);
        l.tablebases = tableUse();
        ASSERT_TRUE(setupFen(root, KRKR_DRAWN));
        ASSERT_TRUE(think(root, l, &r));
        char text[8];
        EXPECT_STREQ(moveToText(r.bestMove, text), "c4c1") << int(kind);
    }
}
