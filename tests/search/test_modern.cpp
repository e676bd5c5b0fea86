// The modern search: its table entries (mate scores by the node's ply,
// castling rights in the key, buckets, invisible to the classic search and
// back), mates and a won exchange found and scored, the classic search's
// results untouched by a modern one, several searchers, and MultiPV lines.
#include <gtest/gtest.h>

#include <set>

#include "board/movetext.h"
#include "search/moderntt.h"
#include "search/skill.h"
#include "search/threads.h"
#include "searchtest.h"

namespace {

const char* const MIDDLEGAME = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -";

SearchLimits modernLimits(int depth) {
    SearchLimits l = quietLimits(depth);
    l.search = SearchKind::modern;
    return l;
}

ThinkResult thinkModern(const char* fen, int depth) {
    EXPECT_TRUE(freshSearch(fen)) << fen;
    hashWipe();
    ThinkResult r = {0, 0, 0, false};
    EXPECT_EQ(think(worker.pos, modernLimits(depth), &r), 1) << fen;
    return r;
}

std::optional<ModernEntry> probeModern() {
    ModernEntry e;
    if (!modernProbe(worker.pos, modernKey(worker.pos), &e)) return std::nullopt;
    return e;
}

TEST(ModernTable, MateScoresCountFromTheNodeWhereverTheyAreRead) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    hashWipe();
    pretendPly(3);
    // mates 5 plies below a node at ply 3, for and against the side to move
    const struct { int stored, readAtPly, expected; } cases[] = {
        {MATE_SCORE - 8, 7, MATE_SCORE - 12},
        {8 - MATE_SCORE, 7, 12 - MATE_SCORE},
        {123, 7, 123},
        // endgame-table wins count from the node as the mates do
        {TABLE_WIN_SCORE - 8, 7, TABLE_WIN_SCORE - 12},
        {8 - TABLE_WIN_SCORE, 7, 12 - TABLE_WIN_SCORE},
        {-40000, 7, -30000},   // no mate, beyond what a slot holds: clipped, still far below any position's score
    };
    for (const auto& c : cases) {
        worker.pos.ply = 3;
        modernStore(worker.pos, modernKey(worker.pos), 6, c.stored, BOUND_EXACT, 0);
        worker.pos.ply = c.readAtPly;
        std::optional<ModernEntry> e = probeModern();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->score, c.expected) << c.stored;
        EXPECT_EQ(e->depth, 6);
        EXPECT_EQ(e->bound, BOUND_EXACT);
    }
    setStartPosition(worker.pos);
}

TEST(ModernTable, CastlingRightsAreOfTheKeyAndTheSearchesDoNotSeeEachOther) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    hashWipe();
    const Move m = findMove("e1", "g1");
    modernStore(worker.pos, modernKey(worker.pos), 4, 17, BOUND_LOWER, m);
    ASSERT_TRUE(probeModern());
    EXPECT_EQ(probeModern()->move, m);
    // the classic table reads the modern slot as empty
    EXPECT_FALSE(probeTable());
    // the same pieces without the right to castle are another position
    worker.pos.castleRights &= ~2;
    EXPECT_FALSE(probeModern());
    worker.pos.castleRights |= 2;
    // a classic entry is no modern one
    hashWipe();
    hashStore(worker.pos, 4, 17, BOUND_LOWER, m);
    EXPECT_FALSE(probeModern());
    setStartPosition(worker.pos);
}

TEST(ModernTable, ABucketKeepsFourPositionsOfOneIndexAndReplacesTheShallowest) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    hashWipe();
    const HashKey key = worker.pos.hashKey;
    auto at = [&](int k) { worker.pos.hashKey = key ^ (HashKey(k) << 40); };  // same index, other keys
    for (int k = 0; k < MODERN_TT_BUCKET; k++) {
        at(k);
        modernStore(worker.pos, modernKey(worker.pos), 10 + k, k, BOUND_EXACT, 0);
    }
    for (int k = 0; k < MODERN_TT_BUCKET; k++) {
        at(k);
        ASSERT_TRUE(probeModern()) << k;
        EXPECT_EQ(probeModern()->score, k);
    }
    at(MODERN_TT_BUCKET);
    modernStore(worker.pos, modernKey(worker.pos), 2, 99, BOUND_UPPER, 0);
    EXPECT_TRUE(probeModern());
    at(0);
    EXPECT_FALSE(probeModern());  // depth 10 was the least worth
    at(1);
    EXPECT_TRUE(probeModern());
    worker.pos.hashKey = key;
    setStartPosition(worker.pos);
}

struct MateCase {
    const char* fen;
    int moves;   // the side to move mates in this many moves
};

TEST(ModernSearch, MatesAreFoundAndScoredByTheirDistance) {
    const MateCase cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -", 1},
        {"k7/8/2K5/8/8/8/8/7R w - -", 2},
        {"7k/8/8/5K2/8/8/8/6Q1 w - -", 2},
        {"k7/8/8/3K4/8/8/8/7R w - -", 3},
    };
    for (const MateCase& c : cases) {
        ThinkResult r = thinkModern(c.fen, 20);
        EXPECT_EQ(r.score, MATE_SCORE - (2 * c.moves - 1)) << c.fen;
        // the chosen move really starts the mate
        makeMove(worker.pos, r.bestMove);
        EXPECT_TRUE(matedWithin(c.moves - 1)) << c.fen;
        unmakeMove(worker.pos, r.bestMove);
    }
}

TEST(ModernSearch, WinsTheMaterialTheTacticOffers) {
    struct Case { const char* fen; const char* best; };
    const Case cases[] = {
        {"4k3/8/8/8/3q4/8/3R4/3K4 w - -", "d2d4"},                        // a queen left hanging
        {"r3k3/8/8/8/8/8/P7/4K2B w - -", "h1a8"},                          // the corner rook on the long diagonal
        {"4k3/p7/8/3q4/8/4N3/P7/4K3 w - -", "e3d5"},                      // the knight takes the queen
    };
    for (const Case& c : cases) {
        ThinkResult r = thinkModern(c.fen, 7);
        char text[8];
        EXPECT_STREQ(moveToText(r.bestMove, text), c.best) << c.fen;
        EXPECT_GT(r.score, 300) << c.fen;
    }
}

TEST(ModernSearch, TheClassicSearchGivesTheSameResultsAfterAModernOne) {
    uint64_t before = 0, after = 0;
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    forgetEvaluations();
    ThinkResult a, b;
    ASSERT_EQ(think(worker.pos, quietLimits(6), &a), 1);
    before = lastSearch().nodeCount;
    thinkModern(MIDDLEGAME, 8);
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    forgetEvaluations();
    ASSERT_EQ(think(worker.pos, quietLimits(6), &b), 1);
    after = lastSearch().nodeCount;
    EXPECT_EQ(before, after);
    EXPECT_EQ(a.bestMove, b.bestMove);
    EXPECT_EQ(a.score, b.score);
    setStartPosition(worker.pos);
}

// The modern search scores with the fitted table (when it is switched on);
// the classic search, and the weakened levels whatever the search, with
// the hand-set one.
TEST(ModernSearch, EvaluatesWithItsOwnTable) {
    struct Case {
        SearchKind kind;
        double skill;
        const EvalWeights* table;
    } cases[] = {
        {SearchKind::modern, FULL_SKILL, ModernWeights},
        {SearchKind::classic, FULL_SKILL, &DesignWeights},
        {SearchKind::modern, FULL_SKILL, ModernWeights},
        {SearchKind::modern, 10.0, &DesignWeights},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(freshSearch(MIDDLEGAME));
        SearchLimits l = quietLimits(3);
        l.search = c.kind;
        l.skill = c.skill;
        ThinkResult r;
        ASSERT_EQ(think(worker.pos, l, &r), 1);
        EXPECT_EQ(worker.eval.weights, c.table) << int(c.kind) << " " << c.skill;
    }
    setStartPosition(worker.pos);
}

TEST(ModernSearch, OneSearcherRepeatsItselfAndFourFindALegalMove) {
    ThinkResult a = thinkModern(MIDDLEGAME, 9);
    const uint64_t nodes = lastSearch().nodeCount;
    ThinkResult b = thinkModern(MIDDLEGAME, 9);
    EXPECT_EQ(nodes, lastSearch().nodeCount);
    EXPECT_EQ(a.bestMove, b.bestMove);
    setSearchThreads(4);
    ThinkResult c = thinkModern(MIDDLEGAME, 9);
    EXPECT_GT(totalNodes(worker), lastSearch().nodeCount);
    EXPECT_TRUE(helpersStopped());
    setSearchThreads(1);
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    generateLegalMoves(worker.pos, worker.moves);
    bool legal = false;
    for (int i = worker.moves.start[0]; i < worker.moves.start[1]; i++) legal |= worker.moves.moves[i] == c.bestMove;
    EXPECT_TRUE(legal);
    setStartPosition(worker.pos);
}

// Keeps the reports of the iterations' ends.
struct LineCollector final : SearchReporter {
    std::vector<ThinkingReport> done;
    std::vector<Move> firsts;
    void thinking(const ThinkingReport& r) override {
        if (!r.iterationDone) return;
        done.push_back(r);
        firsts.push_back(r.pv[0]);
    }
    void status(const StatusReport&) override {}
};

TEST(ModernSearch, MultiPvLinesAreSortedWithDifferentFirstMoves) {
    LineCollector collector;
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    SearchLimits l = modernLimits(7);
    l.post = true;
    l.reporter = &collector;
    l.multiPv = 4;
    ThinkResult r;
    ASSERT_EQ(think(worker.pos, l, &r), 1);
    ASSERT_GE(collector.done.size(), 4u);
    const size_t last = collector.done.size() - 4;
    std::set<Move> firsts;
    for (size_t k = 0; k < 4; k++) {
        EXPECT_EQ(collector.done[last + k].depth, 7);
        EXPECT_EQ(collector.done[last + k].line, int(k) + 1);
        if (k) {
            EXPECT_LE(collector.done[last + k].score, collector.done[last + k - 1].score);
        }
        firsts.insert(collector.firsts[last + k]);
    }
    EXPECT_EQ(firsts.size(), 4u);
    setStartPosition(worker.pos);
}

}  // namespace
