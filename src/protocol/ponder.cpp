// ponder.cpp: the ponder search of a WinBoard game. Its thread owns the
// search while it runs; the command loop touches none of the search's state
// until it has joined the thread, so the two share only the interrupt, the
// hit signal and the output stream.
#include "protocol/ponder.h"

#include <cstdio>
#include <thread>

#include "board/attack.h"
#include "board/history.h"
#include "board/movetext.h"
#include "board/platform.h"
#include "board/position.h"
#include "book/postable.h"
#include "protocol/input.h"
#include "protocol/thinking.h"
#include "protocol/turn.h"
#include "search/timectl.h"

// variables

static std::thread ponderThread;
static bool pondering = false;        // the thread runs (or ran and is not yet joined)
static Move pondered = 0;
static Position ponderRoot;           // the game after the pondered move
static SearchLimits ponderLimits{};
static ThinkResult ponderResult;
static int ponderFound = 0;           // think's answer

// functions

Move choosePonderMove() {
    if (Move hint = engineHint()) return hint;
    SearchLimits quick{NO_HARD_LIMIT, 0, MAX_ITERATION_DEPTH, false, false, false, true, false, PONDER_CHOICE_NODES,
                       false};
    ThinkResult r;
    return think(pos, quick, &r) ? r.bestMove : 0;
}

static void ponderSearch() { ponderFound = think(ponderRoot, ponderLimits, &ponderResult); }

void startPondering(const SearchLimits& limits) {
    if (pondering) return;
    Move m = choosePonderMove();
    if (!m) return;
    ponderRoot = pos;
    ponderRoot.ply = 0;
    if (!playGameMove(ponderRoot, m)) return;
    pondered = m;
    ponderLimits = limits;
    ponderLimits.ponder = true;
    ponderLimits.budget = ponderLimits.hardLimit = NO_HARD_LIMIT;
    ponderLimits.extra = 0;
    ponderLimits.maxNodes = 0;
    // a book move would come from the book once the move is played; and
    // nothing is learned unless the search becomes the engine's own
    ponderLimits.useBook = false;
    ponderLimits.learn = false;
    ponderLimits.reporter = &winboardPonderReporter(m);
    // a comment line for the logs: which reply is pondered on (hit rates)
    char text[8];
    std::printf("# ponder %s\n", moveToText(m, text));
    armPonder();
    searchInterrupt.store(INTERRUPT_NONE);
    pondering = true;
    ponderThread = std::thread(ponderSearch);
}

bool isPondering() { return pondering; }

Move ponderedMove() { return pondering ? pondered : 0; }

void stopPondering() {
    if (!pondering) return;
    searchInterrupt.store(INTERRUPT_ABORT);
    ponderThread.join();
    searchInterrupt.store(INTERRUPT_NONE);
    pondering = false;
}

int replyAfterPonderHit(const SearchLimits& limits, int64_t arrived) {
    if (!pondering) return TURN_NONE;
    int side = pos.sideToMove;
    // from now on "?" and the commands that end the game reach the search
    beginThinking(false);
    ponderHitWith(arrived, limits.budget, limits.extra, limits.hardLimit);
    ponderThread.join();
    endThinking();
    pondering = false;
    if (searchInterrupt.load() == INTERRUPT_ABORT || terminationRequested()) return TURN_STOPPED;
    if (!ponderFound) return TURN_NONE;
    // the search became the engine's own: it learns what a plain one would
    if (limits.learn && ponderResult.depth > 0) learnPosition(pos, ponderResult.score, ponderResult.depth);
    playFoundReply(side, ponderResult);
    return TURN_PLAYED;
}
