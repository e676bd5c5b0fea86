// settings.h: the settings both protocols offer the user (Hash, Threads,
// OwnBook, Learning, Clear Learning, Ponder, MultiPV, Move Overhead, Clear
// Hash, the level of play: Skill Level, UCI_LimitStrength, UCI_Elo, and the
// endgame tables: SyzygyPath, SyzygyProbeDepth, Syzygy50MoveRule):
// their values and the one way of changing them.
// Each protocol reads its own value words and tells a refusal its own way.
#pragma once

// includes

#include <cstdint>
#include <string>

#include "search/search.h"
#include "tablebase/tablebase.h"

// constants

constexpr int UCI_DEFAULT_HASH_MB = 24;    // the two tables at their start-up size
#ifdef ZORVIK_FUZZ_LIMITS
constexpr int UCI_MAX_HASH_MB = 8;         // the input fuzzer's build keeps its memory small
#else
constexpr int UCI_MAX_HASH_MB = 4096;      // largest Hash a user may set
#endif

constexpr int MAX_THREADS = 256;           // largest Threads a user may set

constexpr int MAX_SKILL_LEVEL = 20;        // Skill Level of the full search
constexpr int DEFAULT_PLAY_ELO = 1500;     // UCI_Elo until the user sets one

constexpr int MAX_TABLE_PROBE_DEPTH = 100; // largest SyzygyProbeDepth

// What a change of the Hash setting came to.
enum HashChange : int {
    HASH_SET = 0,
    HASH_OUT_OF_RANGE = 1,   // not a number from 1 to UCI_MAX_HASH_MB
    HASH_NO_MEMORY = 2,      // the tables could not grow; they stay as they were
};

// variables

extern bool ownBook;    // the engine plays book moves
extern bool learning;   // the engine probes, learns and saves learned positions
extern int  skillLevel;     // Skill Level, 0..MAX_SKILL_LEVEL
extern bool limitStrength;  // UCI_LimitStrength: UCI_Elo, not Skill Level, sets the level
extern int  playElo;        // UCI_Elo, MIN_PLAY_ELO..MAX_PLAY_ELO (search/skill.h)
extern bool ponderOn;   // the engine thinks on the opponent's time (WinBoard "hard"; UCI "Ponder" only tells)
extern int  multiPvLines;  // lines an analysis reports (MultiPV), 1 the plain search

// functions

// The Hash setting in MB (-1 for text that is no number); a HashChange.
extern int  setHashMegabytes(int64_t mb);
// Searchers per move (1..MAX_THREADS); false, and nothing changed, outside that range.
extern bool setThreads(int64_t threads);
extern void setOwnBook(bool on);
// Skill Level (0..MAX_SKILL_LEVEL) and UCI_Elo (MIN_PLAY_ELO..MAX_PLAY_ELO);
// false, and nothing changed, outside the range.
extern bool setSkillLevel(int64_t level);
extern bool setPlayElo(int64_t elo);
extern void setLimitStrength(bool on);
// The level the engine plays its moves at: FULL_SKILL (search/skill.h)
// unless UCI_LimitStrength or a Skill Level below the top weakens it.
extern double playingSkill();
// Puts the level of play into the limits of a move to be played: a
// weakened move learns nothing.
extern void applyPlayingStrength(SearchLimits* limits);
extern void setLearning(bool on);
// Drops every book and learned position; the book is read again at the
// next new game (settingsNewGame).
extern void clearLearning();
// Lines of analysis (1..MAX_MULTI_PV); false, and nothing changed, outside that range.
extern bool setMultiPv(int64_t lines);
// Move Overhead in ms (0..MAX_MOVE_OVERHEAD); false, and nothing changed, outside that range.
extern bool setMoveOverhead(int64_t ms);
// Empties the transposition table and the evaluation caches.
extern void clearHash();
// SyzygyPath: the endgame tables of the folders in path (TABLE_PATH_SEPARATOR
// between them) from now on, for every search; what the load came to. A
// path that cannot be read or holds no tables changes nothing.
extern TableLoad setTablePath(const std::string& path);
// the path in use, "" for none
extern const std::string& tablePath();
// SyzygyProbeDepth (1..MAX_TABLE_PROBE_DEPTH); false, and nothing changed, outside that range.
extern bool setTableProbeDepth(int64_t depth);
extern int  tableProbeDepth();
// Syzygy50MoveRule: a win the 50-move rule draws counts as a draw.
extern void setTableFiftyMoveRule(bool on);
extern bool tableFiftyMoveRule();
// Puts the tables in use, if any, into the limits of a search.
extern void applyTablebases(SearchLimits* limits);
// A new game begins: the book comes back after a Clear Learning.
extern void settingsNewGame();
