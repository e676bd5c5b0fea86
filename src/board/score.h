// score.h: the score scale every search level, the evaluation's callers and
// the engine's turn share. Scores are from the side to move's view, in
// hundredths of a pawn; 0 is a draw.
#pragma once

// constants

constexpr int INFINITY_SCORE = 1000000;  // bounds every window; 1000000 - ply wins the king
constexpr int MATE_SCORE = 999999;       // a side mated at ply p scores p - 999999
constexpr int MATE_THRESHOLD = 999900;   // beyond this a score is a forced mate
constexpr int MATE_AT_ONCE = MATE_SCORE - 1; // root score of a move that mates at once

// functions

// A score that announces a forced mate, for either side.
inline bool isMateScore(int score) { return score > MATE_THRESHOLD || score < -MATE_THRESHOLD; }
