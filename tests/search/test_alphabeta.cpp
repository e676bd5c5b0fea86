// The null-window search and the quiescence search: draws over the game and
// the search line, mate scores by ply, extensions and reductions, the null
// move's conditions, killers and history.
#include <gtest/gtest.h>

#include "board/history.h"
#include "board/movetext.h"
#include "eval/evaluate.h"
#include "search/quiesce.h"
#include "searchtest.h"

namespace {

class SearchTest : public testing::Test {
protected:
    void TearDown() override {
        worker.pos.ply = 0;
        worker.st.inNullMove = false;
        worker.st.reducedNode = false;
        worker.st.nullMoveEnabled = false;
        worker.st.rootReversibleCount = 0;
        setStartPosition(worker.pos);
    }
    // plays the moves of `line` (coordinate text) into the game
    void playGame(std::initializer_list<const char*> line) {
        for (const char* t : line) {
            Move m;
            ASSERT_TRUE(textToMove(worker.pos, worker.moves, t, &m)) << t;
            ASSERT_TRUE(playGameMove(worker.pos, m));
        }
    }
    // makes the moves of `line` on the search line (ply grows)
    void searchLine(std::initializer_list<const char*> line) {
        for (const char* t : line) {
            Move m = findMove(t, t + 2);
            ASSERT_NE(m, 0u) << t;
            made[madeCount++] = m;
            makeMove(worker.pos, m);
        }
    }
    void takeBackLine() {
        while (madeCount > 0) unmakeMove(worker.pos, made[--madeCount]);
    }
    Move made[32];
    int madeCount = 0;
};

TEST_F(SearchTest, RepetitionOnTheSearchLineIsADraw) {
    ASSERT_TRUE(freshSearch(START_FEN));
    playGame({"e2e4"});
    searchLine({"g8f6", "g1f3", "f6g8"});
    EXPECT_FALSE(drawnByHistory(worker));
    searchLine({"f3g1"});  // the root position again
    EXPECT_TRUE(drawnByHistory(worker));
    EXPECT_EQ(search(worker, 100, 101, 3, false, false), 0);
    takeBackLine();
}

TEST_F(SearchTest, GamePositionMustHaveOccurredTwice) {
    ASSERT_TRUE(freshSearch(START_FEN));
    playGame({"e2e4", "g8f6", "g1f3", "f6g8", "f3g1"});
    searchLine({"g8f6"});  // seen once before, in the game
    EXPECT_FALSE(drawnByHistory(worker));
    takeBackLine();
    playGame({"g8f6", "g1f3", "f6g8", "f3g1"});
    searchLine({"g8f6"});  // now seen twice before
    EXPECT_TRUE(drawnByHistory(worker));
    takeBackLine();
}

TEST_F(SearchTest, WalkStopsAtTheFirstIrreversibleMove) {
    ASSERT_TRUE(freshSearch(START_FEN));
    playGame({"e2e4", "g8f6", "g1f3", "f6g8", "f3g1", "g8f6", "g1f3", "f6g8", "f3g1"});
    playGame({"e7e5"});  // a pawn move cuts the game off from the search line
    searchLine({"g1f3", "g8f6", "f3g1", "f6g8"});
    EXPECT_TRUE(drawnByHistory(worker));  // the root repeats on the line
    takeBackLine();
    searchLine({"g1f3", "g8f6", "f3g1"});
    EXPECT_FALSE(drawnByHistory(worker));
    // a null move on the line stops the walk, though the root comes back
    takeBackLine();
    searchLine({"g1f3"});
    makeMove(worker.pos, 0);
    searchLine({"f3g1"});
    makeMove(worker.pos, 0);
    EXPECT_EQ(worker.pos.hashKey, worker.pos.keyHistory[worker.pos.gameLength - 1]);
    EXPECT_FALSE(drawnByHistory(worker));
    unmakeMove(worker.pos, 0);
    unmakeMove(worker.pos, made[--madeCount]);
    unmakeMove(worker.pos, 0);
    takeBackLine();
    // the position that only exists at history index 0 is never compared
    ASSERT_TRUE(freshSearch(START_FEN));
    searchLine({"g1f3", "g8f6", "f3g1", "f6g8"});
    EXPECT_FALSE(drawnByHistory(worker));
    takeBackLine();
}

TEST_F(SearchTest, HundredReversibleHalfMovesCountTheGameBeforeTheRoot) {
    ASSERT_TRUE(freshSearch(START_FEN));
    playGame({"e2e4"});
    worker.st.rootReversibleCount = 95;
    searchLine({"g8f6", "g1f3", "b8c6", "b1c3", "f6g4"});
    EXPECT_FALSE(drawnByHistory(worker));  // 95 + 5
    searchLine({"f3g5"});
    EXPECT_TRUE(drawnByHistory(worker));  // 95 + 6 > 100
    takeBackLine();
}

TEST_F(SearchTest, MateAndStalemateScoresByPly) {
    ASSERT_TRUE(freshSearch("k7/1Q6/1K6/8/8/8/8/8 b - -"));
    pretendPly(4);
    EXPECT_EQ(search(worker, 0, 1, 2, true, false), -999995);
    EXPECT_EQ(quiesce(worker, -INFINITY_SCORE, INFINITY_SCORE, true), -999995);
    ASSERT_TRUE(freshSearch("k7/8/1QK5/8/8/8/8/8 b - -"));
    pretendPly(4);
    EXPECT_EQ(search(worker, -10, -9, 2, false, false), 0);
    EXPECT_FALSE(probeTable());  // no store without a legal move
}

TEST_F(SearchTest, MateDistanceBoundReturnsBetaAfterCountingTheNode) {
    ASSERT_TRUE(freshSearch("k7/8/1QK5/8/8/8/8/8 b - -"));
    pretendPly(2);
    uint64_t before = worker.st.nodeCount;
    EXPECT_EQ(quiesce(worker, -INFINITY_SCORE, 2 - MATE_SCORE, false), 2 - MATE_SCORE);
    EXPECT_EQ(worker.st.nodeCount, before + 1);
    EXPECT_EQ(search(worker, -INFINITY_SCORE, 2 - MATE_SCORE, 3, false, false), 2 - MATE_SCORE);
    EXPECT_EQ(worker.st.nodeCount, before + 1);  // search returns before it counts
}

TEST_F(SearchTest, QuiesceStandsPatOnTheEvaluation) {
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/4P3/R3K3 w - -"));
    int e = evaluate(worker.pos, worker.eval, -INFINITY_SCORE, INFINITY_SCORE);
    uint64_t before = worker.st.nodeCount;
    // at or above beta: the evaluation itself, nothing generated
    int beta = e - 50, alpha = e - 100;
    int lazy = evaluate(worker.pos, worker.eval, alpha, beta);
    EXPECT_EQ(quiesce(worker, alpha, beta, false), lazy);
    EXPECT_EQ(worker.st.nodeCount, before + 1);
    // no captures: max(alpha, evaluation)
    EXPECT_EQ(quiesce(worker, e + 10, e + 20, false), e + 10);
    EXPECT_EQ(quiesce(worker, e - 200, e + 200, false), evaluate(worker.pos, worker.eval, e - 200, e + 200));
}

TEST_F(SearchTest, QuiesceSkipsLosingCapturesOutOfCheck) {
    // Qxd6 loses the queen to c7xd6; it is the only capture
    ASSERT_TRUE(freshSearch("4k3/2p5/3p4/8/8/8/3Q4/4K3 w - -"));
    uint64_t before = worker.st.nodeCount;
    quiesce(worker, -INFINITY_SCORE, INFINITY_SCORE, false);
    EXPECT_EQ(worker.st.nodeCount, before + 1);
    // an undefended pawn is taken
    ASSERT_TRUE(freshSearch("4k3/8/3p4/8/8/8/3Q4/4K3 w - -"));
    before = worker.st.nodeCount;
    quiesce(worker, -INFINITY_SCORE, INFINITY_SCORE, false);
    EXPECT_GT(worker.st.nodeCount, before + 1);
    // in check every evasion is searched, the losing capture too
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/2p5/3p4/3QK3 w - -"));
    ASSERT_TRUE(inCheck(worker.pos));
    Move losing = findMove("d1", "d2");
    scoreMoves(worker, 0, 0, 0, 0, 0, worker.moves.start[0], worker.moves.start[1] - 1);
    ASSERT_LT(worker.st.moveScores[slotOf(losing)], ORDER_BASE);
    generateLegalMoves(worker.pos, worker.moves);
    int evasions = worker.moves.start[1] - worker.moves.start[0];
    before = worker.st.nodeCount;
    quiesce(worker, -INFINITY_SCORE, INFINITY_SCORE, true);
    EXPECT_GE(worker.st.nodeCount, before + 1 + uint64_t(evasions));
}

TEST_F(SearchTest, QuiesceScoresAnEnPriseKingAsWon) {
    // Black's king stands in check with White to move (set-up refuses the
    // position: a null move hands White the move)
    ASSERT_TRUE(freshSearch("R3k3/8/8/8/8/8/8/4K3 b - -"));
    makeMove(worker.pos, 0);
    pretendPly(5);
    EXPECT_EQ(quiesce(worker, -INFINITY_SCORE, INFINITY_SCORE, false), 999995);
    // when the stand-pat already reaches beta, the king capture is not looked for
    int e = evaluate(worker.pos, worker.eval, -1000, -999);
    ASSERT_GE(e, -999);
    EXPECT_EQ(quiesce(worker, -1000, -999, false), e);
}

TEST_F(SearchTest, BeyondTheLastPlyTheEvaluationAnswersEvenInCheck) {
    ASSERT_TRUE(freshSearch("k7/1Q6/1K6/8/8/8/8/8 b - -"));
    pretendPly(MAX_PLY + 1);
    int e = evaluate(worker.pos, worker.eval, -1000, 1000);
    EXPECT_EQ(quiesce(worker, -1000, 1000, true), e);
    EXPECT_EQ(search(worker, -1000, -999, 3, true, false), evaluate(worker.pos, worker.eval, -1000, -999));
}

// The depth each child is searched at, read back from its table entry.
TEST_F(SearchTest, ExtensionsAndReductionsSetTheChildDepth) {
    // White to move at ply 1: checks (Re2+, Qe3+), a pawn to the seventh
    // (b7), a losing capture (Qxd6), quiet queen, rook and king moves
    const char* fen = "r3kq2/8/1P1p4/2p5/8/8/3Q2R1/4K3 w - -";
    ASSERT_TRUE(freshSearch(fen));
    pretendPly(1);
    generateMoves(worker.pos, worker.moves);
    const int first = worker.moves.start[1], end = worker.moves.start[2];
    scoreMoves(worker, 0, 0, 0, 0, 0, first, end - 1);
    struct Child { Move m; int score; };
    Child order[MAX_POSITION_MOVES];
    int n = 0;
    for (int i = first; i < end; i++) {
        pickNextMove(worker, i, end);
        order[n++] = {worker.moves.moves[i], worker.st.moveScores[i]};
    }
    // every move fails low, so every child is searched once and stores its depth
    const int depth = 4;
    EXPECT_EQ(search(worker, 20000, 20001, depth, false, false), 20000);
    int legal = 0, checked = 0, reduced = 0, seventh = 0;
    for (int k = 0; k < n; k++) {
        Move m = order[k].m;
        makeMove(worker.pos, m);
        bool illegal = isAttacked(worker.pos, worker.pos.kingSquare[worker.pos.otherSide], worker.pos.sideToMove);
        bool check = inCheck(worker.pos);
        std::optional<TransEntry> e = probeTable();
        unmakeMove(worker.pos, m);
        if (illegal) continue;
        legal++;
        bool toSeventh = movePiece(m) == PAWN && squareRow(moveTo(m)) == 1;
        bool extended = check || toSeventh;
        bool reduce = legal > 3 && !extended && order[k].score < ORDER_BASE;
        int expected = depth - 1 + (extended ? 1 : 0) - (reduce ? 1 : 0);
        char text[8];
        ASSERT_TRUE(e) << moveToText(m, text);
        EXPECT_EQ(e->depth, expected) << moveToText(m, text);
        checked += check;
        seventh += toSeventh;
        reduced += reduce;
    }
    // the position offers each kind
    EXPECT_GT(checked, 0);
    EXPECT_GT(seventh, 0);
    EXPECT_GT(reduced, 0);
}

TEST_F(SearchTest, LoneReplyToCheckIsSearchedOnePlyDeeper) {
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/r7/K1r5 w - -"));
    pretendPly(1);
    EXPECT_EQ(search(worker, 20000, 20001, 3, true, false), 20000);
    Move m = findMove("a1", "a2");
    makeMove(worker.pos, m);
    std::optional<TransEntry> e = probeTable();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->depth, 3);
    unmakeMove(worker.pos, m);
}

struct NullCase {
    int plyAt;
    bool reduced;
    bool enabled;
    bool insideNull;
    bool noNull;
    bool check;
    bool cutsAtOnce;
};

// depth 2, evaluation far above beta: the node answers beta at once only
// when a null move may be tried outside a null-move search
const NullCase NullCases[] = {
    {3, true, true, false, false, false, true},   {2, true, true, false, false, false, false},
    {3, false, true, false, false, false, false}, {3, true, false, false, false, false, false},
    {3, true, true, true, false, false, false},   {3, true, true, false, true, false, false},
};

TEST_F(SearchTest, ShallowReducedNodeReturnsBetaWhenPassingHolds) {
    for (const NullCase& c : NullCases) {
        ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/8/QQ2K3 w - -"));
        pretendPly(c.plyAt);
        worker.st.reducedNode = c.reduced;
        worker.st.nullMoveEnabled = c.enabled;
        worker.st.inNullMove = c.insideNull;
        uint64_t before = worker.st.nodeCount;
        int v = search(worker, -100, -99, 2, c.check, c.noNull);
        bool atOnce = v == -99 && worker.st.nodeCount == before + 1;
        EXPECT_EQ(atOnce, c.cutsAtOnce) << "worker.pos.ply " << c.plyAt << " reduced " << c.reduced << " enabled "
                                        << c.enabled << " inside " << c.insideNull << " noNull " << c.noNull;
        worker.st.reducedNode = worker.st.inNullMove = worker.st.nullMoveEnabled = false;
    }
}

TEST_F(SearchTest, NullMoveCutsADeepReducedNode) {
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/8/QQ2K3 w - -"));
    pretendPly(3);
    worker.st.reducedNode = true;
    worker.st.nullMoveEnabled = true;
    int v = search(worker, -100, -99, 5, false, false);
    EXPECT_EQ(v, -99);
    EXPECT_FALSE(worker.st.inNullMove);
    EXPECT_TRUE(worker.st.reducedNode);
    // the search below the null move never stored the position itself
    EXPECT_FALSE(probeTable());
}

TEST_F(SearchTest, RewardRaisesHistoryAndShiftsKillers) {
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/8/R3K3 w - -"));
    Move a5 = findMove("a1", "a5"), a6 = findMove("a1", "a6");
    int& h = worker.st.historyTable[worker.pos.listIndex[moveFrom(a5)]][moveTo(a5)];
    rewardMove(worker, a5, 50);
    EXPECT_EQ(h, 1);
    rewardMove(worker, a5, 999990);
    EXPECT_EQ(h, 6);
    h = 9998;
    rewardMove(worker, a5, 999990);
    EXPECT_EQ(h, 10000);
    EXPECT_EQ(worker.st.killer1[0], a5);
    EXPECT_EQ(worker.st.killer2[0], 0u);  // the same move twice does not shift
    rewardMove(worker, a6, 10);
    EXPECT_EQ(worker.st.killer1[0], a6);
    EXPECT_EQ(worker.st.killer2[0], a5);
    h = 0;
    worker.st.historyTable[worker.pos.listIndex[moveFrom(a6)]][moveTo(a6)] = 0;
    worker.st.killer1[0] = worker.st.killer2[0] = 0;
    // a move to the square the last move went to is no killer
    ASSERT_TRUE(freshSearch("k7/8/8/8/8/8/1r6/R3K3 b - -"));
    playGame({"b2a2"});
    Move recapture = findMove("a1", "a2"), other = findMove("a1", "b1");
    rewardMove(worker, recapture, 10);
    EXPECT_EQ(worker.st.killer1[0], 0u);
    rewardMove(worker, other, 10);
    EXPECT_EQ(worker.st.killer1[0], other);
    std::memset(worker.st.historyTable, 0, sizeof worker.st.historyTable);
    worker.st.killer1[0] = 0;
}

}  // namespace

// The pins the legal-move step trusts: on ranks, files and both diagonals,
// none through two pieces, none by a slider that cannot move along the line.
struct PinCase {
    const char* fen;
    std::vector<const char*> pinned;
};

const PinCase PinCases[] = {
    {"4k3/8/8/8/8/8/8/4K3 w - -", {}},
    {"4k3/4r3/8/8/8/8/4N3/4K3 w - -", {"e2"}},
    {"4k3/8/8/8/q7/8/2B5/3K4 w - -", {"c2"}},
    {"4k3/8/8/8/8/8/8/r1N1K2q w - -", {"c1"}},
    {"4k3/4r3/8/8/4P3/8/4N3/4K3 w - -", {}},
    {"4k3/8/8/8/b7/8/2R5/3K4 w - -", {"c2"}},
    {"4k3/8/8/8/r7/8/2R5/3K4 w - -", {}},
    {"7k/8/8/8/8/2q5/1P6/K3N2r w - -", {"b2", "e1"}},
};

TEST(Legality, PinsOnTheKing) {
    for (const PinCase& c : PinCases) {
        ASSERT_TRUE(setupFen(worker.pos, c.fen)) << c.fen;
        SquareSet want = 0;
        for (const char* sq : c.pinned) want |= squareBit(squareFromText(sq));
        EXPECT_EQ(pinsOnKing(worker.pos, WHITE, nullptr), want) << c.fen;
    }
    setStartPosition(worker.pos);
}

// Skipping the attack test for moves that cannot uncover the king must
// accept exactly the moves the full test accepts, along random games.
TEST(Legality, SkippedTestsAcceptTheSameMoves) {
    const char* const starts[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
    };
    randomSeed(777);
    int tried = 0;
    for (const char* fen : starts) {
        ASSERT_TRUE(freshSearch(fen)) << fen;
        std::vector<Move> line;
        for (int step = 0; step < 80; step++) {
            bool checked = inCheck(worker.pos);
            SquareSet exposers = kingExposers(worker.pos, checked);
            ASSERT_TRUE(generateMoves(worker.pos, worker.moves));
            std::vector<Move> moves(worker.moves.moves + worker.moves.start[worker.pos.ply], worker.moves.moves + worker.moves.start[worker.pos.ply + 1]), legal;
            for (Move m : moves) {
                bool full = !(m & (CASTLE_SHORT | CASTLE_LONG)) || castleIsLegal(worker.pos, m);
                if (full) {
                    makeMove(worker.pos, m);
                    full = !isAttacked(worker.pos, worker.pos.kingSquare[worker.pos.otherSide], worker.pos.sideToMove);
                    unmakeMove(worker.pos, m);
                }
                bool quick = makeLegalMove(worker.pos, m, exposers);
                if (quick) unmakeMove(worker.pos, m);
                ASSERT_EQ(quick, full) << fen << " after " << step;
                if (full) legal.push_back(m);
                tried++;
            }
            if (legal.empty()) break;
            Move m = legal[size_t(randomNext()) % legal.size()];
            makeMove(worker.pos, m);
            line.push_back(m);
        }
        for (size_t i = line.size(); i-- > 0;) unmakeMove(worker.pos, line[i]);
    }
    EXPECT_GT(tried, 3000);
    setStartPosition(worker.pos);
}
