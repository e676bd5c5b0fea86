// settings.cpp: the settings both protocols offer, and what changing them
// does to the tables, the book and the learn file.
#include "engine/settings.h"

#include "book/bookfile.h"
#include "book/postable.h"
#include "engine/clockrules.h"
#include "engine/files.h"
#include "search/hash.h"
#include "search/skill.h"
#include "search/search.h"
#include "search/threads.h"

// variables

bool ownBook = true;
bool learning = true;
int  skillLevel = MAX_SKILL_LEVEL;
bool limitStrength = false;
int  playElo = DEFAULT_PLAY_ELO;
bool ponderOn = false;
int multiPvLines = 1;
static bool reloadBook = false;   // Clear Learning was pressed: the book comes back at the next new game
// The endgame tables and how the searches use them, one set for the process
// (the library behind them keeps its tables process-wide).
static Tablebases tables;
static TablebaseUse tableUse = {};

// functions

int setHashMegabytes(int64_t mb) {
    if (mb < 1 || mb > UCI_MAX_HASH_MB) return HASH_OUT_OF_RANGE;
    return hashResize(uint64_t(mb) << 20) ? HASH_SET : HASH_NO_MEMORY;
}

bool setThreads(int64_t threads) {
    if (threads < 1 || threads > MAX_THREADS) return false;
    setSearchThreads(int(threads));
    return true;
}

void setOwnBook(bool on) { ownBook = on; }

bool setSkillLevel(int64_t level) {
    if (level < 0 || level > MAX_SKILL_LEVEL) return false;
    skillLevel = int(level);
    return true;
}

bool setPlayElo(int64_t elo) {
    if (elo < MIN_PLAY_ELO || elo > MAX_PLAY_ELO) return false;
    playElo = int(elo);
    return true;
}

void setLimitStrength(bool on) { limitStrength = on; }

double playingSkill() {
    if (limitStrength) return skillForElo(playElo);
    return skillLevel >= MAX_SKILL_LEVEL ? FULL_SKILL : double(skillLevel);
}

void applyPlayingStrength(SearchLimits* limits) {
    limits->skill = playingSkill();
    if (limits->skill < FULL_SKILL) limits->learn = false;
}

// With learning off the learn file also stays as it was at shutdown.
void setLearning(bool on) { learning = saveLearnedPositions = on; }

void clearLearning() {
    clearPositionTable();
    reloadBook = true;
}

bool setMultiPv(int64_t lines) {
    if (lines < 1 || lines > MAX_MULTI_PV) return false;
    multiPvLines = int(lines);
    return true;
}

bool setMoveOverhead(int64_t ms) {
    if (ms < 0 || ms > MAX_MOVE_OVERHEAD) return false;
    moveOverhead = ms;
    return true;
}

void clearHash() {
    hashClear();
    forgetEvaluations();
}

TableLoad setTablePath(const std::string& path) {
    TableLoad r = tables.load(path);
    tableUse.tables = tables.largest() > 0 ? &tables : nullptr;
    return r;
}

const std::string& tablePath() { return tables.path(); }

bool setTableProbeDepth(int64_t depth) {
    if (depth < 1 || depth > MAX_TABLE_PROBE_DEPTH) return false;
    tableUse.probeDepth = int(depth);
    return true;
}

int tableProbeDepth() { return tableUse.probeDepth; }

void setTableFiftyMoveRule(bool on) { tableUse.fiftyMoveRule = on; }

bool tableFiftyMoveRule() { return tableUse.fiftyMoveRule; }

void applyTablebases(SearchLimits* limits) { limits->tablebases = tableUse; }

void settingsNewGame() {
    if (!reloadBook) return;
    reloadBook = false;
    loadBook(bookPath);
}
