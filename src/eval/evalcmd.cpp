// evalcmd.cpp: the developer tools `zorvik eval [--terms] FEN...`, which
// prints the static evaluation of one position (and with --terms each
// piece's effect on its side's running total), and `zorvik evalbench`,
// which measures full evaluations per second over a fixed set of positions.
#include "eval/evalcmd.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "board/tables.h"
#include "engine/fen.h"
#include "eval/evaldebug.h"
#include "eval/evaltables.h"
#include "eval/evaluate.h"

// constants

static const char PieceLetters[8] = {'.', 'P', 'N', 'B', 'R', 'Q', 'K', '?'};
static const char* const SideNames[2] = {"White", "Black"};
constexpr int FEN_TEXT_SIZE = 1024;      // longest FEN text the tool accepts

// Positions from varied games: openings, middlegames, endgames.
static const char* const BenchPositions[] = {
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
// Taken from the array, so a position added above is measured without further changes.
constexpr int BENCH_POSITIONS = int(sizeof(BenchPositions) / sizeof(BenchPositions[0]));
constexpr int BENCH_REPEATS = 40000;     // evaluations of each position

// functions

// Joins the words into one FEN text; 0 when it does not fit.
static int joinWords(int argc, char** argv, char* text) {
    int length = 0;
    // Terminated before the loop, so the text is a valid string even when the first word is
    // already too long.
    text[0] = 0;
    for (int i = 0; i < argc; i++) {
        int n = int(std::strlen(argv[i]));
        // The 2 covers a separating blank and the closing zero. It is reserved for the first word
        // too, which gets no blank, so a single word may have at most 1022 characters. On failure
        // the text still holds the words joined so far.
        if (length + n + 2 > FEN_TEXT_SIZE) return 0;
        if (i > 0) text[length++] = ' ';
        std::memcpy(text + length, argv[i], size_t(n));
        length += n;
        // memcpy brings no terminator along, so one is written after every word; the next word's
        // blank overwrites it.
        text[length] = 0;
    }
    return 1;
}

static void printTrace(const EvalTrace& trace) {
    // When the draw rule answered, evaluateTraced returned before any walk, so the remaining
    // fields are only zeros and are not worth printing.
    if (trace.early) {
        std::printf("bare minor pieces: draw\n");
        return;
    }
    for (int s = WHITE; s <= BLACK; s++) {
        std::printf("%s: material+tables %d, phase %.4f, minor weight %.4f\n", SideNames[s],
                    trace.base[s], trace.phase[s], trace.minorWeight[s]);
        // Entries hold running totals, so a piece's own effect is the difference from the one
        // before. Totals of 5 and then 3 print as +5 and -2. The count restarts at 0 for each side
        // because material and tables are kept apart in base.
        int before = 0;
        for (int i = 0; i < trace.pieces[s]; i++) {
            const EvalTraceEntry& e = trace.entry[s][i];
            // Row 0 is the eighth rank, hence the subtraction from '8': square 49 is row 6, file
            // 1, and prints as b2.
            std::printf("  %c%c%c %+4d  total %4d\n", PieceLetters[e.type], 'a' + squareFile(e.square),
                        '8' - squareRow(e.square), e.total - before, e.total);
            before = e.total;
        }
        // What the side gains or loses after its last piece: the penalties for isolated and
        // hanging pieces and for having no pawns.
        std::printf("  close %+4d  total %4d\n", trace.closing[s] - before, trace.closing[s]);
        std::printf("  score %d\n", trace.score[s]);
    }
}

int evalCommand(int argc, char** argv) {
    // Recognised only as the first word. Anywhere later it is joined into the FEN text.
    bool terms = argc > 0 && std::strcmp(argv[0], "--terms") == 0;
    if (terms) {
        argc--;
        argv++;
    }
    static char text[FEN_TEXT_SIZE];
    // Tested after the flag is removed, so "eval --terms" alone also gets the usage line. Wrong
    // usage returns 2, a bad position 1.
    if (argc == 0) {
        std::fprintf(stderr, "usage: zorvik eval [--terms] FEN\n");
        return 2;
    }
    initTables();
    // When the words do not fit, the || skips setupFen, so a cut-off text is never set up as a
    // position.
    if (!joinWords(argc, argv, text) || !setupFen(text)) {
        std::fprintf(stderr, "eval: not a valid FEN position: %.200s\n", text);
        return 1;
    }
    // Must follow setupFen: besides building the tables it recounts pstSum from the piece lists,
    // which have to be those of the new position.
    initEvalTables();
    // The result is from the side to move's view, unlike the trace, which lists White and Black
    // separately.
    int score = evaluate(-1000000, 1000000);
    if (terms) {
        EvalTrace trace;
        evaluateTraced(&trace);
        printTrace(trace);
    }
    std::printf("%d\n", score);
    return 0;
}

int evalBenchCommand(int, char**) {
    initTables();
    long long evaluations = 0, checksum = 0;
    double seconds = 0;
    for (int i = 0; i < BENCH_POSITIONS; i++) {
        // One bad position ends the run with no figures, since a rate over fewer positions could
        // not be compared with other runs.
        if (!setupFen(BenchPositions[i])) {
            std::fprintf(stderr, "evalbench: bad position %d\n", i);
            return 1;
        }
        initEvalTables();
        // The clock starts after setup and table building, so only the evaluate calls are timed. A
        // steady clock is not moved by changes to the system time.
        auto start = std::chrono::steady_clock::now();
        // Neither window lies inside the other, so every call misses the cache.
        for (int r = 0; r < BENCH_REPEATS; r++)
            checksum += evaluate(r & 1 ? -1000000 : -999999, r & 1 ? 999999 : 1000000);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        evaluations += BENCH_REPEATS;
    }
    // With 27 positions and 40000 repeats this reports 1080000 evaluations. The checksum sums
    // every score returned, so a different value between two builds shows that some score changed.
    std::printf("positions %d, evaluations %lld, seconds %.3f, checksum %lld\n", BENCH_POSITIONS,
                evaluations, seconds, checksum);
    // The test avoids a division by zero when the clock saw no time pass.
    std::printf("evaluations per second %.0f\n", seconds > 0 ? double(evaluations) / seconds : 0.0);
    return 0;
}
