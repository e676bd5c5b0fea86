// skill.h: the weakened levels of play. A level searches a small node
// budget in which every root move gets an exact score, then picks among the
// best few root moves with a chance that falls with each move's loss
// against the best. Weaker levels see less deep, look wider and accept
// bigger losses; from the middle levels up no choice may lose a piece.
#pragma once

// includes

#include <cstdint>

#include "search/search.h"

struct SearchWorker;

// constants

constexpr double FULL_SKILL = 20.0;       // the engine's own search, unweakened
constexpr int MIDDLE_SKILL = 6;           // from here up no choice may give away a piece
constexpr int PIECE_SAFE_MARGIN = 150;    // widest margin of those levels: below a minor piece's value
constexpr int MIN_PLAY_ELO = 1000;        // the weakest UCI_Elo the engine offers
extern const int MAX_PLAY_ELO;            // UCI_Elo of the engine at full strength

// types

// What one level does.
struct SkillParams {
    uint64_t nodes;    // node budget of a move: no iteration starts that would end beyond it
    int margin;        // a move may be chosen when it scores at most this much below the best
    int temperature;   // centipawns of loss that divide a move's weight by e
    int candidates;    // the best so many moves take part in the choice
};

// functions

// The parameters of a level (0 .. FULL_SKILL; fractions lie between the
// levels around them).
extern SkillParams skillParams(double skill);
// The level whose play the games measured at elo (clamped to
// MIN_PLAY_ELO .. MAX_PLAY_ELO); FULL_SKILL at MAX_PLAY_ELO.
extern double skillForElo(int elo);
// Restarts the generator the levels choose with (tests; else it starts
// from the system's entropy).
extern void seedSkillChoice(uint64_t seed);
// Index (0 .. n-1) of the move a level plays among n root moves with these
// exact scores (side to move's view).
extern int chooseSkillMove(const int scores[], int n, const SkillParams& p);
// think's weakened search of the root list w.moves[first..end-1] (already
// statically ordered), at the level of w.st.limits.skill. Fills *result
// with the chosen move, its score and the depth behind it; learns nothing.
extern void skillThink(SearchWorker& w, int first, int end, ThinkResult* result);
