// commands.cpp: the command loop: reading lines, the commands of the
// protocol subset, the "st" and "time" arithmetic, moves and "go".
#include "engine/commands.h"

#include <cstring>

#include "board/movetext.h"
#include "board/position.h"
#include "board/score.h"
#include "engine/game.h"
#include "engine/turn.h"
#include "eval/evaluate.h"

// constants

static constexpr int READ_LIMIT = LINE_BUFFER_SIZE - 2;   // characters one read may take
static constexpr int MOVES_PER_PERIOD = 40;               // the clock is split into periods of 40 moves

// The test positions of "deb 1" .. "deb 4".
static const char* const DEBUG_POSITIONS[4] = {
    "r4rk1/4Rp2/6p1/1p1p1bNp/p1qP3P/2P1Q3/P4PP1/4R1K1 b - - 0 0",
    "r1bq1r1k/ppp2pp1/2nbp2p/6NQ/3P4/2PB4/P1P2PPP/R1B2RK1 b - - 0 12",
    "2r2b1r/p1qk1ppp/2p1pn2/1B6/Pp6/4PP2/1PQB1P1P/2R2RK1 w - - 0 16 ",
    "r5k1/7p/1Rp2rp1/2Pp4/P2Qp3/4PqP1/3R1P1P/6K1 w - - 0 38",
};

static constexpr TimeSetting DEFAULT_TIME_SETTING = {DEFAULT_MOVE_TIME, 3 * DEFAULT_MOVE_TIME};

// variables

bool forceMode = false;
static TimeSetting timeSetting = DEFAULT_TIME_SETTING;   // what "st" and "time" last set

// functions

int readInputLine(FILE* in, char* buffer) {
    int n = 0, c = 0;
    bool newline = false;
    while (n < READ_LIMIT && (c = std::getc(in)) != EOF) {
        if (c == '\n') {
            newline = true;
            break;
        }
        buffer[n++] = char(c);
    }
    // a line cut just after its carriage return still ends there
    if (!newline && n == READ_LIMIT && buffer[n - 1] == '\r') {
        c = std::getc(in);
        if (c == '\n') newline = true;
        else if (c != EOF) std::ungetc(c, in);
    }
    if (n == 0 && !newline) return 0;
    bool lineEnd = newline || c == EOF;
    if (lineEnd && n > 0 && buffer[n - 1] == '\r') --n;   // "quit\r\n" is "quit"
    if (newline) buffer[n++] = '\n';
    buffer[n] = 0;
    return 1;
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

TimeSetting fixedMoveTime(const char* arg) {
    if (!arg) return {DEFAULT_MOVE_TIME, 0};
    int64_t v = parseNumber(arg) * 100;   // seconds to hundredths; saturated, so no overflow
    if (v < 100) v = 100;
    return {v, 3 * v};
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
    int64_t t = parseNumber(arg);
    int64_t movesToGo = MOVES_PER_PERIOD - ((gameLength / 2) % MOVES_PER_PERIOD);
    int64_t target = t / movesToGo;
    int64_t reserve = 0;
    if (movesToGo > 10) {
        // six seconds stay on the clock for every move still to go
        reserve = int64_t(double(t) - 600.0 * double(movesToGo));
        if (reserve < 0) reserve = 0;
    } else if (sideToMove == BLACK && movesToGo == 1) {
        target = 300;
    }
    // The one-second floor assumes the clock is refilled after the period; on
    // a short clock (sudden death) it would burn the rest in a few moves, so it
    // never takes more than a fortieth of what is left.
    int64_t floor = t / 40 < 100 ? t / 40 : 100;
    if (floor < 1) floor = 1;
    if (target < floor) target = floor;
    if (target > 3000) target = 3000;
    int64_t extra = reserve < 3 * target ? reserve : 3 * target;
    int64_t limit = clockSpendLimit(t);
    if (target + extra > limit) {
        if (target > limit) target = limit;
        if (extra > limit - target) extra = limit - target;
    }
    return {target, extra};
}

static bool isSeparator(char c) { return c == ' ' || c == '\n'; }

// Copies the next word into out (LINE_BUFFER_SIZE bytes); the text after
// it, or null when the text holds no further word.
static const char* takeWord(const char* p, char* out) {
    while (isSeparator(*p)) ++p;
    if (!*p) return nullptr;
    int n = 0;
    while (*p && !isSeparator(*p)) {
        if (n < LINE_BUFFER_SIZE - 1) out[n++] = *p;
        ++p;
    }
    out[n] = 0;
    return p;
}

TimeSetting currentTimeSetting() { return timeSetting; }

static void setTime(TimeSetting t) { timeSetting = t; }

// A new game starts from the default time setting.
static int newGame(const char* fen) {
    if (!startGame(fen)) return 0;
    setTime(DEFAULT_TIME_SETTING);
    return 1;
}

static SearchLimits moveLimits() { return playLimits(timeSetting.budget, timeSetting.extra); }

// The word after the command (into arg), or null.
static const char* argumentOf(const char* rest, char* arg) {
    return takeWord(rest, arg) ? arg : nullptr;
}

static void debugPosition(const char* arg) {
    int64_t n = arg ? parseNumber(arg) : 0;
    const char* fen = n >= 1 && n <= 4 ? DEBUG_POSITIONS[n - 1] : "";
    if (!newGame(fen)) std::fprintf(stderr, "#error\n");
}

// 1 when the rest of the line set up a position.
static int setBoard(const char* rest) {
    if (!*rest || *rest == '\n') return 0;
    char text[LINE_BUFFER_SIZE];
    int n = 0;
    for (const char* p = rest + 1; *p && *p != '\n' && n < LINE_BUFFER_SIZE - 1; ++p) text[n++] = *p;
    text[n] = 0;
    return n > 0 && newGame(text);
}

// An opponent's move, or "go"; the rest are errors.
static void moveOrGo(const char* word) {
    Move m;
    if (textToMove(word, &m) && gamePlayMove(m)) {
        checkRepetition();
        if (!forceMode) engineReply(moveLimits());
    } else if (std::strcmp(word, "go") == 0) {
        if (engineGo(moveLimits())) forceMode = false;
        else std::fprintf(stderr, "#error: %s\n", word);
    } else {
        std::fprintf(stderr, "#error: %s\n", word);
    }
}

int runCommandLine(const char* line) {
    char word[LINE_BUFFER_SIZE], arg[LINE_BUFFER_SIZE];
    const char* rest = takeWord(line, word);
    if (!rest) return 1;
    if (std::strcmp(word, "quit") == 0) return 0;
    if (std::strcmp(word, "st") == 0) {
        setTime(fixedMoveTime(argumentOf(rest, arg)));
    } else if (std::strcmp(word, "time") == 0) {
        setTime(clockMoveTime(argumentOf(rest, arg), pos.gameLength, pos.sideToMove));
    } else if (std::strcmp(word, "score") == 0) {
        std::printf("# %d\n", evaluate(-INFINITY_SCORE, INFINITY_SCORE));
    } else if (std::strcmp(word, "force") == 0) {
        forceMode = true;
    } else if (std::strcmp(word, "undo") == 0) {
        gameTakeBack();
    } else if (std::strcmp(word, "redo") == 0) {
        gameReplay();
    } else if (std::strcmp(word, "new") == 0) {
        newGame(START_FEN);
    } else if (std::strcmp(word, "protover") == 0) {
        std::printf("feature done=1\n");
    } else if (std::strcmp(word, "deb") == 0) {
        debugPosition(argumentOf(rest, arg));
    } else if (std::strcmp(word, "setboard") == 0) {
        if (!setBoard(rest)) moveOrGo(word);
    } else {
        moveOrGo(word);
    }
    return 1;
}

void commandLoop(FILE* in) {
    char line[LINE_BUFFER_SIZE];
    while (readInputLine(in, line))
        if (!runCommandLine(line)) return;
}
