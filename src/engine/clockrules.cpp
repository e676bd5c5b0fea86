// clockrules.cpp: the time rules. With an unknown time control the clock is
// assumed to be split into periods of 40 moves; with a known one the clock is
// shared out over the moves to the next session (or a fixed number in sudden
// death), the increment is spent as it comes, and the fixed cost of every
// later move stays on the clock, so a short clock is never overrun: the
// extension is at most the budget again, and budget and extension together
// at most a quarter of what is usable. Budget and extension together are
// also each rule's hard limit, which the clock poll enforces whatever the
// extension says; on a clock too short for any budget the hard limit leaves
// a few ms (never more than a quarter of the clock) for the first iteration,
// which the budget never cuts, paid for by the fixed cost kept on the clock.
// A fixed time per move is a hard limit of its own: the budget is all of it
// less a small margin, and nothing extends past it.
#include "engine/clockrules.h"

#include <cstdlib>
#include <cstring>

#include "board/position.h"

// constants

static constexpr int64_t MOVES_PER_PERIOD = 40;   // an unknown clock is split into periods of 40 moves

// functions

static int64_t smaller(int64_t a, int64_t b) { return a < b ? a : b; }

// The first iteration takes a fraction of a ms and gives a searched move
// instead of the static order: even a budget of nothing leaves room for it.
static TimeSetting clockSetting(int64_t budget, int64_t extra, int64_t clockLeft) {
    int64_t least = smaller(FIRST_ITERATION_TIME, (clockLeft > 0 ? clockLeft : 0) / 4);
    return {budget, extra, budget + extra > least ? budget + extra : least};
}

int64_t parseNumber(const char* text) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v >= NUMBER_LIMIT) {
            v = NUMBER_LIMIT;
            break;
        }
    }
    return negative ? -v : v;
}

int64_t protocolClock(const char* text) { return parseNumber(text) * 10; }   // saturated: no overflow

int64_t fixedTimeLimit(int64_t moveTime) {
    if (moveTime <= 0) return 0;
    int64_t margin = 1 + moveTime / 20;
    return moveTime - (margin < FIXED_TIME_MARGIN ? margin : FIXED_TIME_MARGIN);
}

// "st N" is the most a move may take, and interfaces with a fixed time per
// move flag an engine that goes over: the whole move fits inside N seconds,
// so an unstable score gets no more time than a stable one.
TimeSetting fixedMoveTime(const char* arg) {
    if (!arg) return {DEFAULT_MOVE_TIME, 0};
    int64_t v = parseNumber(arg) * 1000;   // seconds to ms; saturated, so no overflow
    if (v < 1000) v = 1000;
    int64_t limit = fixedTimeLimit(v);
    return {limit, 0, limit};
}

// An eighth of what stays above a small reserve. The engine does not know
// the time control: the clock rule assumes periods of 40 moves, so in sudden
// death it would spend most of the clock near "the end of the period". An
// eighth leaves room for many more moves and for the fixed cost of each one.
int64_t clockSpendLimit(int64_t clockLeft) {
    int64_t limit = (clockLeft >= 2 * CLOCK_RESERVE ? clockLeft - CLOCK_RESERVE : clockLeft / 2) / SPEND_SHARE;
    return limit < 1 ? 1 : limit;
}

TimeSetting clockMoveTime(const char* arg, int gameLength, int sideToMove) {
    if (!arg) return {DEFAULT_MOVE_TIME, 0};
    int64_t t = protocolClock(arg);
    int64_t movesToGo = MOVES_PER_PERIOD - ((gameLength / 2) % MOVES_PER_PERIOD);
    int64_t target = t / movesToGo;
    int64_t reserve = 0;
    if (movesToGo > 10) {
        // six seconds stay on the clock for every move still to go
        reserve = int64_t(double(t) - 6000.0 * double(movesToGo));
        if (reserve < 0) reserve = 0;
    } else if (sideToMove == BLACK && movesToGo == 1) {
        target = 3000;
    }
    // The one-second floor assumes the clock is refilled after the period; on
    // a short clock (sudden death) it would burn the rest in a few moves, so it
    // never takes more than a fortieth of what is left.
    int64_t floor = t / 40 < 1000 ? t / 40 : 1000;
    if (floor < 1) floor = 1;
    if (target < floor) target = floor;
    if (target > 30000) target = 30000;
    int64_t extra = reserve < 3 * target ? reserve : 3 * target;
    int64_t limit = clockSpendLimit(t);
    if (target + extra > limit) {
        if (target > limit) target = limit;
        if (extra > limit - target) extra = limit - target;
    }
    return clockSetting(target, extra, t);
}

int movesOfSideToMove() { return (pos.gameLength + (pos.sideToMove == WHITE ? 1 : 0)) / 2; }

TimeSetting levelMoveTime(const TimeControl& control, int64_t clockLeft, int movesMade, int64_t overhead) {
    int64_t t = clockLeft > 0 ? clockLeft : 0;
    int mps = control.movesPerSession;
    int64_t movesToGo = mps > 0 ? mps - movesMade % mps : SUDDEN_DEATH_MOVES;
    // The fixed cost of this move and of every later one before the clock is
    // refilled stays on the clock (in sudden death: up to the longest game),
    // less what the increments pay for; this move's own comes only after it.
    int64_t later = mps > 0 ? movesToGo : MAX_GAME_MOVES / 2 - movesMade;
    if (later < 1) later = 1;
    int64_t costLeft =
        overhead > control.increment ? (overhead - control.increment) * later + control.increment : 0;
    int64_t usable = t - smaller(costLeft, t);
    // never more than a quarter of what is usable (half just before a new
    // session), the increment on top, up to half of it
    int64_t limit = movesToGo <= 2 ? usable / 2 : smaller(usable / 2, usable / 4 + control.increment);
    int64_t target = smaller(usable / movesToGo + control.increment, limit);
    int64_t extra = smaller(target, limit - target);
    return clockSetting(target, extra, t);
}

static bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Seconds with an optional fraction ("1", "0.5", "0.125"), in ms.
static int64_t parseSeconds(const char* text) {
    int64_t whole = parseNumber(text);
    const char* dot = std::strchr(text, '.');
    int64_t ms = 0;
    if (dot) {
        int64_t place = 100;
        for (const char* p = dot + 1; isDigit(*p) && place > 0; p++, place /= 10) ms += place * (*p - '0');
    }
    return whole * 1000 + ms;
}

static bool isNumberStart(const char* p) { return (*p >= '0' && *p <= '9') || *p == '.'; }

int parseLevel(const char* text, TimeControl* control) {
    const char* p = text;
    const char* fields[3];
    for (int i = 0; i < 3; i++) {
        while (*p == ' ') p++;
        if (!isNumberStart(p)) return 0;
        fields[i] = p;
        while (*p && *p != ' ' && *p != '\n') p++;
    }
    int64_t mps = parseNumber(fields[0]);
    int64_t minutes = parseNumber(fields[1]);
    const char* colon = std::strchr(fields[1], ':');
    int64_t seconds = colon && colon < fields[2] ? parseNumber(colon + 1) : 0;
    if (mps < 0 || mps > 1000 || minutes < 0 || seconds < 0 || minutes > 100000) return 0;
    control->movesPerSession = int(mps);
    control->base = (minutes * 60 + seconds) * 1000;
    control->increment = parseSeconds(fields[2]);
    if (control->increment < 0 || control->increment > 1000000) return 0;
    return 1;
}
