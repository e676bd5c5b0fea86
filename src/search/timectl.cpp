// timectl.cpp: the time control of one move. The clock is read only at
// polls; the budget may grow once per move, when the search is young or its
// score has just fallen. The grown budget lives in the search state, so it
// ends with the move.
#include "search/timectl.h"

#include <cstdio>

#include "board/movetext.h"
#include "board/platform.h"
#include "board/score.h"

// variables

std::atomic<int> searchInterrupt{INTERRUPT_NONE};
std::atomic<bool> statusRequested{false};

// functions

void startClock(const SearchLimits& limits) {
    SearchState& st = searchState;
    st.lastClockTime = st.searchStartTime = clockNow();
    st.nodeCount = 0;
    st.searchStopped = false;
    st.timeExtended = false;
    st.timeBudget = limits.budget;
    st.extraTime = limits.extra;
}

// The best move comes from a real depth and its score has not fallen by much.
static bool scoreIsStable() {
    const SearchState& st = searchState;
    return st.rootBestDepth > STABLE_SCORE_DEPTH && st.latestScore >= st.previousScore - STABLE_SCORE_DROP;
}

bool pollTimeAt(int64_t now) {
    SearchState& st = searchState;
    if (st.searchStopped) return true;
    st.lastClockTime = now;
    // a wrapped tick counter restarts the elapsed time instead of making it negative
    if (now < st.searchStartTime) st.searchStartTime = now;
    int64_t elapsed = now - st.searchStartTime;
    if (elapsed <= st.timeBudget) return false;
    if (st.timeExtended || scoreIsStable()) {
        st.searchStopped = true;
        return true;
    }
    st.timeExtended = true;
    st.timeBudget += st.extraTime;
    if (elapsed > st.timeBudget) st.searchStopped = true;
    return st.searchStopped;
}

// "stat01: time nodes depth moves-left moves-total current-move"
void printSearchStatus(int64_t now) {
    const SearchState& st = searchState;
    char text[8] = "";
    if (st.currentRootMove) moveToText(st.currentRootMove, text);
    std::printf("stat01: %lld %llu %d %d %d %s\n", (long long)(now - st.searchStartTime),
                (unsigned long long)st.nodeCount, st.iterationDepth, st.rootMoveCount - st.rootMovesDone,
                st.rootMoveCount, text);
}

bool pollTime() {
    SearchState& st = searchState;
    int64_t now = clockNow();
    if (statusRequested.load(std::memory_order_relaxed)) {
        statusRequested.store(false, std::memory_order_relaxed);
        printSearchStatus(now);
    }
    if (searchInterrupt.load(std::memory_order_relaxed) != INTERRUPT_NONE || terminationRequested() ||
        (st.limits.maxNodes && st.nodeCount >= st.limits.maxNodes)) {
        st.lastClockTime = now;
        st.searchStopped = true;
        return true;
    }
    return pollTimeAt(now);
}

bool iterationMayContinue(int score, int depth) {
    const SearchState& st = searchState;
    if (depth <= STABLE_SCORE_DEPTH) return true;
    if (isMateScore(score)) return false;
    // half the budget gone: the next, deeper iteration would not finish anyway
    if (!st.limits.fixedTime && scoreIsStable() && 2 * (st.lastClockTime - st.searchStartTime) > st.timeBudget)
        return false;
    return true;
}
