// bench.cpp: the `bench` command. Searches a fixed list of positions to a
// fixed depth and prints the node count, which is the engine's signature:
// the same on every run and every build.
#include "search/bench.h"

#include <cstdio>
#include <cstdlib>

#include "board/tables.h"
#include "engine/fen.h"
#include "eval/evaluate.h"
#include "search/clock.h"
#include "search/searchpv.h"
#include "search/search.h"
#include "search/timectl.h"

// constants

const char* const BenchPositions[] = {
    // openings
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq -",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R b KQkq -",
    "rnbqkb1r/ppp2ppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR b KQkq -",
    "rnbqk2r/ppp1ppbp/3p1np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR w KQkq -",
    "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
    // middlegames
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -",
    "2rq1rk1/pp1bppbp/3p1np1/4n3/3NP2P/1BN1BP2/PPPQ2P1/2KR3R b - -",
    "r1b2rk1/2q1bppp/p2p1n2/np2p3/3PP3/2P2N1P/PPBN1PP1/R1BQR1K1 w - -",
    "3r1rk1/ppq2ppp/2p1bn2/4p3/2P1P3/2N1BQ1P/PP3PP1/3R1RK1 w - -",
    "r2q1rk1/ppp2ppp/2n1bn2/2bpp3/4P3/2PP1N2/PPBN1PPP/R1BQ1RK1 w - -",
    "4rrk1/pp1n3p/3q2pQ/2p1pb2/2PP4/2P3N1/P2B2PP/4RRK1 b - -",
    "2r3k1/1q1nbppp/r3p3/3pP3/pPpP4/P1Q2N2/2RN1PPP/2R3K1 b - -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
    "r4rk1/1b3ppp/pq2p3/1p1nP3/3N4/1B1Q4/PP3PPP/R4RK1 w - -",
    // endgames
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "6k1/5ppp/8/8/8/8/r4PPP/1R4K1 w - -",
    "8/8/8/4k3/8/8/4P3/4K3 w - -",
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - -",
    "8/8/3k4/8/8/8/1r6/4K2Q w - -",
    "8/5pk1/6p1/4n3/8/3B2P1/5P1P/6K1 w - -",
    "2k5/8/1pP5/1P6/K7/8/8/8 w - -",
    "8/5k2/8/3R4/5PK1/8/r7/8 w - -",
    "8/pp3k2/2p1p1p1/3p1p1p/3P1P1P/2P1P1P1/PP3K2/8 w - -",
    // mates
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -",
    "rn1qkbnr/ppp2p1p/3p2p1/4N3/2B1P3/2N5/PPPP1PPP/R1BbK2R w KQkq -",
    "6k1/8/5K2/8/8/8/8/R7 w - -",
    "r1b3k1/ppp3pp/8/8/8/8/PPP2qPP/R1BQ2RK b - -",
};
// Derived from the array, so a position added to the list is searched without further edits, but
// it also changes the total node count. The extern declaration in bench.h gives this const
// external linkage.
const int BenchPositionCount = int(sizeof BenchPositions / sizeof BenchPositions[0]);

// functions

uint64_t runBench(int depth, int positions, uint32_t* milliseconds) {
    // The search settings are globals, so they are copied here and put back after the loop; a
    // return added in between would leave the bench settings in force.
    const ThinkSettings savedSettings = thinkSettings;
    const bool savedOutput = thinkingOutput;
    thinkSettings = {depth, false, false};
    thinkingOutput = false;
    uint64_t nodes = 0;
    // Unsigned subtraction keeps the elapsed time right across one wrap of the counter: a start of
    // 4294967290 and an end of 10 give 16 ms.
    uint32_t start = tickCount();
    // A count above the list's length is cut to it; zero or a negative one searches nothing and
    // returns 0.
    for (int i = 0; i < positions && i < BenchPositionCount; i++) {
        // A position that fails to set up adds no nodes and is not reported, so it shows only as a
        // changed total.
        if (!setupFen(BenchPositions[i])) continue;
        // no time limit: the depth alone ends each search
        timeBudget = INT64_MAX / 4;
        extraTime = 0;
        // Cached evaluations can decide a lazy exit, so entries left from earlier searches could
        // alter the node count.
        clearEvalCache();
        ThinkResult result;
        think(&result);
        nodes += nodeCount;
    }
    *milliseconds = tickCount() - start;
    thinkSettings = savedSettings;
    thinkingOutput = savedOutput;
    // Both times go back to the start-up defaults of clock.cpp, not to the values held on entry.
    timeBudget = DEFAULT_MOVE_TIME;
    extraTime = 3 * DEFAULT_MOVE_TIME;
    return nodes;
}

int benchCommand(int argc, char** argv) {
    long depth = BENCH_DEFAULT_DEPTH;
    if (argc >= 1) {
        char* end = nullptr;
        depth = std::strtol(argv[0], &end, 10);
        // An empty argument and trailing text such as "8x" are both refused. A number too big for
        // long comes back from strtol as its limit and fails the range test, so the later cast to
        // int cannot truncate.
        if (*argv[0] == 0 || *end != 0 || depth < 2 || depth > BENCH_MAX_DEPTH) {
            std::fprintf(stderr, "bench: depth must be a number from 2 to %d\n", BENCH_MAX_DEPTH);
            return 2;
        }
    }
    initTables();
    uint32_t ms = 0;
    uint64_t nodes = runBench(int(depth), BenchPositionCount, &ms);
    // Multiplying first keeps precision: 500 nodes in 3 ms give 166666, not 166000. A run under
    // one millisecond reports 0 instead of dividing by zero.
    uint64_t speed = ms > 0 ? nodes * 1000 / ms : 0;
    std::printf("Total time (ms): %u\n", unsigned(ms));
    std::printf("Nodes searched: %llu\n", (unsigned long long)nodes);
    std::printf("Nodes/second: %llu\n", (unsigned long long)speed);
    return 0;
}
