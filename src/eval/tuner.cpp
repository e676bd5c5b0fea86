// tuner.cpp: the weight fit. Each position's score is made linear in the
// weights around the current table: the change of the score when one
// weight moves up and down by a step, for every weight the position can
// feel. Adam then walks the weights down the mean squared error between
// the results and the sigmoid of the linear scores, all positions in every
// step; a further pass makes the scores linear again at the fitted table.
// The work is split over threads by position.
#include "eval/tuner.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "board/fen.h"
#include "board/position.h"
#include "eval/evaluate.h"

// constants

constexpr int FD_STEP = 16;               // weight step of the score's slope
constexpr int WINDOW = 1000000;           // full window: no lazy exit
constexpr double LN10_400 = 2.302585092994046 / 400;
constexpr int LINE_SIZE = 512;            // longest data line accepted

// types

// How a weight can matter to a position: always worth trying, or only with
// a piece of the type on the square (piece-square entries) or on the board
// (piece values).
struct WeightUse {
    int index;      // into weightInts
    int type;       // piece type of a value or square entry, 0 for any other weight
    int square;     // White-oriented square of a square entry, -1 otherwise
};

struct Slope {
    uint16_t weight;  // into the fitted weights
    float value;      // score change per weight unit
};

// One training position made linear: score = base + sum of slope * (w - w0).
struct LinearScore {
    float result;
    float base;
    std::vector<Slope> slopes;
};

// functions

static bool inSubset(int i, TuneSubset subset) {
    bool held = i % HELD_OUT_EVERY == HELD_OUT_EVERY - 1;
    return subset == TuneSubset::all || (subset == TuneSubset::heldOut) == held;
}

static double sigmoid(double k, double score) { return 1 / (1 + std::exp(-k * LN10_400 * score)); }

// Runs body(thread, begin, end) on `threads` threads over slices of [0, n).
template <class Body>
static void parallelFor(int n, int threads, Body body) {
    if (threads < 1) threads = 1;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; t++) {
        int begin = int(int64_t(n) * t / threads), end = int(int64_t(n) * (t + 1) / threads);
        pool.emplace_back([=, &body] { body(t, begin, end); });
    }
    for (std::thread& th : pool) th.join();
}

// The score of the set-up position from White's view, nothing cached.
static int whiteScore(const Position& p, EvalScratch& es) {
    clearEvalCache(es);
    int v = evaluate(p, es, -WINDOW, WINDOW);
    return p.sideToMove == WHITE ? v : -v;
}

// The result field: "1-0", "0-1", "1/2-1/2" or a number from 0 to 1.
static bool parseResult(const char* text, float* result) {
    if (std::strcmp(text, "1-0") == 0) return *result = 1, true;
    if (std::strcmp(text, "0-1") == 0) return *result = 0, true;
    if (std::strcmp(text, "1/2-1/2") == 0) return *result = 0.5f, true;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v >= 0 && v <= 1)) return false;
    *result = float(v);
    return true;
}

int readTuneData(FILE* in, TuneData& data, std::string* error) {
    auto p = std::make_unique<Position>();
    char line[LINE_SIZE];
    for (int number = 1; std::fgets(line, sizeof line, in); number++) {
        size_t n = std::strlen(line);
        if (n == sizeof line - 1 && line[n - 1] != '\n') {
            *error = "line " + std::to_string(number) + ": too long";
            return 0;
        }
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r' || line[n - 1] == ' ')) line[--n] = '\0';
        if (n == 0 || line[0] == '#') continue;
        char* space = std::strrchr(line, ' ');
        float result = 0;
        if (!space || !parseResult(space + 1, &result)) {
            *error = "line " + std::to_string(number) + ": no result at the end";
            return 0;
        }
        *space = '\0';
        if (!setupFen(*p, line)) {
            *error = "line " + std::to_string(number) + ": not a legal position";
            return 0;
        }
        data.fens.emplace_back(line);
        data.results.push_back(result);
    }
    return 1;
}

// The weights of the chosen groups, with the piece each one needs.
static std::vector<WeightUse> fittedWeights(unsigned groups) {
    std::vector<WeightUse> uses;
    for (int f = 0; f < WeightFieldCount; f++) {
        const WeightField& field = WeightFields[f];
        if (field.group == 0 || !(groups & (1u << field.group))) continue;
        int first = int(field.offset / sizeof(int));
        bool value = field.offset == offsetof(EvalWeights, valueMg) || field.offset == offsetof(EvalWeights, valueEg);
        bool squares = field.offset == offsetof(EvalWeights, pstMg) || field.offset == offsetof(EvalWeights, pstEg);
        bool king = field.offset == offsetof(EvalWeights, kingMg) || field.offset == offsetof(EvalWeights, kingEg);
        for (int i = 0; i < field.count; i++) {
            WeightUse u{first + i, 0, -1};
            if (value) u.type = i;
            if (squares) u.type = i / 64, u.square = i % 64;
            if (king) u.type = KING, u.square = i;
            // entries no piece reads: values and tables of no type, pawns on the end rows
            if ((value || squares) && (u.type < PAWN || u.type > QUEEN)) continue;
            if (squares && u.type == PAWN && (u.square < 8 || u.square >= 56)) continue;
            uses.push_back(u);
        }
    }
    return uses;
}

static bool feels(const Position& p, const WeightUse& u) {
    if (u.type == 0) return true;
    if (u.square < 0) return p.pieceCount[WHITE][u.type] + p.pieceCount[BLACK][u.type] > 0;
    return holds(p, WHITE, u.type, u.square) || holds(p, BLACK, u.type, u.square ^ 56);
}

// Every training position's score and its slopes at the table w.
static std::vector<LinearScore> linearise(const TuneData& data, const EvalWeights& w,
                                          const std::vector<WeightUse>& uses, int threads) {
    std::vector<int> rows;
    for (int i = 0; i < int(data.fens.size()); i++)
        if (inSubset(i, TuneSubset::training)) rows.push_back(i);
    std::vector<LinearScore> out(rows.size());
    parallelFor(int(rows.size()), threads, [&](int, int begin, int end) {
        auto p = std::make_unique<Position>();
        auto table = std::make_unique<EvalWeights>(w);
        auto es = std::make_unique<EvalScratch>();
        es->weights = table.get();
        int* ints = weightInts(*table);
        for (int r = begin; r < end; r++) {
            setupFen(*p, data.fens[rows[r]].c_str());
            LinearScore& ls = out[r];
            ls.result = data.results[rows[r]];
            ls.base = float(whiteScore(*p, *es));
            for (int k = 0; k < int(uses.size()); k++) {
                if (!feels(*p, uses[k])) continue;
                int& x = ints[uses[k].index];
                int old = x;
                x = old + FD_STEP;
                int up = whiteScore(*p, *es);
                x = old - FD_STEP;
                int down = whiteScore(*p, *es);
                x = old;
                if (up != down) ls.slopes.push_back(Slope{uint16_t(k), float(up - down) / (2 * FD_STEP)});
            }
        }
    });
    return out;
}

// Loss of the linear scores at weights x (offsets from x0), and its gradient.
static double linearLoss(const std::vector<LinearScore>& scores, const std::vector<double>& delta, double k,
                         int threads, std::vector<double>* gradient) {
    int n = int(delta.size());
    std::vector<std::vector<double>> grads(threads, std::vector<double>(n, 0.0));
    std::vector<double> losses(threads, 0.0);
    parallelFor(int(scores.size()), threads, [&](int t, int begin, int end) {
        std::vector<double>& g = grads[t];
        double loss = 0;
        for (int i = begin; i < end; i++) {
            const LinearScore& ls = scores[i];
            double e = ls.base;
            for (const Slope& s : ls.slopes) e += s.value * delta[s.weight];
            double sg = sigmoid(k, e), err = ls.result - sg;
            loss += err * err;
            double d = -2 * err * sg * (1 - sg) * k * LN10_400;
            for (const Slope& s : ls.slopes) g[s.weight] += d * s.value;
        }
        losses[t] = loss;
    });
    double loss = 0;
    gradient->assign(n, 0.0);
    for (int t = 0; t < threads; t++) {
        loss += losses[t];
        for (int j = 0; j < n; j++) (*gradient)[j] += grads[t][j];
    }
    double count = scores.empty() ? 1 : double(scores.size());
    for (double& g : *gradient) g /= count;
    return loss / count;
}

// Scores of the subset's positions with w, from White's view.
static std::vector<int> subsetScores(const TuneData& data, const EvalWeights& w, TuneSubset subset, int threads,
                                     std::vector<float>* results) {
    std::vector<int> rows;
    for (int i = 0; i < int(data.fens.size()); i++)
        if (inSubset(i, subset)) rows.push_back(i);
    std::vector<int> scores(rows.size());
    parallelFor(int(rows.size()), threads, [&](int, int begin, int end) {
        auto p = std::make_unique<Position>();
        auto es = std::make_unique<EvalScratch>();
        es->weights = &w;
        for (int r = begin; r < end; r++) {
            setupFen(*p, data.fens[rows[r]].c_str());
            scores[r] = whiteScore(*p, *es);
        }
    });
    results->clear();
    for (int r : rows) results->push_back(data.results[r]);
    return scores;
}

static double meanError(const std::vector<int>& scores, const std::vector<float>& results, double k) {
    double sum = 0;
    for (size_t i = 0; i < scores.size(); i++) {
        double err = results[i] - sigmoid(k, scores[i]);
        sum += err * err;
    }
    return scores.empty() ? 0 : sum / double(scores.size());
}

double evaluationLoss(const TuneData& data, const EvalWeights& w, double k, TuneSubset subset, int threads) {
    std::vector<float> results;
    std::vector<int> scores = subsetScores(data, w, subset, threads, &results);
    return meanError(scores, results, k);
}

// Golden-section search: the loss is one-dimensional and smooth in K.
double fitScaling(const TuneData& data, const EvalWeights& w, int threads) {
    std::vector<float> results;
    std::vector<int> scores = subsetScores(data, w, TuneSubset::training, threads, &results);
    const double phi = 0.6180339887498949;
    double lo = 0.05, hi = 5;
    double a = hi - phi * (hi - lo), b = lo + phi * (hi - lo);
    double fa = meanError(scores, results, a), fb = meanError(scores, results, b);
    for (int i = 0; i < 60; i++) {
        if (fa < fb) {
            hi = b, b = a, fb = fa;
            a = hi - phi * (hi - lo), fa = meanError(scores, results, a);
        } else {
            lo = a, a = b, fa = fb;
            b = lo + phi * (hi - lo), fb = meanError(scores, results, b);
        }
    }
    return (lo + hi) / 2;
}

// One pass: Adam over the linear scores made at `at`; returns the rounded table.
static EvalWeights adamPass(const std::vector<LinearScore>& scores, const EvalWeights& at,
                            const std::vector<WeightUse>& uses, double k, const TuneSettings& settings, int pass) {
    int n = int(uses.size());
    std::vector<double> delta(n, 0.0), m(n, 0.0), v(n, 0.0), g;
    const double beta1 = 0.9, beta2 = 0.999, eps = 1e-8;
    double b1 = 1, b2 = 1;
    for (int epoch = 1; epoch <= settings.epochs; epoch++) {
        double loss = linearLoss(scores, delta, k, settings.threads, &g);
        b1 *= beta1, b2 *= beta2;
        for (int j = 0; j < n; j++) {
            m[j] = beta1 * m[j] + (1 - beta1) * g[j];
            v[j] = beta2 * v[j] + (1 - beta2) * g[j] * g[j];
            delta[j] -= settings.rate * (m[j] / (1 - b1)) / (std::sqrt(v[j] / (1 - b2)) + eps);
        }
        if (settings.log) std::fprintf(settings.log, "pass %d epoch %d loss %.6f\n", pass, epoch, loss);
    }
    EvalWeights out = at;
    int* ints = weightInts(out);
    for (int j = 0; j < n; j++) ints[uses[j].index] += int(std::lround(delta[j]));
    return out;
}

EvalWeights tuneWeights(const TuneData& data, const EvalWeights& start, const TuneSettings& settings,
                        TuneReport* report) {
    std::vector<WeightUse> uses = fittedWeights(settings.groups);
    TuneReport r;
    for (int i = 0; i < int(data.fens.size()); i++) (inSubset(i, TuneSubset::heldOut) ? r.heldPositions : r.trainPositions)++;
    r.weightsFitted = int(uses.size());
    r.k = fitScaling(data, start, settings.threads);
    r.trainBefore = evaluationLoss(data, start, r.k, TuneSubset::training, settings.threads);
    r.heldBefore = evaluationLoss(data, start, r.k, TuneSubset::heldOut, settings.threads);
    if (settings.log)
        std::fprintf(settings.log, "K %.4f, %d training and %d held-out positions, %d weights; loss %.6f, held out %.6f\n",
                     r.k, r.trainPositions, r.heldPositions, r.weightsFitted, r.trainBefore, r.heldBefore);
    EvalWeights w = start;
    for (int pass = 1; pass <= settings.passes; pass++) {
        std::vector<LinearScore> scores = linearise(data, w, uses, settings.threads);
        w = adamPass(scores, w, uses, r.k, settings, pass);
        if (settings.log)
            std::fprintf(settings.log, "pass %d: loss %.6f, held out %.6f\n", pass,
                         evaluationLoss(data, w, r.k, TuneSubset::training, settings.threads),
                         evaluationLoss(data, w, r.k, TuneSubset::heldOut, settings.threads));
    }
    r.trainAfter = evaluationLoss(data, w, r.k, TuneSubset::training, settings.threads);
    r.heldAfter = evaluationLoss(data, w, r.k, TuneSubset::heldOut, settings.threads);
    if (report) *report = r;
    return w;
}
