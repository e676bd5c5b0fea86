// commands.cpp: the command loop: the commands of the WinBoard protocol the
// engine knows, moves and "go", analysis, the engine's options, the set-up
// commands, and the settings the commands make.
#include "protocol/commands.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/fen.h"
#include "board/movetext.h"
#include "board/platform.h"
#include "board/position.h"
#include "board/score.h"
#include "engine/files.h"
#include "engine/game.h"
#include "protocol/ponder.h"
#include "engine/settings.h"
#include "protocol/thinking.h"
#include "engine/setup.h"
#include "protocol/wboptions.h"
#include "protocol/turn.h"
#include "eval/evaluate.h"
#include "search/state.h"
#include "search/timectl.h"

// constants

// The test positions of "deb 1" .. "deb 4".
static const char* const DEBUG_POSITIONS[4] = {
    "r4rk1/4Rp2/6p1/1p1p1bNp/p1qP3P/2P1Q3/P4PP1/4R1K1 b - - 0 0",
    "r1bq1r1k/ppp2pp1/2nbp2p/6NQ/3P4/2PB4/P1P2PPP/R1B2RK1 b - - 0 12",
    "2r2b1r/p1qk1ppp/2p1pn2/1B6/Pp6/4PP2/1PQB1P1P/2R2RK1 w - - 0 16 ",
    "r5k1/7p/1Rp2rp1/2Pp4/P2Qp3/4PqP1/3R1P1P/6K1 w - - 0 38",
};

// What the engine tells the interface beyond the first feature line: every
// command it answers, no colour commands, and signals it does not need.
// Moves come as "usermove MOVE", so no move is ever taken for a command.
static const char FEATURE_LINE[] =
    "feature ping=1 setboard=1 analyze=1 colors=0 usermove=1 time=1 reuse=1 sigint=0 sigterm=0 "
    "playother=1 pause=1 nps=1 draw=1 name=1 smp=1 memory=1 exclude=1 variants=\"normal,fischerandom\" egt=\"syzygy\" "
    "myname=\"" PROGRAM_NAME " " ZORVIK_VERSION "\"\n";

// The variants the engine plays.
static const char VARIANT_NORMAL[] = "normal";
static const char VARIANT_FISCHER_RANDOM[] = "fischerandom";

// Protocol words the engine takes without a reply.
static const char* const SILENT_WORDS[] = {"xboard", "accepted", "rejected", "rating", "random", "?"};

// Commands that go with a ponder search running: they neither change the
// game nor touch the search's state ("?" is ignored, "." has no search to
// ask while pondering). A move is its hit or its miss; every other command
// stops the ponder search before it runs.
static const char* const PONDER_WORDS[] = {"time", "otim", "ping", "post", "nopost", "hard", "?", ".", "hint",
                                           "accepted", "rejected", "rating", "random", "computer", "name", "usermove"};

// functions

static bool isSeparator(char c) { return c == ' ' || c == '\n'; }

// Copies the next word into out; the text after it, or null when the text
// holds no further word.
static const char* takeWord(const char* p, std::string* out) {
    while (isSeparator(*p)) ++p;
    if (!*p) return nullptr;
    const char* start = p;
    while (*p && !isSeparator(*p)) ++p;
    out->assign(start, size_t(p - start));
    return p;
}

void printFeatures(const Settings& settings) {
    std::printf("%s", FEATURE_LINE);
    printOptionFeatures(settings);
    std::printf("feature done=1\n");
}

static bool isWord(const char* word, const char* const* list, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (std::strcmp(word, list[i]) == 0) return true;
    return false;
}

// A plain unsigned number of at most nine digits, as "cores" and "memory" take.
static bool isDecimal(const char* text) {
    size_t n = std::strlen(text);
    return n > 0 && n < 10 && std::strspn(text, "0123456789") == n;
}

static SearchLimits moveLimits(WinboardSession& s) {
    const Settings& set = s.engine.settings;
    TimeSetting t = s.timeSetting;
    if (s.levelKnown) t = levelMoveTime(s.timeControl, s.engineClock, movesOfSideToMove(), set.moveOverhead);
    SearchLimits limits = playLimits(t.budget, t.extra);
    limits.hardLimit = t.hardLimit;
    limits.maxDepth = s.depthLimit;
    limits.post = s.postThinking;
    limits.useBook = set.ownBook;
    limits.learn = set.learning;
    limits.ignoreLearned = !set.learning;
    limits.nodeRate = s.nodeRate;
    limits.reporter = &s.lines;
    applyPlayingStrength(set, &limits);
    applyTablebases(set, &limits);
    return limits;
}

// The legal moves of the game position, into out.
static void legalMovesNow(std::vector<Move>* out) {
    out->clear();
    if (generateLegalMoves(pos, moveStack))
        out->assign(moveStack.moves + moveStack.start[0], moveStack.moves + moveStack.start[1]);
}

// The exclusions belong to the position they were made in.
static void forgetExclusionsElsewhere(WinboardSession& s) {
    if (s.excludedKey != pos.hashKey) s.excludedMoves.clear();
    s.excludedKey = pos.hashKey;
}

// Analysis: no clock, no book, nothing learned; MultiPV lines, and only
// the moves not excluded.
static SearchLimits analysisLimits(WinboardSession& s) {
    bool learning = s.engine.settings.learning;
    SearchLimits limits{INT64_MAX / 4, 0, s.depthLimit, false, false, s.postThinking, !learning, false, 0, false};
    limits.reporter = &s.lines;
    limits.search = s.engine.settings.search;
    limits.multiPv = s.engine.settings.multiPvLines;
    limits.mateStop = MATE_STOP_NEVER;   // a mate found is shown, and the analysis goes on
    forgetExclusionsElsewhere(s);
    if (!s.excludedMoves.empty()) {
        legalMovesNow(&s.analysedMoves);
        std::erase_if(s.analysedMoves, [&s](Move m) {
            return std::find(s.excludedMoves.begin(), s.excludedMoves.end(), m) != s.excludedMoves.end();
        });
        limits.rootMoves = s.analysedMoves.data();
        limits.rootMoveCount = int(s.analysedMoves.size());
    }
    applyTablebases(s.engine.settings, &limits);
    return limits;
}

// "exclude MOVE|all", "include MOVE|all": which root moves the analysis
// searches in this position.
static void excludeOrInclude(WinboardSession& s, bool exclude, const char* arg) {
    forgetExclusionsElsewhere(s);
    Move m = 0;
    if (!arg || (std::strcmp(arg, "all") != 0 && !textToMove(pos, moveStack, arg, &m))) {
        std::printf("Error (no legal move given): %s %s\n", exclude ? "exclude" : "include", arg ? arg : "");
        return;
    }
    if (!m) {
        if (exclude) legalMovesNow(&s.excludedMoves);
        else s.excludedMoves.clear();
    } else {
        std::erase(s.excludedMoves, m);
        if (exclude) s.excludedMoves.push_back(m);
    }
    s.analysisDue = true;
}

// A new game starts from the default time setting and a full clock. A set-up
// position keeps a fixed time per move: interfaces send "st" once, after
// "new" and before "setboard", and a move past it loses on time.
static int newGame(WinboardSession& s, const char* fen, bool setUp) {
    if (!startGame(s.engine.game, fen, s.chess960Game)) return 0;
    s.positionRefused = false;
    if (!setUp || !s.fixedTimeKnown) s.timeSetting = DEFAULT_TIME_SETTING;
    if (!setUp) s.fixedTimeKnown = false;
    s.engineClock = s.timeControl.base;
    s.analysisDue = true;
    forgetEngineScore(s.engine);
    return 1;
}

// The word after the command (into arg), or null.
static const char* argumentOf(const char* rest, std::string* arg) {
    return takeWord(rest, arg) ? arg->c_str() : nullptr;
}

static void debugPosition(WinboardSession& s, const char* arg) {
    int64_t n = arg ? parseNumber(arg) : 0;
    const char* fen = n >= 1 && n <= 4 ? DEBUG_POSITIONS[n - 1] : "";
    if (!newGame(s, fen, true)) std::fprintf(stderr, "#error\n");
}

// 1 when the rest of the line set up a position.
// The interface set up a position the engine cannot take: it says so,
// naming the text (an interface may know its own empty board there and keep
// quiet), and refuses to play in the old one until a position is set up again.
static void refusePosition(WinboardSession& s, const char* fen) {
    s.positionRefused = true;
    std::printf("tellusererror Illegal position: %s\n", fen);
    std::fprintf(stderr, "#error: %s\n", "setboard");
}

// Sets up FEN text ("setboard" and the version-1 set-up) as a new game, or
// refuses it.
static void setUpFromText(WinboardSession& s, const char* fen) {
    if (!*fen || !newGame(s, fen, true)) refusePosition(s, fen);
}

// "setboard FEN": the rest of the line.
static void setBoard(WinboardSession& s, const char* rest) {
    const char* start = *rest ? rest + 1 : rest;
    setUpFromText(s, std::string(start, std::strcspn(start, "\n")).c_str());
}

// "remove": the opponent's move and the engine's, or nothing at all.
static void removeTwo(WinboardSession& s) {
    if (pos.gameLength < 2) {
        std::printf("Error (fewer than two moves to take back): remove\n");
        return;
    }
    gameTakeBack();
    gameTakeBack();
    s.analysisDue = true;
}

// Without a position set up (a refused setboard) the old position is no
// longer the interface's: neither hint nor bk answers from it.
static void hint(const WinboardSession& s) {
    if (s.positionRefused) {
        std::printf("Error (no position set up): hint\n");
        std::fprintf(stderr, "#error: hint\n");
        return;
    }
    char text[8];
    Move m = engineHint(s.engine);
    if (m) std::printf("Hint: %s\n", moveToText(m, text));
}

// A word that has the shape of a move in coordinate notation ("e2e4",
// "e7e8q", "o-o"), whether or not it is legal here: refused, it is an
// illegal move, not an unknown command.
static bool looksLikeMove(const char* word) {
    bool squares = word[0] >= 'a' && word[0] <= 'h' && word[1] >= '1' && word[1] <= '8'
                && word[2] >= 'a' && word[2] <= 'h' && word[3] >= '1' && word[3] <= '8';
    if (squares) return word[4] == 0 || word[5] == 0;
    return std::strcmp(word, "o-o") == 0 || std::strcmp(word, "o-o-o") == 0 || std::strcmp(word, "O-O") == 0
        || std::strcmp(word, "O-O-O") == 0 || std::strcmp(word, "0-0") == 0 || std::strcmp(word, "0-0-0") == 0;
}

// The protocol's reply to a word the engine refuses (the interface takes a
// refused move back), with the engine's own error line beside it.
static void refuseWord(const char* word, const char* reason, bool isMove = false) {
    if (isMove || looksLikeMove(word)) {
        if (reason) std::printf("Illegal move (%s): %s\n", reason, word);
        else std::printf("Illegal move: %s\n", word);
    } else if (std::strcmp(word, "go") != 0) {
        std::printf("Error (unknown command): %s\n", word);
    } else if (reason) {
        std::printf("Error (%s): %s\n", reason, word);
    }
    std::fprintf(stderr, "#error: %s\n", word);
}

// Why a move of the right shape cannot be played, or null when it is no
// legal move at all.
static const char* reasonMoveFails(const char* word) {
    Move m;
    return textToMove(pos, moveStack, word, &m) && pos.gameLength >= MAX_GAME_MOVES ? "the game is full" : nullptr;
}

// After the engine's move: pondering, when it is on and the game goes on
// in play on the wall clock.
static void ponderIfOn(WinboardSession& s) {
    if (!s.engine.settings.ponderOn || s.forceMode || s.analyzeMode || s.positionRefused || s.editing || s.nodeRate)
        return;
    SearchLimits limits = moveLimits(s);
    limits.reporter = &s.lines;
    startPondering(s.engine, limits, &s.ponderLines);
}

// The opponent's move; true when it was played (and answered unless in
// force or analysis mode).
static bool opponentMove(WinboardSession& s, const char* word) {
    Move m;
    bool legal = textToMove(pos, moveStack, word, &m);
    bool hit = legal && isPondering(s.engine) && m == ponderedMove(s.engine);
    if (!hit) stopPondering(s.engine);
    if (!legal || !gamePlayMove(s.engine.game, m)) {
        stopPondering(s.engine);
        return false;
    }
    s.analysisDue = true;
    checkRepetition();
    int outcome = TURN_NONE;
    if (hit) outcome = replyAfterPonderHit(s.engine, moveLimits(s), s.lineArrived >= 0 ? s.lineArrived : clockNow());
    else if (!s.forceMode && !s.analyzeMode) outcome = engineReply(s.engine, moveLimits(s));
    if (outcome == TURN_PLAYED) ponderIfOn(s);
    return true;
}

// "usermove MOVE": whatever its shape, the word is a move.
static void userMove(WinboardSession& s, const char* word) {
    if (!word) {
        std::printf("Error (no move given): usermove\n");
        std::fprintf(stderr, "#error: usermove\n");
    } else if (s.positionRefused) {
        refuseWord(word, "no position set up", true);
    } else if (!opponentMove(s, word)) {
        refuseWord(word, reasonMoveFails(word), true);
    }
}

// An opponent's move, or "go"; the rest are errors.
static void moveOrGo(WinboardSession& s, const char* word) {
    if (s.positionRefused && (looksLikeMove(word) || std::strcmp(word, "go") == 0)) {
        refuseWord(word, "no position set up");
    } else if (opponentMove(s, word)) {
    } else if (std::strcmp(word, "go") == 0) {
        // a go in a finished game is the interface's slip: only the error stream hears of it
        int outcome = engineGo(s.engine, moveLimits(s));
        if (outcome == TURN_PLAYED) s.forceMode = false;
        else if (outcome == TURN_NONE) refuseWord(word, nullptr);
        if (outcome == TURN_PLAYED) ponderIfOn(s);
    } else {
        refuseWord(word, reasonMoveFails(word));
    }
}

// The time commands: "st", "time", "otim", "level".
static bool timeCommand(WinboardSession& s, const char* word, const char* rest, std::string* arg) {
    if (std::strcmp(word, "st") == 0) {
        const char* a = argumentOf(rest, arg);
        s.timeSetting = fixedMoveTime(a);
        s.fixedTimeKnown = a != nullptr;
        s.levelKnown = false;
    } else if (std::strcmp(word, "time") == 0) {
        const char* a = argumentOf(rest, arg);
        if (a) s.engineClock = protocolClock(a);
        // without a known time control the design's rule decides at once
        if (!s.levelKnown) {
            s.timeSetting = clockMoveTime(a, pos.gameLength, pos.sideToMove);
            s.fixedTimeKnown = false;
        }
    } else if (std::strcmp(word, "otim") == 0) {
        // the opponent's clock changes nothing in the engine's budget
    } else if (std::strcmp(word, "level") == 0) {
        TimeControl c;
        if (!parseLevel(rest, &c)) {
            std::fprintf(stderr, "#error: %s\n", word);
            return true;
        }
        if (c.base == 0 && c.increment == 0) {
            // No clock at all (an interface that sends "level 40 0 0" and
            // never "time"): the budget stays what it is without a level,
            // until "time" says more.
            s.levelKnown = false;
            if (!s.fixedTimeKnown) s.timeSetting = DEFAULT_TIME_SETTING;
            return true;
        }
        s.timeControl = c;
        s.levelKnown = true;
        s.engineClock = c.base;
    } else {
        return false;
    }
    return true;
}

// The text of the line after the command, without the blanks around it.
static std::string restOfLine(const char* rest) {
    std::string text(rest);
    size_t first = text.find_first_not_of(" \n"), last = text.find_last_not_of(" \n");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "egtpath syzygy PATH": the endgame tables the interface holds, for every
// game and analysis from now on; other kinds of table are not read.
static void egtPath(Settings& set, const std::string& text) {
    const std::string kind = text.substr(0, text.find(' '));
    if (kind != "syzygy") {
        std::printf("Error (only syzygy tables are read): egtpath %s\n", text.c_str());
        return;
    }
    const size_t at = text.find_first_not_of(' ', kind.size());
    std::printf("# %s\n", setTablePath(set, at == std::string::npos ? "" : text.substr(at)).message.c_str());
}

// ---- the set-up commands of protocol version 1

// "white" / "black": that side on move, the engine plays the other.
static void sideOnMove(WinboardSession& s, int side) {
    s.forceMode = false;
    if (pos.sideToMove == side || s.positionRefused) return;
    char fen[FEN_BUFFER_SIZE];
    positionFenWithSide(side, fen, sizeof fen);
    setUpFromText(s, fen);
}

// One line of "edit" mode; "." sets up the edited board.
static void editLine(WinboardSession& s, const char* word) {
    if (std::strcmp(word, ".") == 0) {
        s.editing = false;
        char fen[FEN_BUFFER_SIZE];
        editedFen(s.editBoard, pos.sideToMove, fen, sizeof fen);
        setUpFromText(s, fen);
    } else if (!editCommand(&s.editBoard, word)) {
        std::printf("Error (unknown edit command): %s\n", word);
        std::fprintf(stderr, "#error: %s\n", word);
    }
}

// The variant of the game "new" began. A Fischer random game has no
// position of its own: the interface sends its start position with
// "setboard", and until then moves and "go" are refused.
static void variant(WinboardSession& s, const char* name) {
    if (name && std::strcmp(name, VARIANT_NORMAL) == 0) {
        if (!s.chess960Game) return;
        s.chess960Game = false;
        newGame(s, START_FEN, true);
        return;
    }
    if (name && std::strcmp(name, VARIANT_FISCHER_RANDOM) == 0) {
        s.chess960Game = true;
        newGame(s, START_FEN, true);
        s.positionRefused = true;
        return;
    }
    if (name) std::printf("Error (unsupported variant): %s\n", name);
    else std::printf("Error (no variant given): variant\n");
    std::fprintf(stderr, "#error: variant\n");
}

// The commands of protocol version 2 beyond play and time: options, book,
// draw offers, the opponent, the variant, "nps", and the version-1 set-up.
static bool versionTwoCommand(WinboardSession& s, const char* word, const char* rest, std::string* arg) {
    if (std::strcmp(word, "option") == 0) {
        winboardOption(s.engine.settings, restOfLine(rest));
    } else if (std::strcmp(word, "exclude") == 0 || std::strcmp(word, "include") == 0) {
        excludeOrInclude(s, word[0] == 'e', argumentOf(rest, arg));
    } else if (std::strcmp(word, "bk") == 0) {
        if (s.positionRefused) std::printf(" no position set up\n\n");
        else printBookMoves(s.engine);
    } else if (std::strcmp(word, "draw") == 0) {
        // the engine never offers first; silence declines
        if (acceptsDraw(s.engine)) std::printf("offer draw\n");
    } else if (std::strcmp(word, "usermove") == 0) {
        userMove(s, argumentOf(rest, arg));
    } else if (std::strcmp(word, "playother") == 0) {
        s.forceMode = false;   // the opponent is on move; its move gets the engine's reply
    } else if (std::strcmp(word, "nps") == 0) {
        const char* a = argumentOf(rest, arg);
        int64_t n = a ? parseNumber(a) : 0;
        s.nodeRate = n > 0 ? uint64_t(n) : 0;   // 0: the engine's CPU time, which is its wall clock
    } else if (std::strcmp(word, "variant") == 0) {
        variant(s, argumentOf(rest, arg));
    } else if (std::strcmp(word, "name") == 0) {
        s.opponentName = restOfLine(rest);
    } else if (std::strcmp(word, "computer") == 0) {
        s.opponentIsComputer = true;
    } else if (std::strcmp(word, "white") == 0 || std::strcmp(word, "black") == 0) {
        sideOnMove(s, word[0] == 'w' ? WHITE : BLACK);
    } else if (std::strcmp(word, "edit") == 0) {
        s.editing = true;
        editBegin(&s.editBoard);
    } else {
        return false;
    }
    return true;
}

// The settings and analysis commands.
static bool modeCommand(WinboardSession& s, const char* word, const char* rest, std::string* arg) {
    if (std::strcmp(word, "post") == 0) {
        s.postThinking = true;
    } else if (std::strcmp(word, "nopost") == 0) {
        s.postThinking = false;
    } else if (std::strcmp(word, "sd") == 0) {
        const char* a = argumentOf(rest, arg);
        int64_t n = a ? parseNumber(a) : 0;
        s.depthLimit = n < 1 ? 1 : n > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : int(n);
    } else if (std::strcmp(word, "analyze") == 0) {
        s.analyzeMode = true;
        s.analysisDue = true;
    } else if (std::strcmp(word, "exit") == 0) {
        s.analyzeMode = false;
    } else if (std::strcmp(word, ".") == 0) {
        printLastStatus();
    } else if (std::strcmp(word, "cores") == 0) {
        const char* a = argumentOf(rest, arg);
        if (!a || !isDecimal(a) || !setThreads(parseNumber(a)))
            std::printf("Error (cores must be a number from 1 to %d): cores %s\n", MAX_THREADS, a ? a : "");
    } else if (std::strcmp(word, "memory") == 0) {
        const char* a = argumentOf(rest, arg);
        int change = a && isDecimal(a) ? setHashMegabytes(parseNumber(a)) : HASH_OUT_OF_RANGE;
        if (change == HASH_OUT_OF_RANGE)
            std::printf("Error (memory must be a number from 1 to %d): memory %s\n", UCI_MAX_HASH_MB, a ? a : "");
        else if (change == HASH_NO_MEMORY)
            std::printf("Error (no memory for %s MB: the tables stay as they were): memory\n", a);
    } else if (std::strcmp(word, "egtpath") == 0) {
        egtPath(s.engine.settings, restOfLine(rest));
    } else if (std::strcmp(word, "ping") == 0) {
        // every command before it is done: the loop runs them in order
        const char* a = argumentOf(rest, arg);
        std::printf("pong %s\n", a ? a : "");
    } else if (std::strcmp(word, "hint") == 0) {
        hint(s);
    } else if (std::strcmp(word, "result") == 0) {
        s.forceMode = true;   // the game is over: no move until a new one
    } else if (std::strcmp(word, "hard") == 0 || std::strcmp(word, "easy") == 0) {
        s.engine.settings.ponderOn = word[0] == 'h';   // pondering starts after the engine's next move
    } else if (isWord(word, SILENT_WORDS, sizeof SILENT_WORDS / sizeof SILENT_WORDS[0])) {
    } else {
        return false;
    }
    return true;
}

int runCommandLine(WinboardSession& s, const char* line) {
    std::string wordText, argText;
    const char* rest = takeWord(line, &wordText);
    if (!rest) return 1;
    const char* word = wordText.c_str();
    std::string* arg = &argText;
    if (isPondering(s.engine)) {
        if (!isWord(word, PONDER_WORDS, sizeof PONDER_WORDS / sizeof PONDER_WORDS[0]) && !looksLikeMove(word))
            stopPondering(s.engine);
        else if (std::strcmp(word, ".") == 0)
            return 1;
    }
    if (std::strcmp(word, "quit") == 0) return 0;
    if (s.editing) {
        editLine(s, word);
        return 1;
    }
    if (timeCommand(s, word, rest, arg) || modeCommand(s, word, rest, arg) || versionTwoCommand(s, word, rest, arg))
        return 1;
    if (std::strcmp(word, "score") == 0) {
        EvalScratch scratch{};
        std::printf("# %d\n", evaluate(pos, scratch, -INFINITY_SCORE, INFINITY_SCORE));
    } else if (std::strcmp(word, "force") == 0) {
        s.forceMode = true;
    } else if (std::strcmp(word, "undo") == 0) {
        if (gameTakeBack()) s.analysisDue = true;
    } else if (std::strcmp(word, "redo") == 0) {
        if (gameReplay(s.engine.game)) s.analysisDue = true;
    } else if (std::strcmp(word, "remove") == 0) {
        removeTwo(s);
    } else if (std::strcmp(word, "new") == 0) {
        // a new game leaves force mode, any depth limit and node clock behind;
        // it is standard chess until a "variant" says otherwise
        settingsNewGame(s.engine.settings, s.engine.files.book);
        s.chess960Game = false;
        newGame(s, START_FEN, false);
        s.forceMode = false;
        s.depthLimit = MAX_ITERATION_DEPTH;
        s.nodeRate = 0;
    } else if (std::strcmp(word, "protover") == 0) {
        // The start-up lines already carry every feature and done=1; a second
        // done=1 makes some interfaces start a new game again, wiping a set-up.
    } else if (std::strcmp(word, "deb") == 0) {
        debugPosition(s, argumentOf(rest, arg));
    } else if (std::strcmp(word, "setboard") == 0) {
        setBoard(s, rest);
    } else {
        moveOrGo(s, word);
    }
    return 1;
}

// A line the reader refused whole, told the WinBoard way.
static void refuseLine(const InputLine& line) {
    const char* reason = refusalReason(line.refusal);
    std::printf("Error (%s): %s\n", reason, line.text.c_str());
    std::fprintf(stderr, "#error: %s\n", reason);
}

void commandLoop(Engine& engine, const InputLine* first) {
    WinboardSession s(engine);
    InputLine line = *first;
    castlingNotation = CASTLING_LETTERS;   // O-O / O-O-O, as WinBoard interfaces write Fischer random castling
    for (bool have = true;; have = false) {
        if (!have) {
            if (s.analyzeMode && s.analysisDue && !s.editing) {
                // an analysis stopped by a line starts again after it; one that ended by itself
                // waits, and with every move excluded there is nothing to analyse
                SearchLimits limits = analysisLimits(s);
                bool nothingToAnalyse = limits.rootMoves && limits.rootMoveCount == 0;
                s.analysisDue = nothingToAnalyse ? false : !engineAnalyze(s.engine, limits);
            }
            if (!nextInputLine(&line)) break;
        }
        if (line.refusal != LINE_TAKEN) {
            refuseLine(line);
            continue;
        }
        s.lineArrived = line.arrived;
        int goOn = runCommandLine(s, line.text.c_str());
        s.lineArrived = -1;
        if (!goOn) break;
    }
    stopPondering(s.engine);
}
