// score.h: the score scale every search level, the evaluation's callers and
// the engine's turn share. Scores are from the side to move's view, in
// hundredths of a pawn; 0 is a draw.
#pragma once

// constants

constexpr int INFINITY_SCORE = 1000000;  // bounds every window; 1000000 - ply wins the king
constexpr int MATE_SCORE = 999999;       // a side mated at ply p scores p - 999999
constexpr int MATE_THRESHOLD = 999900;   // beyond this a score is a forced mate
constexpr int MATE_AT_ONCE = MATE_SCORE - 1; // root score of a move that mates at once
// A position the endgame tables call won, p plies below the root, scores
// TABLE_WIN_SCORE - p: below every mate, so a mate the search finds is
// preferred, and far above every evaluation.
constexpr int TABLE_WIN_SCORE = 990000;
constexpr int TABLE_WIN_THRESHOLD = TABLE_WIN_SCORE - 1000;  // beyond this, up to the mates, a table win

// functions

// A score that announces a forced mate, for either side.
inline bool isMateScore(int score) { return score > MATE_THRESHOLD || score < -MATE_THRESHOLD; }
// A score that comes from the endgame tables' win or loss, for either side.
inline bool isTableScore(int score) {
    const int a = score < 0 ? -score : score;
    return a > TABLE_WIN_THRESHOLD && a <= TABLE_WIN_SCORE;
}
