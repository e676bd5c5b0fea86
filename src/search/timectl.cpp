// timectl.cpp: the time control of one move, in milliseconds. The clock is
// read only at polls, which come more often when the budget is small (at
// this engine's speed 4096 nodes take a few ms). The budget lets the first
// iteration finish and may grow once per move, when the search is young or
// its score has just fallen; the hard limit stops the move whatever they
// say. The grown budget lives in the search state, so it ends with the move.
#include "search/timectl.h"

#include <bit>
#include <chrono>
#include <thread>

#include "board/platform.h"
#include "board/score.h"
#include "search/threads.h"

// variables

std::atomic<int> searchInterrupt{INTERRUPT_NONE};
std::atomic<bool> statusRequested{false};
std::atomic<bool> searchPaused{false};

// The hit of the ponder search: written by the thread that saw the move
// (the clock values first, the time last), read by the main searcher's poll.
static std::atomic<int64_t> ponderHitTime{-1};     // -1: no hit yet
static std::atomic<bool>    ponderClockGiven{false};
static std::atomic<int64_t> ponderBudget{0}, ponderExtra{0}, ponderHardLimit{0};

// constants

static constexpr int PAUSE_POLL_MS = 5;   // how often a paused engine looks for "resume"

// functions

// The interval only decides when the clock is read, never what the search
// does between two readings.
uint64_t pollIntervalFor(int64_t ms) {
    if (ms <= 0) return MIN_POLL_INTERVAL;
    if (ms >= int64_t(TIME_POLL_INTERVAL / POLL_NODES_PER_MS)) return TIME_POLL_INTERVAL;
    return std::bit_floor(uint64_t(ms) * POLL_NODES_PER_MS);
}

// Under "nps" the poll comes about eight times within the first limit, in
// nodes, so the node budget is kept to an eighth.
static uint64_t nodePollIntervalFor(int64_t ms, uint64_t rate) {
    double nodes = ms <= 0 ? 0.0 : double(ms) * double(rate) / 1000.0 / 8.0;
    if (nodes < double(MIN_POLL_INTERVAL)) return MIN_POLL_INTERVAL;
    if (nodes >= double(TIME_POLL_INTERVAL)) return TIME_POLL_INTERVAL;
    return std::bit_floor(uint64_t(nodes));
}

// The clock of the move: the wall clock, or under "nps" the nodes searched
// converted to ms from the start of the move.
static int64_t moveClock(SearchWorker& w) {
    const SearchState& st = w.st;
    if (!st.limits.nodeRate) return clockNow();
    return st.searchStartTime + int64_t(double(st.nodeCount) * 1000.0 / double(st.limits.nodeRate));
}

void armPonder() {
    ponderClockGiven.store(false, std::memory_order_relaxed);
    ponderHitTime.store(-1, std::memory_order_release);
}

void ponderHit(int64_t at) {
    ponderClockGiven.store(false, std::memory_order_relaxed);
    ponderHitTime.store(at, std::memory_order_release);
}

void ponderHitWith(int64_t at, int64_t budget, int64_t extra, int64_t hardLimit) {
    ponderBudget.store(budget, std::memory_order_relaxed);
    ponderExtra.store(extra, std::memory_order_relaxed);
    ponderHardLimit.store(hardLimit, std::memory_order_relaxed);
    ponderClockGiven.store(true, std::memory_order_relaxed);
    ponderHitTime.store(at, std::memory_order_release);
}

bool ponderHitCame() { return ponderHitTime.load(std::memory_order_acquire) >= 0; }

// The hit turns the ponder search into the move's own: its clock from now
// on, with what was searched so far counted as this move's thinking.
static void takePonderHit(SearchState& st) {
    int64_t at = ponderHitTime.load(std::memory_order_acquire);
    if (at < 0) return;
    st.ponderWaiting = false;
    if (ponderClockGiven.load(std::memory_order_relaxed)) {
        st.timeBudget = ponderBudget.load(std::memory_order_relaxed);
        st.extraTime = ponderExtra.load(std::memory_order_relaxed);
        st.hardLimit = ponderHardLimit.load(std::memory_order_relaxed);
    }
    int64_t pondered = at > st.searchStartTime ? at - st.searchStartTime : 0;
    if (st.hardLimit < NO_HARD_LIMIT) st.hardLimit += pondered;
}

void startClock(SearchWorker& w, const SearchLimits& limits) {
    SearchState& st = w.st;
    st.lastClockTime = st.searchStartTime = clockNow();
    st.nodeCount = 0;
    st.searchStopped = false;
    st.ponderWaiting = limits.ponder;
    st.timeExtended = false;
    st.timeBudget = limits.budget;
    st.extraTime = limits.extra;
    st.hardLimit = limits.hardLimit;
    int64_t first = limits.budget < limits.hardLimit ? limits.budget : limits.hardLimit;
    st.pollMask = (limits.nodeRate ? nodePollIntervalFor(first, limits.nodeRate) : pollIntervalFor(first)) - 1;
}

int64_t waitWhilePaused() {
    if (!searchPaused.load(std::memory_order_relaxed)) return 0;
    int64_t from = clockNow();
    while (searchPaused.load() && searchInterrupt.load() == INTERRUPT_NONE && !terminationRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(PAUSE_POLL_MS));
    return clockNow() - from;
}

// the move resumes where it stopped: the pause is no time of its own
static void sitOutPause(SearchState& st) { st.searchStartTime += waitWhilePaused(); }

// The best move comes from a real depth and its score has not fallen by much.
static bool scoreIsStable(SearchWorker& w) {
    const SearchState& st = w.st;
    return st.rootBestDepth > STABLE_SCORE_DEPTH && st.latestScore >= st.previousScore - STABLE_SCORE_DROP;
}

bool pollTimeAt(SearchWorker& w, int64_t now) {
    SearchState& st = w.st;
    if (st.searchStopped) return true;
    st.lastClockTime = now;
    // a wrapped tick counter restarts the elapsed time instead of making it negative
    if (now < st.searchStartTime) st.searchStartTime = now;
    if (st.ponderWaiting) return false;   // no clock before the hit
    int64_t elapsed = now - st.searchStartTime;
    // a move stops once its time is reached, not a poll after it
    if (elapsed >= st.hardLimit) {
        st.searchStopped = true;
        return true;
    }
    if (elapsed < st.timeBudget) return false;
    // the budget never cuts the first iteration: a fraction of a ms buys a
    // searched move instead of the static order (the hard limit still does)
    if (st.iterationCount <= 1) return false;
    if (st.timeExtended || scoreIsStable(w)) {
        st.searchStopped = true;
        return true;
    }
    st.timeExtended = true;
    st.timeBudget += st.extraTime;
    if (elapsed >= st.timeBudget) st.searchStopped = true;
    return st.searchStopped;
}

StatusReport statusOf(const SearchWorker& w, int64_t now) {
    const SearchState& st = w.st;
    return StatusReport{now - st.searchStartTime, totalNodes(w), st.iterationDepth,
                        st.rootMoveCount - st.rootMovesDone, st.rootMoveCount, st.currentRootMove,
                        totalTableHits(w)};
}

static void reportStatus(const SearchWorker& w, int64_t now) {
    if (w.st.limits.reporter) w.st.limits.reporter->status(statusOf(w, now));
}

// A helper reads no clock: it publishes its nodes, waits out a pause, and
// stops when the main searcher has.
static bool pollHelper(SearchWorker& w) {
    SearchState& st = w.st;
    w.nodesShown.store(st.nodeCount, std::memory_order_relaxed);
    w.tbHitsShown.store(st.tbHits, std::memory_order_relaxed);
    while (searchPaused.load(std::memory_order_relaxed) && !helpersStopped())
        std::this_thread::sleep_for(std::chrono::milliseconds(PAUSE_POLL_MS));
    if (helpersStopped()) st.searchStopped = true;
    return st.searchStopped;
}

bool pollTime(SearchWorker& w) {
    if (w.index != 0) return pollHelper(w);
    SearchState& st = w.st;
    sitOutPause(w.st);
    int64_t now = moveClock(w);
    if (statusRequested.load(std::memory_order_relaxed)) {
        statusRequested.store(false, std::memory_order_relaxed);
        reportStatus(w, now);
    }
    if (searchInterrupt.load(std::memory_order_relaxed) != INTERRUPT_NONE || terminationRequested() ||
        (st.limits.maxNodes && totalNodes(w) >= st.limits.maxNodes)) {
        st.lastClockTime = now;
        st.searchStopped = true;
        return true;
    }
    if (st.ponderWaiting) takePonderHit(st);
    return pollTimeAt(w, now);
}

// A mate the classic search finds is the nearest one, its search being full
// width; the modern search prunes, so a nearer mate may still show up until
// the depth is well past the mate's length.
static bool mateIsSettled(const SearchState& st, int score, int depth) {
    if (st.limits.search == SearchKind::classic) return true;
    const int plies = MATE_SCORE - (score > 0 ? score : -score);
    return depth >= 2 * plies + MODERN_MATE_MARGIN;
}

// Does the mate the iteration of this depth scored end the thinking?
static bool mateEndsThinking(const SearchState& st, int score, int depth) {
    const SearchLimits& limits = st.limits;
    if (limits.mateStop == MATE_STOP_NEVER) return false;
    if (limits.mateStop == MATE_STOP_ANY) return depth > STABLE_SCORE_DEPTH && mateIsSettled(st, score, depth);
    int plies = MATE_SCORE - (score < 0 ? -score : score);   // to the mate, either side's
    if (limits.mateMoves > 0 && (score < 0 || (plies + 1) / 2 > limits.mateMoves)) return false;
    return depth >= plies + MATE_PROOF_PLIES && mateIsSettled(st, score, depth);
}

bool iterationMayContinue(SearchWorker& w, int score, int depth) {
    const SearchState& st = w.st;
    if (isMateScore(score) && mateEndsThinking(st, score, depth)) return false;
    if (depth <= STABLE_SCORE_DEPTH) return true;
    // no budget to judge by: pondering before the hit, or a fixed time spent whole
    if (st.ponderWaiting || st.limits.fixedTime) return true;
    // half the budget gone: the next, deeper iteration would not finish anyway
    if (scoreIsStable(w) && 2 * (st.lastClockTime - st.searchStartTime) > st.timeBudget) return false;
    return true;
}
