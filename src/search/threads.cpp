// threads.cpp: the pool of searchers. The workers live as long as the
// pool; helper threads sleep on a condition variable between moves, so a
// move starts without creating a thread. The pool is the search module's
// own: nothing outside reaches a helper but through these functions.
#include "search/threads.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "eval/evaluate.h"

// types

namespace {

struct Pool {
    std::vector<std::unique_ptr<SearchWorker>> workers;  // [0] the main searcher
    std::vector<std::thread> threads;                    // threads[i] runs workers[i + 1]
    std::mutex lock;
    std::condition_variable wake;      // a new move (generation) or the end
    std::condition_variable idle;      // the last running helper went idle
    uint64_t generation = 0;           // moves started so far
    int running = 0;                   // helpers searching the current move
    bool quit = false;                 // the helper threads end
    std::atomic<bool> stop{false};     // the main searcher is done with the move
    Position root;                     // what the helpers search, copied at the start of a move
    SearchLimits limits{};
};

Pool& pool() {
    static Pool* p = [] {
        Pool* made = new Pool;
        made->workers.push_back(std::make_unique<SearchWorker>());
        return made;
    }();
    return *p;
}

}  // namespace

// functions

SearchWorker& mainSearchWorker() { return *pool().workers[0]; }

const SearchState& lastSearch() { return mainSearchWorker().st; }

void forgetEvaluations() {
    for (auto& w : pool().workers) clearEvalCache(w->eval);
}

// A helper made between moves waits for the next one: `seen` is the
// generation current when it was made.
static void helperLoop(SearchWorker* w, uint64_t seen) {
    Pool& p = pool();
    std::unique_lock<std::mutex> guard(p.lock);
    for (;;) {
        p.wake.wait(guard, [&] { return p.quit || p.generation != seen; });
        if (p.quit) return;
        seen = p.generation;
        guard.unlock();
        helperSearch(*w, p.root, p.limits);
        w->nodesShown.store(w->st.nodeCount, std::memory_order_relaxed);
        w->tbHitsShown.store(w->st.tbHits, std::memory_order_relaxed);
        guard.lock();
        if (--p.running == 0) p.idle.notify_all();
    }
}

static void endHelpers() {
    Pool& p = pool();
    {
        std::lock_guard<std::mutex> guard(p.lock);
        p.quit = true;
    }
    p.wake.notify_all();
    for (auto& t : p.threads) t.join();
    p.threads.clear();
    p.workers.resize(1);
    p.quit = false;
}

void setSearchThreads(int threads) {
    if (threads < 1) threads = 1;
    if (threads > MAX_SEARCH_THREADS) threads = MAX_SEARCH_THREADS;
    Pool& p = pool();
    if (int(p.workers.size()) == threads) return;
    endHelpers();
    for (int i = 1; i < threads; i++) {
        p.workers.push_back(std::make_unique<SearchWorker>());
        p.workers.back()->index = i;
    }
    for (int i = 1; i < threads; i++) p.threads.emplace_back(helperLoop, p.workers[size_t(i)].get(), p.generation);
}

int searchThreads() { return int(pool().workers.size()); }

void clearHelperCounts() {
    Pool& p = pool();
    for (size_t i = 1; i < p.workers.size(); i++) {
        p.workers[i]->nodesShown.store(0, std::memory_order_relaxed);
        p.workers[i]->tbHitsShown.store(0, std::memory_order_relaxed);
    }
}

void startHelpers(const Position& root, const SearchLimits& limits) {
    Pool& p = pool();
    p.stop.store(false, std::memory_order_relaxed);
    if (p.threads.empty()) return;
    {
        std::lock_guard<std::mutex> guard(p.lock);
        p.root = root;
        p.limits = limits;
        clearHelperCounts();
        p.running = int(p.threads.size());
        p.generation++;
    }
    p.wake.notify_all();
}

void stopHelpers() {
    Pool& p = pool();
    p.stop.store(true, std::memory_order_relaxed);
    if (p.threads.empty()) return;
    std::unique_lock<std::mutex> guard(p.lock);
    p.idle.wait(guard, [&] { return p.running == 0; });
}

bool helpersStopped() { return pool().stop.load(std::memory_order_relaxed); }

uint64_t totalNodes(const SearchWorker& main) {
    uint64_t nodes = main.st.nodeCount;
    const Pool& p = pool();
    for (size_t i = 1; i < p.workers.size(); i++) nodes += p.workers[i]->nodesShown.load(std::memory_order_relaxed);
    return nodes;
}

int64_t totalTableHits(const SearchWorker& main) {
    if (!main.st.limits.tablebases.tables) return -1;
    uint64_t hits = main.st.tbHits;
    const Pool& p = pool();
    for (size_t i = 1; i < p.workers.size(); i++) hits += p.workers[i]->tbHitsShown.load(std::memory_order_relaxed);
    return int64_t(hits);
}
