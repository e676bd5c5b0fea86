// wboptions.cpp: the option features and the "option" command of the
// WinBoard protocol, over the settings the UCI options change too.
#include "protocol/wboptions.h"

#include <cstdio>

#include "engine/clockrules.h"
#include "engine/settings.h"
#include "search/skill.h"

// constants

// The engine's options as the interface's settings dialog shows them; the
// same settings as the UCI options of the same names.
static const char OPTION_HASH[] = "Hash";
static const char OPTION_THREADS[] = "Threads";
// From here on each name is used twice: printed in a feature line and compared with the name the
// interface sends back. One constant for both keeps them equal. Some refusal texts below spell the
// name out again, so a renamed option has to be changed there too.
static const char OPTION_OWN_BOOK[] = "OwnBook";
static const char OPTION_LEARNING[] = "Learning";
static const char OPTION_CLEAR_LEARNING[] = "Clear Learning";
static const char OPTION_SKILL_LEVEL[] = "Skill Level";
static const char OPTION_LIMIT_STRENGTH[] = "UCI_LimitStrength";
static const char OPTION_ELO[] = "UCI_Elo";
static const char OPTION_MULTI_PV[] = "MultiPV";
static const char OPTION_MOVE_OVERHEAD[] = "Move Overhead";
static const char OPTION_CLEAR_HASH[] = "Clear Hash";
static const char OPTION_SEARCH[] = "Search";
static const char OPTION_TABLE_PATH[] = "SyzygyPath";
static const char OPTION_TABLE_DEPTH[] = "SyzygyProbeDepth";
static const char OPTION_TABLE_RULE[] = "Syzygy50MoveRule";

// functions

// Hash and Threads are left out: the interface sets them with "memory" and
// "cores" from fields of its own, and a second field for each would show a
// value the other one overrides. "option Hash=N" and "option Threads=N"
// still work, for whoever sends them.
void printOptionFeatures(const Settings& s) {
    // A check option carries its current state as 1 or 0, the same two values readCheck accepts on
    // the way back.
    std::printf("feature option=\"%s -check %d\"\n", OPTION_OWN_BOOK, s.ownBook ? 1 : 0);
    std::printf("feature option=\"%s -check %d\"\n", OPTION_LEARNING, s.learning ? 1 : 0);
    std::printf("feature option=\"%s -button\"\n", OPTION_CLEAR_LEARNING);
    // The three numbers of a spin are the current value, the least and the greatest. They only
    // tell the dialog its limits; winboardOption has the setter test a value again when it
    // arrives.
    std::printf("feature option=\"%s -spin %d 0 %d\"\n", OPTION_SKILL_LEVEL, s.skillLevel, MAX_SKILL_LEVEL);
    std::printf("feature option=\"%s -check %d\"\n", OPTION_LIMIT_STRENGTH, s.limitStrength ? 1 : 0);
    std::printf("feature option=\"%s -spin %d %d %d\"\n", OPTION_ELO, s.playElo, MIN_PLAY_ELO, MAX_PLAY_ELO);
    std::printf("feature option=\"%s -spin %d 1 %d\"\n", OPTION_MULTI_PV, s.multiPvLines, MAX_MULTI_PV);
    // The casts make the arguments match %lld on platforms where a 64-bit integer is a plain long.
    std::printf("feature option=\"%s -spin %lld 0 %lld\"\n", OPTION_MOVE_OVERHEAD, (long long)s.moveOverhead,
                (long long)MAX_MOVE_OVERHEAD);
    std::printf("feature option=\"%s -button\"\n", OPTION_CLEAR_HASH);
    const bool modern = s.search == SearchKind::modern;
    // The star marks the choice in force: with the modern search on, the line ends in "classic ///
    // *modern", otherwise in "*classic /// modern".
    std::printf("feature option=\"%s -combo %sclassic /// %smodern\"\n", OPTION_SEARCH, modern ? "" : "*",
                modern ? "*" : "");
    const std::string& path = s.tables.path();
    // With no path set, a visible word stands in, so the feature line does not end in a bare blank
    // after -path.
    std::printf("feature option=\"%s -path %s\"\n", OPTION_TABLE_PATH, path.empty() ? "<empty>" : path.c_str());
    std::printf("feature option=\"%s -spin %d 1 %d\"\n", OPTION_TABLE_DEPTH, s.tableUse.probeDepth,
                MAX_TABLE_PROBE_DEPTH);
    std::printf("feature option=\"%s -check %d\"\n", OPTION_TABLE_RULE, s.tableUse.fiftyMoveRule ? 1 : 0);
}

// A spin option's value: digits only, and not so many that they overflow.
static bool isSmallNumber(const std::string& value) {
    // The test for an empty value is needed because find_first_not_of finds nothing wrong in an
    // empty string. Nine digits give at most 999999999, which fits 32 bits; a sign or a blank is
    // refused.
    return !value.empty() && value.size() < 10 && value.find_first_not_of("0123456789") == std::string::npos;
}

static void refuseOption(const std::string& reason, const std::string& text) {
    // The reply on standard output quotes the whole option text, value included; standard error
    // gets only a short fixed tag.
    std::printf("Error (%s): option %s\n", reason.c_str(), text.c_str());
    std::fprintf(stderr, "#error: option\n");
}

// A spin option's value: at most nine digits into *n.
static bool readSpin(const std::string& value, int64_t* n) {
    // On a refusal *n is left as it was, so callers must look at the result before using it.
    if (value.empty() || value.size() >= 10 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *n = parseNumber(value.c_str());
    return true;
}

// A check option's value: 0 or 1 into *on.
static bool readCheck(const std::string& value, bool* on) {
    // Only the exact one-character texts pass: "01", "true" and an empty value are refused, and
    // *on keeps its old value.
    if (value != "0" && value != "1") return false;
    *on = value == "1";
    return true;
}

// Splits the text into name and value, then finds the one branch whose name matches exactly, case
// included. The branches for numbers check the digits here and leave the range to the setter,
// whose failure leads to the same refusal.
void winboardOption(Settings& s, const std::string& text) {
    // Only the first '=' divides, so a value such as a path may hold further ones.
    size_t eq = text.find('=');
    // Without '=' the name is the whole text. The value then needs its own case, since npos + 1
    // wraps to 0 and substr would return the whole text again.
    std::string name = text.substr(0, eq), value = eq == std::string::npos ? "" : text.substr(eq + 1);
    bool on = false;
    if (name == OPTION_HASH) {
        bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        // Text that is no number takes the out-of-range result without calling the setter, so both
        // mistakes get the same message.
        int change = digits ? setHashMegabytes(parseNumber(value.c_str())) : HASH_OUT_OF_RANGE;
        if (change == HASH_OUT_OF_RANGE)
            refuseOption("Hash must be a number from 1 to " + std::to_string(UCI_MAX_HASH_MB), text);
        else if (change == HASH_NO_MEMORY)
            refuseOption("no memory for that Hash: the tables stay as they were", text);
    } else if (name == OPTION_THREADS) {
        bool digits = !value.empty() && value.size() < 10 && value.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || !setThreads(parseNumber(value.c_str())))
            refuseOption("Threads must be a number from 1 to " + std::to_string(MAX_THREADS), text);
    } else if (name == OPTION_OWN_BOOK || name == OPTION_LEARNING || name == OPTION_LIMIT_STRENGTH) {
        // One reading serves three options. A bad value ends the chain before any setter runs, and
        // the last else can only be UCI_LimitStrength, as the outer test lets in no other name.
        if (!readCheck(value, &on)) refuseOption(name + " must be 0 or 1", text);
        else if (name == OPTION_OWN_BOOK) setOwnBook(s, on);
        else if (name == OPTION_LEARNING) setLearning(s, on);
        else setLimitStrength(s, on);
    } else if (name == OPTION_SKILL_LEVEL) {
        int64_t n = 0;
        // The order matters: the setter runs only once readSpin has filled n. "Skill Level=abc"
        // stops at the first test, and a number above the maximum at the second.
        if (!readSpin(value, &n) || !setSkillLevel(s, n))
            refuseOption("Skill Level must be a number from 0 to " + std::to_string(MAX_SKILL_LEVEL), text);
    } else if (name == OPTION_ELO) {
        int64_t n = 0;
        if (!readSpin(value, &n) || !setPlayElo(s, n))
            refuseOption("UCI_Elo must be a number from " + std::to_string(MIN_PLAY_ELO) + " to " +
                             std::to_string(MAX_PLAY_ELO),
                         text);
    } else if (name == OPTION_MULTI_PV) {
        if (!isSmallNumber(value) || !setMultiPv(s, parseNumber(value.c_str())))
            refuseOption("MultiPV must be a number from 1 to " + std::to_string(MAX_MULTI_PV), text);
    } else if (name == OPTION_MOVE_OVERHEAD) {
        if (!isSmallNumber(value) || !setMoveOverhead(s, parseNumber(value.c_str())))
            refuseOption("Move Overhead must be a number from 0 to " + std::to_string(MAX_MOVE_OVERHEAD), text);
    } else if (name == OPTION_SEARCH) {
        // The word goes to the setter unchecked, and its result alone decides whether the choice
        // is refused.
        if (!setSearchKind(s, value.c_str())) refuseOption("Search must be classic or modern", text);
    } else if (name == OPTION_TABLE_PATH) {
        // The setter's message is printed whatever the outcome, as a "#" comment line and not
        // through refuseOption.
        std::printf("# %s\n", setTablePath(s, value).message.c_str());
    } else if (name == OPTION_TABLE_DEPTH) {
        int64_t n = 0;
        if (!readSpin(value, &n) || !setTableProbeDepth(s, n))
            refuseOption("SyzygyProbeDepth must be a number from 1 to " + std::to_string(MAX_TABLE_PROBE_DEPTH), text);
    } else if (name == OPTION_TABLE_RULE) {
        if (!readCheck(value, &on)) refuseOption(name + " must be 0 or 1", text);
        else setTableFiftyMoveRule(s, on);
    } else if (name == OPTION_CLEAR_HASH && eq == std::string::npos) {
        // A button counts only without '='. "Clear Hash=1" fails this branch's test and ends as an
        // unknown option, with nothing cleared.
        clearHash();
        std::printf("# hash cleared\n");
    } else if (name == OPTION_CLEAR_LEARNING && eq == std::string::npos) {
        clearLearning(s);
        std::printf("# learned positions cleared; the book comes back at the next new game\n");
    } else {
        // Reached by names that match no branch, such as "hash=64" in lower case, and by a button
        // sent with a value.
        refuseOption("unknown option", text);
    }
}

