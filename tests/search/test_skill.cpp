// The weakened levels: the choice among the root moves stays within its
// margin and its few best moves, the middle levels never give away a piece
// in one move, every level takes a mate in one, the lowest level varies its
// moves, a level keeps to its node budget and learns nothing, and the
// strength table runs from the weakest offered Elo to full strength.
#include <gtest/gtest.h>

#include <memory>

#include <set>
#include <string>
#include <vector>

#include "board/movetext.h"
#include "search/skill.h"
#include "searchtest.h"

namespace {

class SkillTest : public QuietThinkTest {
protected:
    SkillTest() : QuietThinkTest(MAX_ITERATION_DEPTH) {}
    // The move the level plays in fen, with the choice seeded.
    ThinkResult play(const char* fen, double skill, uint64_t seed) {
        EXPECT_TRUE(freshSearch(fen)) << fen;
        limits.skill = skill;
        seedSkillChoice(seed);
        ThinkResult r = {-1, -1, 0, false};
        EXPECT_EQ(think(worker.pos, limits, &r), 1) << fen;
        return r;
    }
};

// Material the opponent wins at once after m, by the best static exchange
// of its captures (the quiet fixtures hold no deeper tactics).
int materialLostBy(Position& pos, Move m) {
    makeMove(pos, m);
    auto replies = std::make_unique<MoveStack>();
    const int ply = pos.ply;   // the replies' list goes where the move's ply puts it
    replies->start[ply] = 0;
    generateLegalMoves(pos, *replies);
    int worst = 0;
    for (int i = replies->start[ply]; i < replies->start[ply + 1]; i++) {
        Move c = replies->moves[i];
        if ((c & CAPTURE) && !(c & EN_PASSANT)) worst = std::max(worst, captureExchange(pos, c));
    }
    unmakeMove(pos, m);
    return worst;
}

struct ChoiceCase {
    std::vector<int> scores;
    int margin, candidates;
    std::set<int> allowed;   // the indices the choice may return
};

TEST(SkillChoice, StaysWithinTheMarginAndTheBestFew) {
    const ChoiceCase cases[] = {
        {{100, 90, -300, 95}, 50, 2, {0, 3}},
        {{100, 90, -300, 95}, 50, 3, {0, 1, 3}},
        {{100, 90, -300, 95}, 0, 6, {0}},
        {{200, 400, 399, 150}, 600, 6, {0, 1, 2, 3}},
        {{7}, 100, 3, {0}},
    };
    for (const ChoiceCase& c : cases) {
        SkillParams p{1000, c.margin, 100, c.candidates};
        std::set<int> seen;
        for (uint64_t seed = 0; seed < 200; seed++) {
            seedSkillChoice(seed);
            seen.insert(chooseSkillMove(c.scores.data(), int(c.scores.size()), p));
        }
        EXPECT_EQ(seen, c.allowed) << "margin " << c.margin << " candidates " << c.candidates;
    }
}

TEST(SkillChoice, TheBestMoveIsTheLikeliest) {
    const int scores[] = {0, 60, 30};
    SkillParams p{1000, 100, 40, 3};
    int count[3] = {};
    for (uint64_t seed = 0; seed < 600; seed++) {
        seedSkillChoice(seed);
        count[chooseSkillMove(scores, 3, p)]++;
    }
    EXPECT_GT(count[1], count[2]);
    EXPECT_GT(count[2], count[0]);
    EXPECT_GT(count[0], 0);
}

TEST(SkillTable, RunsFromTheWeakestEloToFullStrength) {
    EXPECT_DOUBLE_EQ(skillForElo(MAX_PLAY_ELO), FULL_SKILL);
    EXPECT_LT(skillForElo(MIN_PLAY_ELO), MIDDLE_SKILL);
    double last = -1;
    SkillParams before = skillParams(0);
    for (int elo = MIN_PLAY_ELO; elo <= MAX_PLAY_ELO; elo += 25) {
        double s = skillForElo(elo);
        EXPECT_GE(s, last) << elo;
        last = s;
    }
    for (double s = 0.5; s <= FULL_SKILL; s += 0.5) {
        SkillParams p = skillParams(s);
        EXPECT_GE(p.nodes, before.nodes) << s;
        EXPECT_LE(p.margin, before.margin) << s;
        // the middle levels' guarantee: a piece lost is beyond every margin
        if (s >= MIDDLE_SKILL) {
            EXPECT_LT(p.margin, PieceValue[KNIGHT] - 100) << s;
        }
        before = p;
    }
}

// Quiet positions in which some moves leave a piece to be taken (the test
// checks that they do).
const char* const QuietFens[] = {
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQkq - 4 4",   // Ba6, Nxe5
    // the knight is attacked: all but four of the fifteen moves lose it
    "6k1/2p3p1/1p5p/3p4/4N3/8/6PP/6K1 w - -",
    "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 w - -",    // Bxf7+
};

// The fixture is worth its name: some legal move gives a piece away.
bool someMoveGivesAPieceAway(const char* fen) {
    if (!freshSearch(fen)) return false;
    Position& pos = worker.pos;
    generateLegalMoves(pos, worker.moves);
    std::vector<Move> moves(worker.moves.moves + worker.moves.start[0], worker.moves.moves + worker.moves.start[1]);
    for (Move m : moves)
        if (materialLostBy(pos, m) >= PieceValue[KNIGHT] - 100) return true;
    return false;
}

TEST_F(SkillTest, MiddleLevelsNeverGiveAwayAPieceInOneMove) {
    for (const char* fen : QuietFens) {
        ASSERT_TRUE(someMoveGivesAPieceAway(fen)) << fen;
        for (double skill : {double(MIDDLE_SKILL), 9.0, 12.0}) {
            for (uint64_t seed = 0; seed < 8; seed++) {
                ThinkResult r = play(fen, skill, seed);
                char text[8];
                EXPECT_LT(materialLostBy(worker.pos, r.bestMove), PieceValue[KNIGHT] - 100)
                    << fen << " level " << skill << " played " << moveToText(r.bestMove, text);
            }
        }
    }
}

TEST_F(SkillTest, EveryLevelTakesAMateInOne) {
    for (double skill : {0.0, 5.0, 10.0, 19.0}) {
        for (uint64_t seed = 0; seed < 5; seed++) {
            ThinkResult r = play("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -", skill, seed);
            char text[8];
            EXPECT_STREQ(moveToText(r.bestMove, text), "h5f7") << "level " << skill;
            EXPECT_EQ(r.score, MATE_AT_ONCE);
        }
    }
}

TEST_F(SkillTest, TheLowestLevelVariesItsMovesAndSometimesPlaysWorse) {
    std::set<Move> moves;
    int worse = 0;
    for (uint64_t seed = 0; seed < 30; seed++) {
        ThinkResult r = play(QuietFens[0], 0, seed);
        moves.insert(r.bestMove);
        // the search's best score against the score of the move played
        if (r.score < lastSearch().rootBestScore) worse++;
    }
    EXPECT_GE(moves.size(), 4u);
    EXPECT_GT(worse, 0);
}

TEST_F(SkillTest, ALevelKeepsToItsNodeBudgetAndLearnsNothing) {
    limits.learn = true;
    for (double skill : {0.0, 8.0, 12.0}) {
        ThinkResult r = play(QuietFens[1], skill, 1);
        EXPECT_NE(r.bestMove, 0u);
        EXPECT_GT(r.depth, 0);
        // an iteration is cut at twice the budget, at the next clock poll
        EXPECT_LE(lastSearch().nodeCount, 2 * skillParams(skill).nodes + TIME_POLL_INTERVAL) << skill;
        EXPECT_EQ(findPosition(worker.pos), nullptr) << "level " << skill << " learned its root";
    }
    // at full strength the same limits learn the root
    limits.maxDepth = 4;
    play(QuietFens[1], FULL_SKILL, 1);
    EXPECT_NE(findPosition(worker.pos), nullptr);
}

TEST_F(SkillTest, ATopLevelTakesNoTimeExtension) {
    // the clock counted in nodes: a budget of 20000 nodes, an extension of a million
    limits.budget = 20;
    limits.extra = 1000;
    limits.nodeRate = 1000000;
    play(QuietFens[1], 19, 1);
    EXPECT_LT(lastSearch().nodeCount, 30000u);
}

TEST_F(SkillTest, HigherLevelsSearchDeeper) {
    int last = 0;
    for (double skill : {0.0, 6.0, 12.0}) {
        ThinkResult r = play(QuietFens[2], skill, 3);
        EXPECT_GT(r.depth, last) << "level " << skill;
        last = r.depth;
    }
}

}  // namespace
