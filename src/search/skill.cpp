// skill.cpp: the weakened levels. The root loop here replaces the
// principal-variation root of the full search: every root move is searched
// with the open window, so each has an exact score to be weighed. The
// depth comes from the node budget, so a level plays alike at any time
// control and on any machine; the clock still stops it as it stops the
// full search, so a level never thinks longer than full strength would.
#include "search/skill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/score.h"
#include "search/alphabeta.h"
#include "search/searchpv.h"
#include "search/state.h"
#include "search/timectl.h"

// constants

// The level behind each measured strength, from games against reference
// engines (README, "Levels of play"); between two rows the level is
// interpolated, so every UCI_Elo has one.
struct EloPoint {
    double skill;
    int elo;
};
static constexpr EloPoint ELO_TABLE[] = {
    {3.0, 920}, {5.0, 1050}, {9.0, 1390}, {13.0, 1620}, {17.0, 1870}, {FULL_SKILL, 2000},
};
const int MAX_PLAY_ELO = ELO_TABLE[std::size(ELO_TABLE) - 1].elo;

static constexpr double NODES_AT_ZERO = 300.0;   // level 0: the first iteration and little more
static constexpr double NODES_GROWTH = 1.7;      // each level searches this much more
static constexpr int MARGIN_AT_ZERO = 600;       // level 0 may give away a rook
static constexpr int MARGIN_AT_TOP = 25;
static constexpr int TEMPERATURE_AT_ZERO = 220;
static constexpr int TEMPERATURE_AT_TOP = 8;
static constexpr int CANDIDATES_AT_ZERO = 6;
static constexpr int MIN_CANDIDATES = 2;
static constexpr uint64_t NEXT_ITERATION_FACTOR = 3;   // nodes of an iteration against the one before

// variables

static std::mt19937_64 choiceRandom{std::random_device{}()};

// functions

static double between(double from, double to, double t) { return from + (to - from) * t; }

SkillParams skillParams(double skill) {
    double s = skill < 0 ? 0 : skill > FULL_SKILL ? FULL_SKILL : skill;
    SkillParams p;
    p.nodes = uint64_t(NODES_AT_ZERO * std::pow(NODES_GROWTH, s));
    // the margin narrows fast to the piece-safe width, then slowly
    if (s < MIDDLE_SKILL)
        p.margin = int(between(MARGIN_AT_ZERO, PIECE_SAFE_MARGIN, s / MIDDLE_SKILL));
    else
        p.margin = int(between(PIECE_SAFE_MARGIN, MARGIN_AT_TOP, (s - MIDDLE_SKILL) / (FULL_SKILL - MIDDLE_SKILL)));
    p.temperature = int(between(TEMPERATURE_AT_ZERO, TEMPERATURE_AT_TOP, s / FULL_SKILL));
    int c = int(std::lround(CANDIDATES_AT_ZERO - s / 4));
    p.candidates = c < MIN_CANDIDATES ? MIN_CANDIDATES : c;
    return p;
}

double skillForElo(int elo) {
    if (elo <= ELO_TABLE[0].elo) return ELO_TABLE[0].skill;
    for (size_t i = 1; i < std::size(ELO_TABLE); i++) {
        const EloPoint &a = ELO_TABLE[i - 1], &b = ELO_TABLE[i];
        if (elo <= b.elo) return between(a.skill, b.skill, double(elo - a.elo) / double(b.elo - a.elo));
    }
    return FULL_SKILL;
}

void seedSkillChoice(uint64_t seed) { choiceRandom.seed(seed); }

int chooseSkillMove(const int scores[], int n, const SkillParams& p) {
    if (n <= 1) return 0;
    // the candidates: the best few, best first
    std::vector<int> order;
    for (int i = 0; i < n; i++) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[a] > scores[b]; });
    const int best = scores[order[0]];
    std::vector<double> weights;
    for (int k = 0; k < n && k < p.candidates; k++) {
        int loss = best - scores[order[size_t(k)]];
        if (loss > p.margin) break;
        weights.push_back(std::exp(-double(loss) / double(p.temperature > 0 ? p.temperature : 1)));
    }
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    return order[size_t(pick(choiceRandom))];
}

// The score of the root move m searched depth plies deep, exact when above
// alpha (else a bound at most alpha), and its line into line[].
static int scoreRootMove(SearchWorker& w, Move m, int depth, int alpha, Move line[]) {
    Position& pos = w.pos;
    const int mover = pos.sideToMove;
    makeMove(pos, m);
    bool childInCheck = inCheck(pos);
    int newDepth = depth - 1 + ((childInCheck || pawnToSeventh(m, mover)) ? 1 : 0);
    Move childPv[PLY_ARRAY_SIZE];
    childPv[1] = 0;
    Move scratch = 0;  // the child's best move, not read
    int v = -searchPv(w, -INFINITY_SCORE, -alpha, newDepth, childInCheck, childPv, &scratch);
    unmakeMove(pos, m);
    updatePv(0, line, childPv, m);
    return v;
}

// One iteration over every root move, the best of the last one first; false
// when the clock or the node budget stopped it before the last move. Only
// the moves within the margin of the best need an exact score: the others
// are searched against that bound and fail low cheaply. The best line of
// the last iteration is followed again under its move.
static bool scoreIteration(SearchWorker& w, int first, const std::vector<int>& order, int depth, int margin,
                           const Move bestLine[], int scores[], std::vector<std::array<Move, PLY_ARRAY_SIZE>>& lines) {
    SearchState& st = w.st;
    int best = -INFINITY_SCORE;
    for (size_t k = 0; k < order.size(); k++) {
        const int i = order[k];
        Move m = w.moves.moves[first + i];
        st.rootMovesDone = int(k) + 1;
        st.currentRootMove = m;
        if (k == 0 && bestLine) std::memcpy(st.followPv, bestLine, sizeof st.followPv);
        else std::memset(st.followPv, 0, sizeof st.followPv);
        int alpha = best - margin - 1 < -INFINITY_SCORE ? -INFINITY_SCORE : best - margin - 1;
        int v = scoreRootMove(w, m, depth, alpha, lines[size_t(i)].data());
        if (st.searchStopped) return false;
        scores[i] = v;
        if (v > best) best = v;
    }
    return true;
}

// Root moves by the last scores, best first (list order among equals).
static std::vector<int> byScore(const std::vector<int>& scores) {
    std::vector<int> order(scores.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[size_t(a)] > scores[size_t(b)]; });
    return order;
}

static int bestOf(const int scores[], int n) {
    int b = 0;
    for (int i = 1; i < n; i++)
        if (scores[i] > scores[b]) b = i;
    return b;
}

// A finished iteration: the bookkeeping the time rules read, and its line.
static void recordIteration(SearchWorker& w, int depth, int score, const Move line[]) {
    SearchState& st = w.st;
    st.previousScore = st.latestScore;
    st.latestScore = st.rootBestScore = score;
    st.rootBestDepth = depth;
    std::memcpy(st.rootPv, line, sizeof st.rootPv);
    if (st.limits.post) reportThinking(w, depth, score, line, true);
}

void skillThink(SearchWorker& w, int first, int end, ThinkResult* result) {
    SearchState& st = w.st;
    const SkillParams p = skillParams(st.limits.skill);
    // A level's shallow lines never look settled to the time rules, which
    // would grant the one extension at every move: it gets none, so it
    // never thinks longer than the budget full strength stops at.
    st.extraTime = 0;
    const int n = end - first;
    const size_t count = static_cast<size_t>(n);
    // until an iteration is done, the static order stands for the scores
    std::vector<int> done(count), scores(count);
    for (int i = 0; i < n; i++) done[size_t(i)] = scores[size_t(i)] = st.moveScores[first + i];
    std::vector<std::array<Move, PLY_ARRAY_SIZE>> lines(count);
    for (int i = 0; i < n; i++) lines[size_t(i)] = {w.moves.moves[first + i], 0};
    std::vector<std::array<Move, PLY_ARRAY_SIZE>> doneLines = lines;
    int doneDepth = 0, bestIndex = -1;
    for (int depth = 1; depth <= st.limits.maxDepth && depth <= MAX_ITERATION_DEPTH; depth++) {
        st.iterationCount++;
        st.iterationDepth = depth;
        const uint64_t before = st.nodeCount;
        const Move* follow = bestIndex >= 0 ? doneLines[size_t(bestIndex)].data() : nullptr;
        bool whole = scoreIteration(w, first, byScore(done), depth, p.margin, follow, scores.data(), lines);
        if (!whole) {
            // a first iteration cut by the clock still beats the static order
            if (doneDepth == 0) done = scores;
            break;
        }
        done = scores;
        doneLines = lines;
        doneDepth = depth;
        int b = bestIndex = bestOf(done.data(), n);
        recordIteration(w, depth, done[size_t(b)], doneLines[size_t(b)].data());
        // The budget stops the search between iterations: the next one takes
        // about three times this one. It cuts an iteration only when far over.
        if (st.nodeCount + NEXT_ITERATION_FACTOR * (st.nodeCount - before) > p.nodes) break;
        if (!iterationMayContinue(w, done[size_t(b)], depth)) break;
        // half the budget gone: the next iteration would not end within it
        if (!st.limits.fixedTime && 2 * (st.lastClockTime - st.searchStartTime) > st.timeBudget) break;
        if (!st.limits.maxNodes || st.limits.maxNodes > 2 * p.nodes) st.limits.maxNodes = 2 * p.nodes;
        for (auto& row : st.historyTable)
            for (int& h : row) h /= 2;
    }
    int c = chooseSkillMove(done.data(), n, p);
    const Move* line = doneLines[size_t(c)].data();
    // the hint and the interface follow the move played, and what it expects of it
    std::memcpy(st.rootPv, line, sizeof st.rootPv);
    if (st.limits.post && doneDepth > 0 && c != bestOf(done.data(), n))
        reportThinking(w, doneDepth, done[size_t(c)], line, true);
    *result = {done[size_t(c)], doneDepth, w.moves.moves[first + c], false};
}
