// ponder.cpp: the ponder search of a WinBoard game, in the engine's record
// of it. Its thread owns the search while it runs; the command loop touches
// none of the search's state until it has joined the thread, so the two
// share only the interrupt, the hit signal and the output stream.
#include "protocol/ponder.h"

#include <cstdio>
#include <thread>

#include "board/attack.h"
#include "board/history.h"
#include "board/movetext.h"
#include "board/platform.h"
#include "board/position.h"
#include "book/postable.h"
#include "engine/settings.h"
#include "protocol/input.h"
#include "protocol/thinking.h"
#include "protocol/turn.h"
#include "search/timectl.h"

// functions

Move choosePonderMove(const Engine& engine) {
    if (Move hint = engineHint(engine)) return hint;
    SearchLimits quick{NO_HARD_LIMIT, 0, MAX_ITERATION_DEPTH, false, false, false, true, false, PONDER_CHOICE_NODES,
                       false};
    quick.search = engine.settings.search;
    ThinkResult r;
    return think(pos, quick, &r) ? r.bestMove : 0;
}

static void ponderSearch(PonderSearch* p) { p->found = think(p->root, p->limits, &p->result); }

void startPondering(Engine& engine, const SearchLimits& limits, WinboardPonderReporter* lines) {
    PonderSearch& p = engine.ponder;
    if (p.running) return;
    Move m = choosePonderMove(engine);
    if (!m) return;
    p.root = pos;
    p.root.ply = 0;
    if (!playGameMove(p.root, m)) return;
    p.pondered = m;
    p.limits = limits;
    p.limits.ponder = true;
    p.limits.budget = p.limits.hardLimit = NO_HARD_LIMIT;
    p.limits.extra = 0;
    p.limits.maxNodes = 0;
    // a book move would come from the book once the move is played; and
    // nothing is learned unless the search becomes the engine's own
    p.limits.useBook = false;
    p.limits.learn = false;
    lines->pondered = m;
    p.limits.reporter = lines;
    // a comment line for the logs: which reply is pondered on (hit rates)
    char text[8];
    std::printf("# ponder %s\n", moveToText(m, text));
    armPonder();
    searchInterrupt.store(INTERRUPT_NONE);
    p.running = true;
    p.thread = std::thread(ponderSearch, &p);
}

bool isPondering(const Engine& engine) { return engine.ponder.running; }

Move ponderedMove(const Engine& engine) { return engine.ponder.running ? engine.ponder.pondered : 0; }

void stopPondering(Engine& engine) {
    PonderSearch& p = engine.ponder;
    if (!p.running) return;
    searchInterrupt.store(INTERRUPT_ABORT);
    p.thread.join();
    searchInterrupt.store(INTERRUPT_NONE);
    p.running = false;
}

int replyAfterPonderHit(Engine& engine, const SearchLimits& limits, int64_t arrived) {
    PonderSearch& p = engine.ponder;
    if (!p.running) return TURN_NONE;
    int side = pos.sideToMove;
    // from now on "?" and the commands that end the game reach the search
    beginThinking(false);
    ponderHitWith(arrived, limits.budget, limits.extra, limits.hardLimit);
    p.thread.join();
    endThinking();
    p.running = false;
    if (searchInterrupt.load() == INTERRUPT_ABORT || terminationRequested()) return TURN_STOPPED;
    if (!p.found) return TURN_NONE;
    // the search became the engine's own: it learns what a plain one would
    if (limits.learn && p.result.depth > 0 && !p.result.fromTables) learnPosition(pos, p.result.score, p.result.depth);
    playFoundReply(engine, side, p.result);
    return TURN_PLAYED;
}
