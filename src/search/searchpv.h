// searchpv.h: the principal-variation search at the root and along the
// expected line, the root bookkeeping of an iteration, and the thinking line.
#pragma once

// includes

#include <cstddef>
#include <cstdint>

#include "board/position.h"

// constants

constexpr int PV_PRINT_MOVES = 14;       // moves of the line a thinking line shows
constexpr int ROOT_BEST_BAND = 1000000;  // root moves that became best score above every other
constexpr int THINKING_LINE_SIZE = 1024; // room for one thinking line
constexpr int INTERFACE_MATE = 100000;   // interfaces read 100000 + n as "mates in n", its negation as "mated in n"

// functions

// Open-window search of the root or of a node on the expected line.
extern int  searchPv(int alpha, int beta, int depth, bool inCheck, Move pvOut[], Move* bestOut);
// dst becomes m followed by src's line from the next ply on.
extern void updatePv(Move dst[], const Move src[], Move m);
// A score as interfaces show it: mates as +-(100000 + moves to mate), the
// rest unchanged.
extern int  interfaceScore(int score);
// Writes the thinking line "depth score time nodes line" (without the
// newline) into out; elapsed is in ms, the line's time in hundredths.
extern void formatThinking(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes,
                           const Move pv[]);
// Writes the UCI form "info depth D score cp X|mate N time MS nodes N nps N
// pv ..." (without the newline) into out; elapsed is in ms.
extern void formatUciInfo(char* out, size_t size, int depth, int score, int64_t elapsed, uint64_t nodes,
                          const Move pv[]);
// Prints the thinking line of a new best root move, in the form the limits ask for.
extern void printThinking(int depth, int score, int64_t elapsed, uint64_t nodes, const Move pv[]);
