// settings.h: the settings both protocols offer the user (Hash, Threads,
// OwnBook, Learning, Clear Learning, Ponder, MultiPV, Move Overhead, Clear
// Hash, Search, the level of play: Skill Level, UCI_LimitStrength, UCI_Elo,
// and the endgame tables: SyzygyPath, SyzygyProbeDepth, Syzygy50MoveRule):
// their values and the one way of changing them.
// Each protocol reads its own value words and tells a refusal its own way.
#pragma once

// includes

#include <cstdint>
#include <string>

#include "engine/clockrules.h"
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

// types

// The settings, one record the engine owns; both protocols change it
// through the functions below.
struct Settings {
    bool ownBook = true;        // the engine plays book moves
    bool learning = true;       // the engine probes, learns and saves learned positions
    bool saveLearned = true;    // false: the learn file is left as it is at shutdown
    int  skillLevel = MAX_SKILL_LEVEL;   // Skill Level, 0..MAX_SKILL_LEVEL
    bool limitStrength = false; // UCI_LimitStrength: UCI_Elo, not Skill Level, sets the level
    int  playElo = DEFAULT_PLAY_ELO;     // UCI_Elo, MIN_PLAY_ELO..MAX_PLAY_ELO (search/skill.h)
    bool ponderOn = false;      // the engine thinks on the opponent's time (WinBoard "hard"; UCI "Ponder" only tells)
    int  multiPvLines = 1;      // lines an analysis reports (MultiPV), 1 the plain search
    // What a move may cost beyond its budget, kept on a known clock for this
    // move and every later one ("Move Overhead").
    int64_t moveOverhead = MOVE_OVERHEAD;
    SearchKind search = SearchKind::classic;  // the alpha-beta of every search (Search: classic or modern)
    bool reloadBook = false;    // Clear Learning was pressed: the book comes back at the next new game
    // The endgame tables and how the searches use them (the library behind
    // them keeps its tables process-wide: one Settings loads them).
    Tablebases tables;
    TablebaseUse tableUse = {};
};

// functions

// The Hash setting in MB (-1 for text that is no number); a HashChange.
extern int  setHashMegabytes(int64_t mb);
// Searchers per move (1..MAX_THREADS); false, and nothing changed, outside that range.
extern bool setThreads(int64_t threads);
extern void setOwnBook(Settings& s, bool on);
// Skill Level (0..MAX_SKILL_LEVEL) and UCI_Elo (MIN_PLAY_ELO..MAX_PLAY_ELO);
// false, and nothing changed, outside the range.
extern bool setSkillLevel(Settings& s, int64_t level);
extern bool setPlayElo(Settings& s, int64_t elo);
extern void setLimitStrength(Settings& s, bool on);
// The level the engine plays its moves at: FULL_SKILL (search/skill.h)
// unless UCI_LimitStrength or a Skill Level below the top weakens it.
extern double playingSkill(const Settings& s);
// Puts the level of play into the limits of a move to be played: a
// weakened move learns nothing.
extern void applyPlayingStrength(const Settings& s, SearchLimits* limits);
extern void setLearning(Settings& s, bool on);
// Drops every book and learned position; the book is read again at the
// next new game (settingsNewGame).
extern void clearLearning(Settings& s);
// Lines of analysis (1..MAX_MULTI_PV); false, and nothing changed, outside that range.
extern bool setMultiPv(Settings& s, int64_t lines);
// The Search setting by its value word ("classic", "modern"); false, and
// nothing changed, for any other.
extern bool setSearchKind(Settings& s, const char* name);
// Move Overhead in ms (0..MAX_MOVE_OVERHEAD); false, and nothing changed, outside that range.
extern bool setMoveOverhead(Settings& s, int64_t ms);
// Empties the transposition table and the evaluation caches.
extern void clearHash();
// SyzygyPath: the endgame tables of the folders in path (TABLE_PATH_SEPARATOR
// between them) from now on, for every search; what the load came to. A
// path that cannot be read or holds no tables changes nothing.
extern TableLoad setTablePath(Settings& s, const std::string& path);
// SyzygyProbeDepth (1..MAX_TABLE_PROBE_DEPTH); false, and nothing changed, outside that range.
extern bool setTableProbeDepth(Settings& s, int64_t depth);
// Syzygy50MoveRule: a win the 50-move rule draws counts as a draw.
extern void setTableFiftyMoveRule(Settings& s, bool on);
// Puts the tables in use, if any, into the limits of a search.
extern void applyTablebases(const Settings& s, SearchLimits* limits);
// A new game begins: the book (at bookPath) comes back after a Clear Learning.
extern void settingsNewGame(Settings& s, const std::string& bookPath);
