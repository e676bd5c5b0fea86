// timectl.cpp: the time control of one engine move. The clock is read only
// at polls; the budget may grow once per move, when the search is young or
// its score has just fallen.
#include "search/timectl.h"

#include "search/clock.h"
#include "search/alphabeta.h"
#include "search/searchpv.h"

// variables

int64_t searchStartTime = 0;
int64_t lastClockTime = 0;
bool timeExtended = false;
bool searchStopped = false;
uint64_t nodeCount = 0;

// functions

void startClock() {
    lastClockTime = searchStartTime = clockNow();
    nodeCount = 0;
    searchStopped = false;
    timeExtended = false;
}

// The best move comes from a real depth and its score has not fallen by much.
static bool scoreIsStable() {
    return rootBestDepth > STABLE_SCORE_DEPTH && latestScore >= previousScore - STABLE_SCORE_DROP;
}

bool pollTimeAt(int64_t now) {
    if (searchStopped) return true;
    lastClockTime = now;
    // a wrapped tick counter restarts the elapsed time instead of making it negative
    if (now < searchStartTime) searchStartTime = now;
    int64_t elapsed = now - searchStartTime;
    if (elapsed <= timeBudget) return false;
    if (timeExtended || scoreIsStable()) {
        searchStopped = true;
        return true;
    }
    // The think driver puts the budget back when the move is chosen, so the
    // extension never carries over to the next move.
    timeExtended = true;
    timeBudget += extraTime;
    if (elapsed > timeBudget) searchStopped = true;
    return searchStopped;
}

bool pollTime() { return pollTimeAt(clockNow()); }

bool iterationMayContinue(int score, int depth) {
    if (depth <= STABLE_SCORE_DEPTH) return true;
    if (score > MATE_THRESHOLD || score < -MATE_THRESHOLD) return false;
    // half the budget gone: the next, deeper iteration would not finish anyway
    if (scoreIsStable() && 2 * (lastClockTime - searchStartTime) > timeBudget) return false;
    return true;
}
