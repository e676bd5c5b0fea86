// tools.cpp: the developer tools. `perft` counts the legal move tree from a
// position; `bench` searches a fixed list of positions to a fixed depth and
// prints the node count, which is the engine's signature: the same on every
// run and every build; `eval [--terms] FEN` prints the static evaluation of
// one position (with --terms each piece's effect on its side's running
// total); `evalbench` measures full evaluations per second.
#include "cli/tools.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "board/attack.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movetext.h"
#include "board/perft.h"
#include "board/platform.h"
#include "board/score.h"
#include "board/tables.h"
#include "cli/numbers.h"
#include "eval/evaldebug.h"
#include "eval/evaluate.h"
#include "search/hash.h"
#include "search/search.h"
#include "search/state.h"
#include "search/threads.h"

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
// Taken from the array itself, so a position added to the list is counted without a second edit;
// runBench stops here even when asked for more.
const int BenchPositionCount = int(sizeof BenchPositions / sizeof BenchPositions[0]);

// functions

// ---- perft

static int perftRoot(int depth) {
    // clock() counts the processor time of the process, not time on the wall, so a perft that has
    // to wait for the processor doesn't look slower.
    clock_t start = clock();
    uint64_t total = printPerftSplit(pos, moveStack, depth);
    double seconds = double(clock() - start) / CLOCKS_PER_SEC;
    // A run this short gives no useful rate, and a measured time of zero would divide by zero. The
    // line goes to standard error, apart from the command's results.
    if (seconds > 0.01)
        std::fprintf(stderr, "Time (s): %.2f  Nodes/second: %.0f\n", seconds, double(total) / seconds);
    return 0;
}

int perftCommand(int argc, char** argv) {
    // --960 first: the position is Fischer random (K Q k q the outermost rooks)
    bool chess960 = argc >= 1 && std::strcmp(argv[0], "--960") == 0;
    // With the flag dropped, argv[0] is the depth and argv[1] the first FEN word in both forms of
    // the command.
    if (chess960) {
        argc--;
        argv++;
    }
    long depth = 0;
    if (argc < 1 || !readWholeNumber(argv[0], 1, MAX_PERFT_DEPTH, &depth)) {
        std::fprintf(stderr, "perft: depth must be a number from 1 to %d\n", MAX_PERFT_DEPTH);
        return 2;
    }
    initTables();
    // The starting position stands unless FEN words follow the depth; the loop below then
    // overwrites it from the first byte.
    char fen[FEN_BUFFER_SIZE] = START_FEN;
    if (argc > 1) {
        size_t used = 0;
        fen[0] = 0;
        for (int i = 1; i < argc; i++) {
            size_t n = std::strlen(argv[i]);
            // The 2 is for a joining space and the closing zero. With 10 bytes used and a word of
            // 5, the space lands at 10, the word at 11 to 15 and the zero at 16: 17 bytes, which
            // is used + n + 2.
            if (used + n + 2 > sizeof fen) {
                std::fprintf(stderr, "perft: FEN text too long\n");
                return 2;
            }
            if (i > 1) fen[used++] = ' ';
            // Copying n + 1 bytes brings the word's own closing zero along, so the text is
            // complete after each word. used leaves that zero out, and the next space overwrites
            // it.
            std::memcpy(fen + used, argv[i], n + 1);
            used += n;
        }
    }
    if (!setupFen(pos, fen, chess960)) {
        std::fprintf(stderr, "perft: cannot read FEN: %s\n", fen);
        return 2;
    }
    pos.ply = 0;
    return perftRoot(int(depth));
}


// ---- bench

uint64_t runBench(int depth, int positions, uint32_t* milliseconds, SearchKind kind) {
    // no time limit: the depth alone ends each search
    SearchLimits limits = {INT64_MAX / 4, 0, depth, false, false, false, false, false, 0, false};
    limits.search = kind;
    // The modern search gets its wipe once per run, before the loop and not between positions, so
    // runBench does not start on entries left by an earlier run.
    if (kind == SearchKind::modern) hashWipe();
    uint64_t nodes = 0;
    // Kept unsigned, so the difference taken after the loop is still right if the 32-bit tick
    // value wraps once during the run.
    uint32_t start = tickCount();
    for (int i = 0; i < positions && i < BenchPositionCount; i++) {
        // A position that cannot be set up is passed over silently and adds nothing, so an entry
        // broken by an edit shows only as a changed node total.
        if (!setupFen(pos, BenchPositions[i])) continue;
        forgetEvaluations();
        ThinkResult result;
        think(pos, limits, &result);
        // Added after every search, which relies on the workers' count covering only the search
        // that just ended; a running count would add earlier positions again.
        nodes += totalNodes(mainSearchWorker());
    }
    *milliseconds = tickCount() - start;
    return nodes;
}

// One of bench's numbers: all digits and within [least, most], else a
// message naming it and false.
static bool readBenchNumber(const char* word, const char* what, long least, long most, long* out) {
    // readWholeNumber writes *out only on success, so after a refusal the caller's default is
    // still in place.
    if (readWholeNumber(word, least, most, out)) return true;
    std::fprintf(stderr, "bench: %s must be a number from %ld to %ld\n", what, least, most);
    return false;
}

// The words go by place: depth, threads, search. To name the search, the two before it must be
// given too. All three are checked before any table or thread is set up, and a wrong one ends with
// status 2.
int benchCommand(int argc, char** argv) {
    long depth = BENCH_DEFAULT_DEPTH;
    if (argc >= 1 && !readBenchNumber(argv[0], "depth", 2, BENCH_MAX_DEPTH, &depth)) return 2;
    long threads = 1;
    if (argc >= 2 && !readBenchNumber(argv[1], "threads", 1, MAX_SEARCH_THREADS, &threads)) return 2;
    SearchKind kind = SearchKind::classic;
    if (argc >= 3) {
        // "classic" matches neither branch and keeps the default set above; any other word is
        // refused.
        if (std::strcmp(argv[2], "modern") == 0) kind = SearchKind::modern;
        else if (std::strcmp(argv[2], "classic") != 0) {
            std::fprintf(stderr, "bench: the search is classic or modern\n");
            return 2;
        }
    }
    // The tables and the hash have to be ready before runBench, which sets up positions and may
    // wipe the hash.
    initTables();
    hashInit();
    setSearchThreads(int(threads));
    uint32_t ms = 0;
    uint64_t nodes = runBench(int(depth), BenchPositionCount, &ms, kind);
    // Multiplying first keeps the precision: 3000000 nodes in 1500 ms give 2000000 per second. A
    // run of 0 ms reports 0 instead of dividing by zero.
    uint64_t speed = ms > 0 ? nodes * 1000 / ms : 0;
    std::printf("Total time (ms): %u\n", unsigned(ms));
    std::printf("Nodes searched: %llu\n", (unsigned long long)nodes);
    std::printf("Nodes/second: %llu\n", (unsigned long long)speed);
    return 0;
}

// ---- eval and evalbench

static const char PieceLetters[8] = {'.', 'P', 'N', 'B', 'R', 'Q', 'K', '?'};
// Indexed by side in printTrace, so the order must follow the values of WHITE and BLACK.
static const char* const SideNames[2] = {"White", "Black"};
constexpr int FEN_TEXT_SIZE = 1024;      // longest FEN text the tool accepts

// Positions from varied games: openings, middlegames, endgames.
static const char* const EvalBenchPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq -",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq -",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R b KQkq -",
    "rnbqk2r/ppp1bppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR w KQkq -",
    "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ -",
    "r2q1rk1/pp1bbppp/2nppn2/8/2BNP3/2N1B3/PPP1QPPP/R4RK1 w - -",
    "r1bq1rk1/ppp1npbp/3p1np1/3Pp3/2P1P3/2N2N2/PP2BPPP/R1BQ1RK1 w - -",
    "r1b2rk1/2q1bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP1QPPP/2KR3R w - -",
    "2rq1rk1/pp1bppbp/3p1np1/n7/3NP3/1BN1BP2/PPPQ2PP/2KR3R w - -",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -",
    "r3r1k1/pp3pbp/1qp1b1p1/2B5/2BP4/Q1n2N2/P4PPP/3R1K1R w - -",
    "2r2rk1/1bqnbppp/p2ppn2/1p6/3NPP2/P1N1B1P1/1PP1Q1BP/R4RK1 w - -",
    "r1bqr1k1/pp1n1pbp/2pp1np1/4p3/2PPP3/2N1BP2/PP1QN1PP/R3KB1R w KQ -",
    "3r2k1/p4ppp/1p2p3/2r5/2P5/1P2R1P1/P4P1P/4R1K1 w - -",
    "6k1/5ppp/8/3N4/8/1n6/5PPP/6K1 b - -",
    "8/5pk1/6p1/7p/7P/6P1/5PK1/8 w - -",
    "8/8/4k3/3p4/3P4/4K3/8/8 w - -",
    "8/1P6/8/8/8/2k5/8/1K6 w - -",
    "8/8/8/8/8/4k3/8/R3K3 w - -",
    "8/8/8/3k4/8/8/8/2BNK3 w - -",
    "4r1k1/1q3ppp/p7/1p6/8/1P3Q2/P4PPP/4R1K1 b - -",
    "2kr3r/ppp2ppp/2n5/2b1p3/4P1n1/2NP1N2/PPP2PPP/R1B2RK1 w - -",
    "r4rk1/pp2qppp/2p1b3/3pP3/3Pn3/2PB1N2/P2Q1PPP/R4RK1 b - -",
    "8/pp3kpp/2p5/3pP3/3P4/2P2K2/P5PP/8 w - -",
    "1r4k1/5ppp/8/8/8/8/5PPP/1R4K1 w - -",
    "rn1qkb1r/pp3ppp/2p1pn2/3p1b2/2PP4/1QN1PN2/PP3PPP/R1B1KB1R b KQkq -",
};
constexpr int BENCH_POSITIONS = int(sizeof(EvalBenchPositions) / sizeof(EvalBenchPositions[0]));
// An even number, so the two windows that evalBenchCommand alternates between get 20000 calls
// each.
constexpr int BENCH_REPEATS = 40000;     // evaluations of each position


// Joins the words into one FEN text; 0 when it does not fit.
static int joinWords(int argc, char** argv, char* text) {
    int length = 0;
    text[0] = 0;
    for (int i = 0; i < argc; i++) {
        int n = int(std::strlen(argv[i]));
        // Leaves room for a space and the closing zero. The first word needs no space, so a lone
        // word may have 1022 characters, while several words may reach 1023 with their spaces. On
        // 0 the text still holds the words that did fit, and evalCommand prints them in its
        // message.
        if (length + n + 2 > FEN_TEXT_SIZE) return 0;
        if (i > 0) text[length++] = ' ';
        std::memcpy(text + length, argv[i], size_t(n));
        length += n;
        text[length] = 0;
    }
    return 1;
}

// The trace stores running totals, and each piece's effect is the step from the total before it.
// Totals of 30 and 25 with a closing total of 40 print as +30, -5 and close +15.
static void printTrace(const EvalTrace& trace) {
    // An early result has no terms to list, so neither side's figures are read.
    if (trace.early) {
        std::printf("bare minor pieces: draw\n");
        return;
    }
    for (int s = WHITE; s <= BLACK; s++) {
        std::printf("%s: material+tables %d, phase %.4f, minor weight %.4f\n", SideNames[s],
                    trace.base[s], trace.phase[s], trace.minorWeight[s]);
        int before = 0;
        for (int i = 0; i < trace.pieces[s]; i++) {
            const EvalTraceEntry& e = trace.entry[s][i];
            // Rows count down from the eighth rank: row 6 gives '8' - 6 = '2', so file 4 on row 6
            // prints as e2.
            std::printf("  %c%c%c %+4d  total %4d\n", PieceLetters[e.type], 'a' + squareFile(e.square),
                        '8' - squareRow(e.square), e.total - before, e.total);
            before = e.total;
        }
        std::printf("  close %+4d  total %4d\n", trace.closing[s] - before, trace.closing[s]);
        std::printf("  score %d\n", trace.score[s]);
    }
}

int evalCommand(int argc, char** argv) {
    // The flag counts only as the first word; anywhere later it would be joined into the FEN text.
    bool terms = argc > 0 && std::strcmp(argv[0], "--terms") == 0;
    if (terms) {
        argc--;
        argv++;
    }
    static char text[FEN_TEXT_SIZE];
    if (argc == 0) {
        std::fprintf(stderr, "usage: zorvik eval [--terms] FEN\n");
        return 2;
    }
    initTables();
    // The FEN may come as one quoted word or as several. setupFen runs only if everything fitted,
    // so a cut-off text is never evaluated. A bad position gives status 1, missing words status 2.
    if (!joinWords(argc, argv, text) || !setupFen(pos, text)) {
        std::fprintf(stderr, "eval: not a valid FEN position: %.200s\n", text);
        return 1;
    }
    EvalScratch scratch{};
    // The widest window is passed, so the bounds do not narrow the score that is printed.
    int score = evaluate(pos, scratch, -INFINITY_SCORE, INFINITY_SCORE);
    if (terms) {
        EvalTrace trace;
        evaluateTraced(pos, scratch, &trace);
        printTrace(trace);
    }
    // Printed last with or without --terms, so the score is the final line of the output in both
    // cases.
    std::printf("%d\n", score);
    return 0;
}

int evalBenchCommand(int, char**) {
    initTables();
    // The checksum adds up every score. Printing it keeps the calls from being optimised away, and
    // a changed sum shows that some evaluation changed.
    long long evaluations = 0, checksum = 0;
    double seconds = 0;
    EvalScratch scratch{};
    for (int i = 0; i < BENCH_POSITIONS; i++) {
        if (!setupFen(pos, EvalBenchPositions[i])) {
            std::fprintf(stderr, "evalbench: bad position %d\n", i);
            return 1;
        }
        // Started after the position is set up, so reading the FEN stays out of the measured time;
        // the loops' times are summed over the positions.
        auto start = std::chrono::steady_clock::now();
        // Neither window lies inside the other, so every call misses the cache.
        for (int r = 0; r < BENCH_REPEATS; r++)
            checksum += evaluate(pos, scratch, r & 1 ? -INFINITY_SCORE : 1 - INFINITY_SCORE, r & 1 ? INFINITY_SCORE - 1 : INFINITY_SCORE);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        evaluations += BENCH_REPEATS;
    }
    std::printf("positions %d, evaluations %lld, seconds %.3f, checksum %lld\n", BENCH_POSITIONS,
                evaluations, seconds, checksum);
    std::printf("evaluations per second %.0f\n", seconds > 0 ? double(evaluations) / seconds : 0.0);
    return 0;
}
