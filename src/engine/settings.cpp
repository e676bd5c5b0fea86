// settings.cpp: the settings both protocols offer, and what changing them
// does to the tables, the book and the learn file.
#include "engine/settings.h"

#include <string_view>

#include "book/bookfile.h"
#include "book/postable.h"
#include "search/hash.h"
#include "search/skill.h"
#include "search/search.h"
#include "search/threads.h"

// functions

int setHashMegabytes(int64_t mb) {
    // The range is tested on the signed value before the cast, so the -1 that stands for
    // unreadable text is refused here rather than turning into a huge unsigned size.
    if (mb < 1 || mb > UCI_MAX_HASH_MB) return HASH_OUT_OF_RANGE;
    // The shift turns megabytes into bytes: 24 becomes 25165824.
    return hashResize(uint64_t(mb) << 20) ? HASH_SET : HASH_NO_MEMORY;
}

bool setThreads(int64_t threads) {
    // Tested in 64 bits before narrowing: 4294967297 would otherwise wrap to 1 as an int and pass.
    if (threads < 1 || threads > MAX_THREADS) return false;
    setSearchThreads(int(threads));
    return true;
}

void setOwnBook(Settings& s, bool on) { s.ownBook = on; }

bool setSkillLevel(Settings& s, int64_t level) {
    if (level < 0 || level > MAX_SKILL_LEVEL) return false;
    s.skillLevel = int(level);
    return true;
}

bool setPlayElo(Settings& s, int64_t elo) {
    if (elo < MIN_PLAY_ELO || elo > MAX_PLAY_ELO) return false;
    s.playElo = int(elo);
    return true;
}

void setLimitStrength(Settings& s, bool on) { s.limitStrength = on; }

double playingSkill(const Settings& s) {
    // The Elo limit wins outright; skillLevel is not consulted while it is on.
    if (s.limitStrength) return skillForElo(s.playElo);
    // The top level maps to FULL_SKILL, not to its own number: 19 gives 19.0, 20 gives FULL_SKILL.
    return s.skillLevel >= MAX_SKILL_LEVEL ? FULL_SKILL : double(s.skillLevel);
}

void applyPlayingStrength(const Settings& s, SearchLimits* limits) {
    limits->search = s.search;
    limits->skill = playingSkill(s);
    // Only ever switches learning off, so a caller's false survives at full strength.
    if (limits->skill < FULL_SKILL) limits->learn = false;
}

// With learning off the learn file also stays as it was at shutdown.
void setLearning(Settings& s, bool on) { s.learning = s.saveLearned = on; }

void clearLearning(Settings& s) {
    clearPositionTable();
    s.reloadBook = true;
}

bool setMultiPv(Settings& s, int64_t lines) {
    if (lines < 1 || lines > MAX_MULTI_PV) return false;
    s.multiPvLines = int(lines);
    return true;
}

bool setSearchKind(Settings& s, const char* name) {
    // The view makes the comparisons below go by text, not by pointer; case counts, so "Modern" is
    // refused.
    const std::string_view v(name);
    if (v != "classic" && v != "modern") return false;
    s.search = v == "modern" ? SearchKind::modern : SearchKind::classic;
    return true;
}

bool setMoveOverhead(Settings& s, int64_t ms) {
    if (ms < 0 || ms > MAX_MOVE_OVERHEAD) return false;
    s.moveOverhead = ms;
    return true;
}

void clearHash() {
    hashClear();
    // the modern search keeps entries of earlier moves, which a clear must take too
    hashWipe();
    forgetEvaluations();
}

TableLoad setTablePath(Settings& s, const std::string& path) {
    TableLoad r = s.tables.load(path);
    // Decided by what is loaded now, not by r, so tables kept after a failed load stay in use. The
    // pointer leads into s itself, so s must outlive every search given it.
    s.tableUse.tables = s.tables.largest() > 0 ? &s.tables : nullptr;
    return r;
}

bool setTableProbeDepth(Settings& s, int64_t depth) {
    if (depth < 1 || depth > MAX_TABLE_PROBE_DEPTH) return false;
    s.tableUse.probeDepth = int(depth);
    return true;
}

void setTableFiftyMoveRule(Settings& s, bool on) { s.tableUse.fiftyMoveRule = on; }

void applyTablebases(const Settings& s, SearchLimits* limits) { limits->tablebases = s.tableUse; }

void settingsNewGame(Settings& s, const std::string& bookPath) {
    if (!s.reloadBook) return;
    // Cleared first, so one Clear Learning brings one reload and later new games skip it.
    s.reloadBook = false;
    loadBook(bookPath.c_str());
}
