// tunetool.cpp: `zorvik tune`: reads positions with their game results,
// fits the evaluation's weights to them (eval/tuner.h) and writes the table
// as the source text the build includes, with the fit's figures in its
// first line.
#include "cli/tunetool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/platform.h"
#include "board/tables.h"
#include "cli/numbers.h"
#include "eval/tuner.h"

// constants

constexpr int MAX_TUNE_THREADS = 64;
// A larger --epochs or --passes is refused with the usage text, not cut down to the limit.
constexpr int MAX_EPOCHS = 100000;
constexpr int MAX_PASSES = 20;

// functions

static int usage() {
    std::fprintf(stderr, "usage: zorvik tune DATA --out FILE [--threads N] [--epochs N] [--passes N] [--rate R] "
                         "[--groups G,G...]\n"
                         "groups: 1 material, 2 piece-square tables, 3 king tables, 4 pawns, 5 pieces, 6 king safety\n");
    // Exit status 2 means a bad command line; tuneCommand returns 1 when a file or its data fails.
    return 2;
}

// "4,5,6": the bits of the groups named; 0 for a bad list.
static unsigned groupList(const char* text) {
    // Each digit sets the bit of its own value, so "4,5,6" gives 16 + 32 + 64 = 112 and bit 0
    // stays clear. Commas are skipped wherever they stand; "12" is refused because a digit must be
    // followed by a comma or the end.
    unsigned bits = 0;
    for (const char* p = text; *p; p++) {
        if (*p == ',') continue;
        if (*p < '1' || *p > '6' || (p[1] && p[1] != ',')) return 0;
        bits |= 1u << (*p - '0');
    }
    return bits;
}

// Returns 0 for a command line that earns the usage text. *data and *out must come in null: a set
// *data marks a second data file, and the last line tests that both were given. Both end up
// pointing into argv, and settings not named keep what s held.
static int readOptions(int argc, char** argv, TuneSettings& s, const char** data, const char** out) {
    for (int i = 0; i < argc; i++) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        bool valued = a[0] == '-';
        if (valued && !v) return 0;
        long n = 0;
        if (!valued) {
            if (*data) return 0;
            *data = a;
            continue;
        }
        // Steps over the value, so one that begins with '-' is not taken for an option.
        i++;
        // A value that fails its check makes its condition false and ends in the last else, like
        // an unknown option.
        if (std::strcmp(a, "--out") == 0) *out = v;
        else if (std::strcmp(a, "--threads") == 0 && readWholeNumber(v, 1, MAX_TUNE_THREADS, &n)) s.threads = int(n);
        else if (std::strcmp(a, "--epochs") == 0 && readWholeNumber(v, 1, MAX_EPOCHS, &n)) s.epochs = int(n);
        else if (std::strcmp(a, "--passes") == 0 && readWholeNumber(v, 1, MAX_PASSES, &n)) s.passes = int(n);
        else if (std::strcmp(a, "--rate") == 0 && std::atof(v) > 0 && std::atof(v) <= 100) s.rate = std::atof(v);
        else if (std::strcmp(a, "--groups") == 0 && groupList(v)) s.groups = groupList(v);
        else return 0;
    }
    return *data && *out;
}

int tuneCommand(int argc, char** argv) {
    TuneSettings settings;
    settings.log = stdout;
    const char *dataPath = nullptr, *outPath = nullptr;
    if (!readOptions(argc, argv, settings, &dataPath, &outPath)) return usage();
    initTables();
    FILE* in = std::fopen(dataPath, "rb");
    if (!in) {
        std::fprintf(stderr, "tune: cannot read %s\n", dataPath);
        return 1;
    }
    TuneData data;
    std::string error;
    int ok = readTuneData(in, data, &error);
    std::fclose(in);
    if (!ok) {
        std::fprintf(stderr, "tune: %s: %s\n", dataPath, error.c_str());
        return 1;
    }
    if (data.fens.size() < size_t(HELD_OUT_EVERY)) {
        std::fprintf(stderr, "tune: %s: too few positions (%zu)\n", dataPath, data.fens.size());
        return 1;
    }
    int64_t start = clockNow();
    TuneReport r;
    EvalWeights fitted = tuneWeights(data, DesignWeights, settings, &r);
    // clockNow counts milliseconds: a difference of 2500 prints as 2.5 s.
    double seconds = double(clockNow() - start) / 1000;
    char comment[512];
    std::snprintf(comment, sizeof comment,
                  "Fitted by zorvik tune to %d positions (%d held out): K %.4f, loss %.6f -> %.6f, held out %.6f -> %.6f",
                  r.trainPositions, r.heldPositions, r.k, r.trainBefore, r.trainAfter, r.heldBefore, r.heldAfter);
    // Opening empties an existing file, so it waits until the data has been read and fitted; an
    // earlier failure leaves the old table as it was.
    FILE* out = std::fopen(outPath, "wb");
    // Buffered text may reach the disk only in fclose, so its result counts as part of the write.
    if (!out || !writeWeights(out, fitted, comment) || std::fclose(out) != 0) {
        std::fprintf(stderr, "tune: cannot write %s\n", outPath);
        return 1;
    }
    std::printf("%s\n%d weights in %.1f s on %d threads; written to %s\n", comment, r.weightsFitted, seconds,
                settings.threads, outPath);
    return 0;
}
