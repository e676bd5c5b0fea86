// The transposition tables (the clear by age and its sweep) and the probe of
// book and learned positions.
#include <gtest/gtest.h>

#include "searchtest.h"

namespace {

// White has f1 empty here, so the king step e1f1 that two of the tests play to get below the root
// is legal.
const char* const MIDDLEGAME = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -";

// The slot is fought over by two keys. An entry gives way only to a store of at least its own
// depth, whichever position that store belongs to: depth 3 bounces off depth 5, a second depth 5
// gets in.
TEST(TranspositionTable, DeeperEntriesBlockShallowerStores) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    const HashKey key = worker.pos.hashKey;
    const HashKey sameSlot = key ^ (HashKey(1) << 40);  // other key, same slot
    hashStore(worker.pos, 5, 42, BOUND_EXACT, 0x1234);
    worker.pos.hashKey = sameSlot;
    // Depth 3 is less than the 5 in the slot, so this store is dropped. The probe under the same
    // key then misses, because the slot still carries the first key.
    hashStore(worker.pos, 3, 7, BOUND_LOWER, 0x99);
    EXPECT_FALSE(probeTable());
    worker.pos.hashKey = key;
    ASSERT_TRUE(probeTable());
    EXPECT_EQ(probeTable()->score, 42);
    EXPECT_EQ(probeTable()->depth, 5);
    // equal depth replaces, even for another position
    worker.pos.hashKey = sameSlot;
    hashStore(worker.pos, 5, 7, BOUND_LOWER, 0x99);
    std::optional<TransEntry> e = probeTable();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->score, 7);
    EXPECT_EQ(e->bound, BOUND_LOWER);
    EXPECT_EQ(e->move, Move(0x99));
    worker.pos.hashKey = key;
    // The first position lost its entry to the equal-depth store, and the key comparison keeps it
    // from reading the other position's data.
    EXPECT_FALSE(probeTable());
    setStartPosition(worker.pos);
}

// Flipping the side by hand leaves hashKey as it was, so the miss that follows can only come from
// choosing another table, not from a different key.
TEST(TranspositionTable, OneTablePerSideAndClearEmptiesBoth) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    hashStore(worker.pos, 4, 10, BOUND_UPPER, 0);
    ASSERT_TRUE(probeTable());
    worker.pos.sideToMove ^= 1;
    worker.pos.otherSide ^= 1;
    EXPECT_FALSE(probeTable());
    // In a shared table this depth-2 store would be refused by the depth-4 entry. It is accepted
    // here, and the first side still reads its own score 10 afterwards.
    hashStore(worker.pos, 2, 20, BOUND_EXACT, 0);
    ASSERT_TRUE(probeTable());
    EXPECT_EQ(probeTable()->score, 20);
    worker.pos.sideToMove ^= 1;
    worker.pos.otherSide ^= 1;
    EXPECT_EQ(probeTable()->score, 10);
    hashClear();
    EXPECT_FALSE(probeTable());
    worker.pos.sideToMove ^= 1;
    worker.pos.otherSide ^= 1;
    EXPECT_FALSE(probeTable());
    worker.pos.sideToMove ^= 1;
    worker.pos.otherSide ^= 1;
    setStartPosition(worker.pos);
}

// A clear must hide every slot written before it, through every age the
// slots can carry and past the point where the ages start again.
TEST(TranspositionTable, ClearHidesEarlierEntriesThroughEveryAge) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    for (int round = 0; round < 2100; round++) {
        // Depth 9 replaces the depth-1 entry left by the previous round, so each round starts from
        // a deep entry that the clear has to hide.
        hashStore(worker.pos, 9, round, BOUND_EXACT, 0x1234);
        ASSERT_TRUE(probeTable());
        hashClear();
        ASSERT_FALSE(probeTable()) << round;
        // the cleared slot holds depth 0 again: a shallow store takes it
        hashStore(worker.pos, 1, -round, BOUND_LOWER, 0x99);
        // Had the clear hidden the depth-9 entry from probes only, the depth rule would refuse
        // this depth-1 store. The negated score tells the new entry from the hidden one in every
        // round but 0, where the depth does.
        ASSERT_TRUE(probeTable());
        ASSERT_EQ(probeTable()->depth, 1);
        ASSERT_EQ(probeTable()->score, -round);
    }
    setStartPosition(worker.pos);
}

// A slot nothing writes again stays hidden when its age comes round: the
// clears zero the tables part by part long before.
TEST(TranspositionTable, ASlotLeftAloneStaysHiddenWhenItsAgeComesRound) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    hashStore(worker.pos, 9, 77, BOUND_EXACT, 0x1234);
    // Nothing is stored inside the loop, so an old entry that came back to life could not be
    // masked by a newer one.
    for (int clears = 1; clears <= 2100; clears++) {
        hashClear();
        ASSERT_FALSE(probeTable()) << clears;
    }
    setStartPosition(worker.pos);
}

// A wiped slot is all zero, so the position with key 0 finds it: nothing
// stored (bound 0, depth 0). A cleared table must answer the same.
TEST(TranspositionTable, ClearedSlotAnswersKeyZeroAsAWipedOne) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    const HashKey key = worker.pos.hashKey;
    worker.pos.hashKey = 0;
    // The stored fields are all non-zero, so anything that survives the clear shows up in the zero
    // checks below.
    hashStore(worker.pos, 6, 55, BOUND_EXACT, 0x1234);
    hashClear();
    std::optional<TransEntry> e = probeTable();
    // A hit is expected although nothing is stored: key 0 equals the key of an empty slot. Callers
    // must read bound and depth, not take a hit alone as a stored result.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->score, 0);
    EXPECT_EQ(e->bound, 0);
    EXPECT_EQ(e->depth, 0);
    EXPECT_EQ(e->move, 0u);
    worker.pos.hashKey = key;
    EXPECT_FALSE(probeTable());
    setStartPosition(worker.pos);
}

// Every field comes back as stored, at the ends of its range.
TEST(TranspositionTable, SlotKeepsEveryFieldWhole) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    // The last word combines flags that no legal move has together. It is there to fill the bits
    // of the move field, not to be played.
    const Move moves[] = {0, makeMoveWord(QUEEN, 63, 0) | PROMOTION | CAPTURE, makeMoveWord(KING, 60, 62) | CASTLE_SHORT,
                          makeMoveWord(PAWN, 28, 19) | CAPTURE | EN_PASSANT | CASTLE_LONG};
    const int scores[] = {-INFINITY_SCORE, -MATE_SCORE + 3, -1, 0, 1, MATE_SCORE - 7, INFINITY_SCORE};
    int depth = 1;
    for (Move m : moves) {
        for (int score : scores) {
            for (int bound : {BOUND_UPPER, BOUND_LOWER, BOUND_EXACT}) {
                hashClear();
                // The 4 * 7 * 3 = 84 stores get the depths 2 to 85, each a different one, so an
                // entry left over from an earlier round would fail the depth check.
                depth = depth % 100 + 1;
                hashStore(worker.pos, depth, score, bound, m);
                std::optional<TransEntry> e = probeTable();
                ASSERT_TRUE(e);
                EXPECT_EQ(e->score, score);
                EXPECT_EQ(e->bound, bound);
                EXPECT_EQ(e->depth, depth);
                EXPECT_EQ(e->move, m);
            }
        }
    }
    setStartPosition(worker.pos);
}

// A mate stored at one ply reads, at another, the distance it has from the
// position itself; other scores read as stored.
TEST(TranspositionTable, MatesCountFromThePositionWhereverItIsMet) {
    struct Case { int stored, storedAt, probedAt, expected; };
    const Case cases[] = {
        {MATE_SCORE - 7, 3, 1, MATE_SCORE - 5},     // mating at ply 7, 4 plies below the node
        {7 - MATE_SCORE, 3, 5, 9 - MATE_SCORE},     // mated at ply 7, met again at ply 5
        {INFINITY_SCORE - 6, 4, 2, INFINITY_SCORE - 4},  // a king capture the same
        {MATE_THRESHOLD, 3, 9, MATE_THRESHOLD},    // no mate
        {-31337, 3, 9, -31337},
        {INFINITY_SCORE, 3, 1, INFINITY_SCORE},     // the window's bounds stay bounds
        {-INFINITY_SCORE, 3, 1, -INFINITY_SCORE},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(freshSearch(MIDDLEGAME));
        worker.pos.ply = c.storedAt;
        hashStore(worker.pos, 4, c.stored, BOUND_EXACT, 0);
        worker.pos.ply = c.probedAt;
        std::optional<TransEntry> e = probeTable();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->score, c.expected) << c.stored << " stored at ply " << c.storedAt;
    }
    worker.pos.ply = 0;
    setStartPosition(worker.pos);
}

// One stored entry and whether it may end the search. The score is an outlandish marker, so its
// return shows that the entry answered.
struct CutCase {
    int bound;
    int score;
    int entryDepth;
    bool cuts;
};

// search at ply 1 with the window (0, 1) and depth 2
const CutCase CutCases[] = {
    {BOUND_EXACT, 31337, 2, true},  {BOUND_EXACT, -31337, 5, true}, {BOUND_EXACT, 31337, 1, false},
    {BOUND_LOWER, 31337, 2, true},  {BOUND_LOWER, -31337, 2, false},
    {BOUND_UPPER, -31337, 3, true}, {BOUND_UPPER, 31337, 3, false},
};

// An entry must be at least as deep as the search, and its bound must settle the window. With (0,
// 1), a lower bound of 31337 reaches beta and an upper bound of -31337 stays under alpha, so both
// cut. With the signs swapped they prove nothing, and an exact score from depth 1 is too shallow
// for depth 2.
TEST(TranspositionTable, SearchCutsOnlyByTheBoundRules) {
    for (const CutCase& c : CutCases) {
        ASSERT_TRUE(freshSearch(MIDDLEGAME));
        Move m = findMove("e1", "f1");
        makeMove(worker.pos, m);
        // Stored after the move is made, since the search looks up the position it is called on.
        hashStore(worker.pos, c.entryDepth, c.score, c.bound, 0);
        int v = search(worker, 0, 1, 2, false, false);
        if (c.cuts) {
            EXPECT_EQ(v, c.score) << c.bound << " " << c.score;
        } else {
            EXPECT_TRUE(v != 31337 && v != -31337) << c.bound << " " << c.score;
        }
        unmakeMove(worker.pos, m);
    }
    setStartPosition(worker.pos);
}

TEST(SearchStore, FailLowStoresUpperBoundAndCutStoresLowerBound) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    Move m = findMove("e1", "f1");
    makeMove(worker.pos, m);
    // No move gets near 5000, so the search returns alpha, stores it as an upper bound and has no
    // best move to keep.
    int v = search(worker, 5000, 5001, 2, false, false);
    EXPECT_EQ(v, 5000);
    std::optional<TransEntry> e = probeTable();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->bound, BOUND_UPPER);
    EXPECT_EQ(e->score, 5000);
    EXPECT_EQ(e->move, 0u);
    EXPECT_EQ(e->depth, 2);
    // The entry just stored does not cut this window: an upper bound of 5000 is far above alpha
    // -5000. The search therefore runs, fails high, and its depth-2 result replaces the
    // equal-depth entry.
    v = search(worker, -5000, -4999, 2, false, false);
    e = probeTable();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->bound, BOUND_LOWER);
    EXPECT_EQ(e->score, v);
    EXPECT_GE(v, -4999);
    EXPECT_NE(e->move, 0u);
    unmakeMove(worker.pos, m);
    setStartPosition(worker.pos);
}

// A mate learned at some root is as many plies further away when the same
// position is met deeper in a search; other scores stand as learned.
TEST(LearnedProbe, LearnedMatesCountFromThePositionTheyWereLearnedIn) {
    // The distance to mate is part of the score, so the probe moves it towards zero by the ply: a
    // win learned as MATE_SCORE - 1 reads MATE_SCORE - 7 at ply 6, and a loss rises by 5 at ply 5.
    const int mates = MATE_SCORE - 1, mated = 2 - MATE_SCORE;
    struct Case { int learned, ply, expected; };
    const Case cases[] = {{mates, 0, mates}, {mates, 6, mates - 6}, {mated, 5, mated + 5}, {-40, 7, -40}};
    for (const Case& c : cases) {
        ASSERT_TRUE(freshSearch(MIDDLEGAME));
        clearPositionTable();
        learnPosition(worker.pos, c.learned, 8);
        // Only the ply changes, not the board, so the probe still finds the position learned
        // above.
        worker.pos.ply = c.ply;
        int score = 0;
        EXPECT_TRUE(learnedProbe(worker.pos, 3, -100, 100, &score));
        EXPECT_EQ(score, c.expected) << c.learned << " at ply " << c.ply;
        worker.pos.ply = 0;
    }
    clearPositionTable();
    setStartPosition(worker.pos);
}

// A result learned at depth 8 serves depths 1 to 8 and not 9. Its score 123 comes back unclipped
// although it lies outside the window (-100, 100).
TEST(LearnedProbe, SearchResultAnswersProbesUpToItsDepth) {
    ASSERT_TRUE(freshSearch(MIDDLEGAME));
    clearPositionTable();
    int score = 0;
    EXPECT_FALSE(learnedProbe(worker.pos, 1, -100, 100, &score));
    learnPosition(worker.pos, 123, 8);
    for (int depth = 1; depth <= 8; depth++) {
        score = 0;
        EXPECT_TRUE(learnedProbe(worker.pos, depth, -100, 100, &score)) << depth;
        EXPECT_EQ(score, 123);
    }
    EXPECT_FALSE(learnedProbe(worker.pos, 9, -100, 100, &score));
    EXPECT_FALSE(learnedProbe(worker.pos, 9, 1000, 1001, &score));
    clearPositionTable();
    setStartPosition(worker.pos);
}

// The score is compared only when found is true.
struct BookCase {
    int learnCount;
    int alpha;
    int beta;
    bool found;
    int score;
};

// Without learning, the entry answers from alpha 16 up or beta -16 down, and stays silent for (-5,
// 5). Learning shifts these edges: at 400 the upper one is 48, so alpha 47 gets no answer; at -400
// it is -16; at -19 it is 15.
const BookCase BookCases[] = {
    {0, 16, 17, true, 16},       {0, -17, -16, true, -16},  {0, -5, 5, false, 0},
    {0, 15, 16, false, 0},       {0, -16, -15, false, 0},   {-400, -16, -15, true, -16},
    {-400, -17, -16, false, 0},  {400, 47, 49, false, 0},   {400, 48, 49, true, 48},
    {-15, -1, 0, false, 0},      {-19, 15, 16, true, 15},   {-19, 14, 15, false, 0},
    {15, 16, 17, false, 0},
};

TEST(LearnedProbe, BookEntryIsANarrowWindowShiftedByLearning) {
    for (const BookCase& c : BookCases) {
        ASSERT_TRUE(freshSearch(MIDDLEGAME));
        clearPositionTable();
        addPosition(worker.pos);
        PositionEntry* e = findPosition(worker.pos);
        ASSERT_TRUE(e);
        ASSERT_EQ(e->isBook, 1);
        // Written straight into the table through the returned pointer, so the probe below sees
        // it.
        e->learnCount = c.learnCount;
        int score = 12345;
        EXPECT_EQ(learnedProbe(worker.pos, 3, c.alpha, c.beta, &score) != 0, c.found)
            << c.learnCount << " " << c.alpha << " " << c.beta;
        if (c.found) {
            EXPECT_EQ(score, c.score);
        }
    }
    clearPositionTable();
    setStartPosition(worker.pos);
}

// The marker 77777 comes back at ply 5, but not inside a null move and not at ply 4.
TEST(LearnedProbe, SearchUsesItBelowPlyFourOutsideNullMoves) {
    ASSERT_TRUE(freshSearch("4k3/8/8/8/8/8/8/R3K3 w - -"));
    clearPositionTable();
    learnPosition(worker.pos, 77777, 8);
    pretendPly(5);
    EXPECT_EQ(search(worker, 0, 1, 3, false, false), 77777);
    worker.st.inNullMove = true;
    EXPECT_NE(search(worker, 0, 1, 1, false, false), 77777);
    // Reset before the next search, so that the ply alone accounts for its result.
    worker.st.inNullMove = false;
    pretendPly(4);
    EXPECT_NE(search(worker, 0, 1, 1, false, false), 77777);
    worker.pos.ply = 0;
    clearPositionTable();
    setStartPosition(worker.pos);
}

}  // namespace
