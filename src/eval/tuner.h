// tuner.h: fitting the evaluation's weights to game results. Positions
// with the result of the game they came from are scored by the evaluation;
// the weights are moved to minimise the mean of (result - sigmoid(K * score))^2,
// K fitted first to the starting weights.
#pragma once

// includes

#include <cstdio>
#include <string>
#include <vector>

#include "eval/weights.h"

// constants

constexpr int HELD_OUT_EVERY = 10;        // every tenth position is held out of the fit

// types

enum class TuneSubset { all, training, heldOut };

// Positions (FEN text) and their game's result from White's view: 1 a win,
// 0.5 a draw, 0 a loss (or anything between, for made-up data).
struct TuneData {
    std::vector<std::string> fens;
    std::vector<float> results;
};

struct TuneSettings {
    int threads = 1;
    int epochs = 400;             // Adam steps over the whole training set, per pass
    int passes = 1;               // fits, each from the scores at the last one's weights
    double rate = 1.0;            // Adam step size, in weight units
    unsigned groups = 0x7e;       // bit g: fit the fields of group g (1..6)
    FILE* log = nullptr;          // loss per epoch and the figures, when given
};

// The fit's figures: losses on the training positions and on the held-out tenth.
struct TuneReport {
    double k = 0;
    double trainBefore = 0, trainAfter = 0;
    double heldBefore = 0, heldAfter = 0;
    int trainPositions = 0, heldPositions = 0, weightsFitted = 0;
};

// functions

// Reads lines of FEN text and a result ("1-0", "0-1", "1/2-1/2" or a number
// from 0 to 1) at the end; blank lines and lines starting with # are
// skipped. A line that is not a legal position and a result ends the read
// with its number and reason in *error: 0.
extern int    readTuneData(FILE* in, TuneData& data, std::string* error);
// Fits the weights of the chosen groups, starting from `start`; fills the report.
extern EvalWeights tuneWeights(const TuneData& data, const EvalWeights& start, const TuneSettings& settings,
                               TuneReport* report);
// The mean squared error of the evaluation with w, scaling K, over the
// positions of the subset.
extern double evaluationLoss(const TuneData& data, const EvalWeights& w, double k, TuneSubset subset, int threads);
// The K that minimises the loss of w over the training positions.
extern double fitScaling(const TuneData& data, const EvalWeights& w, int threads);
