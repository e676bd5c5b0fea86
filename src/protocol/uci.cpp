// uci.cpp: the UCI command loop: the handshake and options, "position" built
// into the engine's game (so learning and the game record follow the same
// rules as in a WinBoard game), "go" with its limits, "stop", "isready".
// Errors are told in "info string" lines and change nothing.
#include "protocol/uci.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/fen.h"
#include "board/history.h"
#include "board/movetext.h"
#include "board/perft.h"
#include "board/platform.h"
#include "board/position.h"
#include "book/postable.h"
#include "engine/clockrules.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "protocol/input.h"
#include "engine/settings.h"
#include "protocol/thinking.h"
#include "protocol/turn.h"
#include "search/hash.h"
#include "search/search.h"
#include "search/skill.h"
#include "search/timectl.h"

// constants

static constexpr int64_t NO_TIME_LIMIT = INT64_MAX / 4;

// types

// One line split into words.
struct Words {
    std::vector<std::string> words;
    int count = 0;
    const char* word(int i) const { return words[size_t(i)].c_str(); }
};

// What "go" asked for.
struct GoRequest {
    int64_t wtime, btime, winc, binc;   // milliseconds; -1 when not given
    int64_t movestogo, movetime;        // -1 when not given
    int depth;                          // 0 when not given
    uint64_t nodes;                     // 0 when not given
    bool infinite;
    bool ponder;                        // "go ponder": until "ponderhit" or "stop"
    std::vector<Move> searchMoves;      // "searchmoves": the root moves to search; empty for all
    int mate = 0;                       // "mate N": a mate in at most N moves to find; 0 when not given
    int perft = 0;                      // "perft N": the move tree counted, no search; 0 when not given
};

// functions

static bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

static void split(const char* line, Words* w) {
    w->words.clear();
    for (const char* p = line; *p;) {
        while (isBlank(*p)) p++;
        if (!*p) break;
        const char* start = p;
        while (*p && !isBlank(*p)) p++;
        w->words.emplace_back(start, size_t(p - start));
    }
    w->count = int(w->words.size());
}

static bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

void uciHandshake() {
    std::printf("id name %s %s\n", PROGRAM_NAME, ZORVIK_VERSION);
    std::printf("id author %s\n", ZORVIK_AUTHOR);
    std::printf("option name Hash type spin default %d min 1 max %d\n", UCI_DEFAULT_HASH_MB, UCI_MAX_HASH_MB);
    std::printf("option name Threads type spin default 1 min 1 max %d\n", MAX_THREADS);
    std::printf("option name OwnBook type check default true\n");
    std::printf("option name Learning type check default true\n");
    std::printf("option name Clear Learning type button\n");
    std::printf("option name UCI_Chess960 type check default false\n");
    std::printf("option name UCI_LimitStrength type check default false\n");
    std::printf("option name UCI_Elo type spin default %d min %d max %d\n", DEFAULT_PLAY_ELO, MIN_PLAY_ELO,
                MAX_PLAY_ELO);
    std::printf("option name Skill Level type spin default %d min 0 max %d\n", MAX_SKILL_LEVEL, MAX_SKILL_LEVEL);
    std::printf("option name Ponder type check default false\n");
    std::printf("option name MultiPV type spin default 1 min 1 max %d\n", MAX_MULTI_PV);
    std::printf("option name Move Overhead type spin default %lld min 0 max %lld\n", (long long)MOVE_OVERHEAD,
                (long long)MAX_MOVE_OVERHEAD);
    std::printf("option name Clear Hash type button\n");
    std::printf("option name Search type combo default classic var classic var modern\n");
    std::printf("option name UCI_AnalyseMode type check default false\n");
    std::printf("option name SyzygyPath type string default <empty>\n");
    std::printf("option name SyzygyProbeDepth type spin default 1 min 1 max %d\n", MAX_TABLE_PROBE_DEPTH);
    std::printf("option name Syzygy50MoveRule type check default true\n");
    std::printf("uciok\n");
}

// ---- position

// 1 when the game holds, from the same set-up, exactly the first moves of
// the list: the new position only adds moves to it.
static bool extendsTheGame(const UciSession& s, const char* fen, const Words& w, int firstMove) {
    const GameRecord& game = s.engine.game;
    if (!is(game.startFen, fen) || w.count - firstMove < pos.gameLength) return false;
    if (s.gameReadAs960 != s.chess960) return false;   // the same text read by the other rule
    char text[8];
    for (int i = 0; i < pos.gameLength; i++)
        if (!is(moveToText(game.moves[i], text), w.word(firstMove + i))) return false;
    return true;
}

// Plays the moves from the given word on; false (with the reason told) at
// the first that cannot be played.
static bool playMoves(UciSession& s, const Words& w, int from) {
    for (int i = from; i < w.count; i++) {
        Move m;
        if (!textToMove(pos, moveStack, w.word(i), &m)) {
            std::printf("info string illegal move %s: the position is refused\n", w.word(i));
            return false;
        }
        if (!gamePlayMove(s.engine.game, m)) {
            std::printf("info string move %s: the game holds its most moves (%d): the position is refused\n",
                        w.word(i), MAX_GAME_MOVES);
            return false;
        }
    }
    return true;
}

// The position of a "position" line; false when the line is not one.
static bool readPosition(const Words& w, std::string* fen, int* firstMove) {
    int i;
    if (w.count > 1 && is(w.word(1), "startpos")) {
        *fen = START_FEN;
        i = 2;
    } else if (w.count > 1 && is(w.word(1), "fen")) {
        fen->clear();
        for (i = 2; i < w.count && !is(w.word(i), "moves"); i++) {
            if (!fen->empty()) *fen += ' ';
            *fen += w.word(i);
        }
    } else {
        std::printf("info string position needs startpos or fen\n");
        return false;
    }
    if (i < w.count && !is(w.word(i), "moves")) {
        std::printf("info string position: %.100s is not \"moves\"\n", w.word(i));
        return false;
    }
    *firstMove = i < w.count ? i + 1 : w.count;
    return true;
}

// Sets up exactly the position the line describes, or refuses it whole: a
// later "go" must never search a position the interface does not hold.
static void position(UciSession& s, const Words& w) {
    std::string fen;
    int firstMove;
    s.positionRefused = true;
    if (!readPosition(w, &fen, &firstMove)) return;
    if (extendsTheGame(s, fen.c_str(), w, firstMove)) {
        s.positionRefused = !playMoves(s, w, firstMove + pos.gameLength);
        return;
    }
    if (!startGame(s.engine.game, fen.c_str(), s.chess960)) {
        std::printf("info string invalid FEN: %.200s\n", fen.c_str());
        return;
    }
    s.gameReadAs960 = s.chess960;
    s.positionRefused = !playMoves(s, w, firstMove);
}

// ---- go

// A non-negative number, or -1 when the text is none.
static int64_t numberOf(const char* text) {
    if (!text || *text < '0' || *text > '9') return -1;
    return parseNumber(text);
}

// The words of "go" that end a "searchmoves" list.
static bool isGoKeyword(const char* word) {
    static const char* const KEYWORDS[] = {"wtime", "btime", "winc", "binc", "movestogo", "movetime", "depth",
                                           "nodes", "infinite", "ponder", "searchmoves", "mate", "perft"};
    for (const char* k : KEYWORDS)
        if (is(word, k)) return true;
    return false;
}

// The moves after "searchmoves" from word i on; the index of the last one
// taken. A word that is no legal move is passed over (and told): the
// others still limit the search, and none left means every move.
static int readSearchMoves(const Words& w, int i, GoRequest* g) {
    for (; i + 1 < w.count && !isGoKeyword(w.word(i + 1)); i++) {
        Move m;
        if (textToMove(pos, moveStack, w.word(i + 1), &m)) g->searchMoves.push_back(m);
        else std::printf("info string go searchmoves: %.100s is no legal move here: ignored\n", w.word(i + 1));
    }
    return i;
}

// A whole number, negative ones too; false when the word is none.
static bool signedNumberOf(const char* text, int64_t* v) {
    const char* p = text + (*text == '-' || *text == '+');
    if (*p < '0' || *p > '9') return false;
    *v = parseNumber(text);
    return true;
}

// What "go" can be read of. An interface must get a move whatever it sent,
// so a word the engine does not know is passed over, a limit without its
// number is left out, and a clock or count below zero counts as zero: each
// is told in an "info string".
static void parseGo(const Words& w, GoRequest* g) {
    *g = GoRequest{-1, -1, -1, -1, -1, -1, 0, 0, false, false, {}};
    for (int i = 1; i < w.count; i++) {
        const char* key = w.word(i);
        if (is(key, "infinite") || is(key, "ponder")) {
            (is(key, "ponder") ? g->ponder : g->infinite) = true;
            continue;
        }
        if (is(key, "searchmoves")) {
            i = readSearchMoves(w, i, g);
            continue;
        }
        int64_t* field = is(key, "wtime") ? &g->wtime : is(key, "btime") ? &g->btime : is(key, "winc") ? &g->winc
                       : is(key, "binc") ? &g->binc : is(key, "movestogo") ? &g->movestogo
                       : is(key, "movetime") ? &g->movetime : nullptr;
        bool counted = is(key, "depth") || is(key, "nodes") || is(key, "mate") || is(key, "perft");
        if (!field && !counted) {
            std::printf("info string go: %.100s ignored\n", key);
            continue;
        }
        int64_t v;
        if (i + 1 >= w.count || isGoKeyword(w.word(i + 1))) {
            std::printf("info string go: %s without a number ignored\n", key);
            continue;   // the next word is read for itself
        }
        if (!signedNumberOf(w.word(++i), &v)) {
            std::printf("info string go: %s %.100s ignored: no number\n", key, w.word(i));
            continue;
        }
        if (is(key, "perft") && (v < 1 || v > MAX_PERFT_DEPTH)) {
            std::printf("info string go: perft %lld ignored: a depth from 1 to %d\n", (long long)v, MAX_PERFT_DEPTH);
            continue;
        }
        int64_t least = field ? 0 : 1;   // a depth, node count or mate of 0 would mean no limit at all
        if (v < least) {
            if (v < 0) std::printf("info string go: %s %lld counted as %lld\n", key, (long long)v, (long long)least);
            v = least;
        }
        if (field) *field = v;
        else if (is(key, "depth")) g->depth = int(v > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : v);
        else if (is(key, "mate")) g->mate = int(v > MAX_ITERATION_DEPTH ? MAX_ITERATION_DEPTH : v);
        else if (is(key, "perft")) g->perft = int(v);
        else g->nodes = uint64_t(v);
    }
}

// What a mate found does to the search: an analysis goes on to its end; a
// move under the clock stops at a mate as a move in play does; any other
// limit (depth, nodes, movetime, mate, or none) wants the shortest mate.
static MateStop mateStopOf(const GoRequest& g, bool clockRuns) {
    if (g.infinite) return MATE_STOP_NEVER;
    return clockRuns && !g.mate ? MATE_STOP_ANY : MATE_STOP_SHORTEST;
}

static SearchLimits limitsOf(UciSession& s, const GoRequest& g) {
    const Settings& set = s.engine.settings;
    SearchLimits l = {NO_TIME_LIMIT, 0, MAX_ITERATION_DEPTH, set.ownBook, set.learning, true, !set.learning, true,
                      g.nodes, false};
    l.reporter = &s.lines;
    l.search = set.search;
    int64_t clock = pos.sideToMove == WHITE ? g.wtime : g.btime;
    int64_t inc = pos.sideToMove == WHITE ? g.winc : g.binc;
    if (g.movetime >= 0) {
        // the bestmove comes within movetime: the search stops a margin before it
        l.budget = l.hardLimit = fixedTimeLimit(g.movetime);
        l.fixedTime = true;
    } else if (clock >= 0 && !g.infinite) {
        TimeControl c = {g.movestogo > 0 ? int(g.movestogo) : 0, 0, inc > 0 ? inc : 0};
        TimeSetting t = levelMoveTime(c, clock, c.movesPerSession > 0 ? 0 : movesOfSideToMove(), set.moveOverhead);
        l.budget = t.budget;
        l.extra = t.extra;
        l.hardLimit = t.hardLimit;
    }
    if (g.depth) l.maxDepth = g.depth;
    l.mateStop = mateStopOf(g, g.movetime < 0 && clock >= 0);
    l.mateMoves = g.mate;
    // an analysis: nothing learned, the full search; a move to play at the
    // level of play
    bool analysis = g.infinite || s.analyseMode;
    if (analysis) l.learn = false;
    else applyPlayingStrength(set, &l);
    // a book move answers none of the questions an analysis, several lines,
    // a choice of moves or a mate to find ask
    if (analysis || set.multiPvLines > 1 || !g.searchMoves.empty() || g.mate) l.useBook = false;
    // a ponder search learns only once it has become the engine's own (go)
    if (g.ponder) {
        l.ponder = true;
        l.learn = false;
    }
    l.multiPv = set.multiPvLines;
    applyTablebases(set, &l);
    if (!g.searchMoves.empty()) {
        l.rootMoves = g.searchMoves.data();
        l.rootMoveCount = int(g.searchMoves.size());
    }
    return l;
}

// After a search that ended by itself under "go infinite" or "go ponder":
// the interface still owns the search until it says "stop" (or, for a
// ponder search, "ponderhit"). 0 when it said "quit" instead.
static int waitForStop(bool ponder) {
    InputLine line;
    while (nextInputLine(&line)) {
        Words w;
        split(line.text.c_str(), &w);
        if (w.count == 0 || line.refusal != LINE_TAKEN) continue;
        if (is(w.word(0), "stop")) return 1;
        if (ponder && is(w.word(0), "ponderhit")) {
            ponderHit(line.arrived);
            return 1;
        }
        if (is(w.word(0), "quit")) return 0;
        if (is(w.word(0), "isready")) std::printf("readyok\n");
    }
    return 0;
}

// The engine's move stays out of the game: in UCI the position is exactly
// what the last "position" said. It is noted as the game's next move, so
// the game record holds it and the next "position" that plays it finds the
// game extended; and the resignation and learning rules see the reply.
static void noteReply(Engine& engine, const ThinkResult& r, int side) {
    gameNoteReply(engine.game, r.bestMove);
    trackResignation(engine, pos.gameLength + 1, side, r.score);
}

// The reply the engine expects after its move m: the next move of the
// search's line, else the table's move for the position after m (checked
// for legality: after a book move the table is an older search's); 0 when
// neither knows one.
static Move expectedReplyTo(const ThinkResult& r) {
    if (Move m = lineReplyTo(r)) return m;
    static Position after;
    static MoveStack replies;
    after = pos;
    after.ply = 0;
    if (!playGameMove(after, r.bestMove)) return 0;
    TransEntry e;
    if (!hashProbe(after, &e) || !e.move || !generateLegalMoves(after, replies)) return 0;
    for (int i = replies.start[0]; i < replies.start[1]; i++)
        if (replies.moves[i] == e.move) return e.move;
    return 0;
}

// "bestmove MOVE", with "ponder REPLY" when a reply is expected. A book
// move gets an info line of depth 0 before it, so interfaces show it as
// the line they would show of a search.
static void printBestMove(UciSession& s, const ThinkResult& r) {
    char text[8], reply[8];
    moveToText(r.bestMove, text);
    if (r.fromBook) {
        std::printf("info string book move %s\n", text);
        const Move line[2] = {r.bestMove, 0};
        s.lines.thinking(ThinkingReport{0, r.score, 0, 0, line, true});
    }
    if (Move m = expectedReplyTo(r)) std::printf("bestmove %s ponder %s\n", text, moveToText(m, reply));
    else std::printf("bestmove %s\n", text);
}

// Runs the search and answers with bestmove, exactly once; 0 when a "quit"
// came while waiting for "stop". Without a position (the last one was
// refused) or without a legal move the answer is the null move, after
// saying why; else it is a legal move, however little time the clock left.
static int go(UciSession& s, const Words& w) {
    GoRequest g;
    if (s.positionRefused) {
        std::printf("info string go: no position is set up (the last position was refused)\n");
        std::printf("bestmove 0000\n");
        return 1;
    }
    parseGo(w, &g);
    if (g.perft) {
        // a count of the move tree, as the perft tool prints it: no bestmove
        pos.ply = 0;
        printPerftSplit(pos, moveStack, g.perft);
        return 1;
    }
    SearchLimits limits = limitsOf(s, g);
    int side = pos.sideToMove;
    ThinkResult r;
    if (g.ponder) armPonder();   // before the reader may see "ponderhit"
    beginThinking(false, g.ponder);
    int ok = engineThink(s.engine, limits, &r);
    endThinking();
    int goOn = 1;
    bool stopped = searchInterrupt.load() != INTERRUPT_NONE || terminationRequested();
    // a bestmove before "ponderhit" would answer a move not yet played
    if (!stopped && (g.infinite || (g.ponder && !ponderHitCame()))) goOn = waitForStop(g.ponder);
    // the ponder search became the engine's own: it learns as a plain one would
    bool own = !g.infinite && (!g.ponder || ponderHitCame());
    if (!ok) {
        std::printf("bestmove 0000\n");
        return goOn;
    }
    bool learns = s.engine.settings.learning && !r.fromBook && !r.fromTables && r.depth > 0;
    if (g.ponder && own && learns) learnPosition(pos, r.score, r.depth);
    printBestMove(s, r);
    if (own) noteReply(s.engine, r, side);
    return goOn;
}

// ---- setoption

// The words from..to (exclusive) joined by single blanks.
static std::string joinWords(const Words& w, int from, int to) {
    std::string text;
    for (int i = from; i < to; i++) {
        if (i > from) text += ' ';
        text += w.word(i);
    }
    return text;
}

// "setoption name N [value V]": N and V may hold blanks.
static void setOption(UciSession& s, const Words& w) {
    Settings& set = s.engine.settings;
    int i = 1;
    if (i < w.count && is(w.word(i), "name")) i++;
    int valueAt = i;
    while (valueAt < w.count && !is(w.word(valueAt), "value")) valueAt++;
    std::string nameText = joinWords(w, i, valueAt);
    std::string valueText = valueAt < w.count ? joinWords(w, valueAt + 1, w.count) : "";
    const char* name = nameText.c_str();
    const char* value = valueText.c_str();
    bool isTrue = is(value, "true"), isFalse = is(value, "false");
    if (is(name, "Hash")) {
        int64_t mb = numberOf(value);
        int change = setHashMegabytes(mb);
        if (change == HASH_OUT_OF_RANGE)
            std::printf("info string Hash must be a number from 1 to %d\n", UCI_MAX_HASH_MB);
        else if (change == HASH_NO_MEMORY)
            std::printf("info string no memory for Hash %lld: the tables stay as they were\n", (long long)mb);
    } else if (is(name, "Threads")) {
        if (!setThreads(numberOf(value)))
            std::printf("info string Threads must be a number from 1 to %d\n", MAX_THREADS);
    } else if (is(name, "OwnBook") || is(name, "Learning") || is(name, "UCI_LimitStrength")) {
        if (!isTrue && !isFalse) {
            std::printf("info string %s must be true or false\n", name);
            return;
        }
        if (is(name, "OwnBook")) setOwnBook(set, isTrue);
        else if (is(name, "Learning")) setLearning(set, isTrue);
        else setLimitStrength(set, isTrue);
    } else if (is(name, "UCI_AnalyseMode")) {
        if (!isTrue && !isFalse) {
            std::printf("info string %s must be true or false\n", name);
            return;
        }
        s.analyseMode = isTrue;
    } else if (is(name, "UCI_Chess960")) {
        if (!isTrue && !isFalse) {
            std::printf("info string %s must be true or false\n", name);
            return;
        }
        // the next position is read by the new rule
        s.chess960 = isTrue;
    } else if (is(name, "UCI_Elo")) {
        if (!setPlayElo(set, numberOf(value)))
            std::printf("info string UCI_Elo must be a number from %d to %d\n", MIN_PLAY_ELO, MAX_PLAY_ELO);
    } else if (is(name, "Skill Level")) {
        if (!setSkillLevel(set, numberOf(value)))
            std::printf("info string Skill Level must be a number from 0 to %d\n", MAX_SKILL_LEVEL);
    } else if (is(name, "Ponder")) {
        // the interface decides when to ponder; the engine only takes note
        if (!isTrue && !isFalse) std::printf("info string Ponder must be true or false\n");
        else set.ponderOn = isTrue;
    } else if (is(name, "MultiPV")) {
        if (!setMultiPv(set, numberOf(value)))
            std::printf("info string MultiPV must be a number from 1 to %d\n", MAX_MULTI_PV);
    } else if (is(name, "Move Overhead")) {
        if (!setMoveOverhead(set, numberOf(value)))
            std::printf("info string Move Overhead must be a number from 0 to %lld\n", (long long)MAX_MOVE_OVERHEAD);
    } else if (is(name, "Search")) {
        if (!setSearchKind(set, value)) std::printf("info string Search must be classic or modern\n");
    } else if (is(name, "SyzygyPath")) {
        std::printf("info string %s\n", setTablePath(set, valueText).message.c_str());
    } else if (is(name, "SyzygyProbeDepth")) {
        if (!setTableProbeDepth(set, numberOf(value)))
            std::printf("info string SyzygyProbeDepth must be a number from 1 to %d\n", MAX_TABLE_PROBE_DEPTH);
    } else if (is(name, "Syzygy50MoveRule")) {
        if (!isTrue && !isFalse) std::printf("info string Syzygy50MoveRule must be true or false\n");
        else setTableFiftyMoveRule(set, isTrue);
    } else if (is(name, "Clear Hash")) {
        clearHash();
        std::printf("info string hash cleared\n");
    } else if (is(name, "Clear Learning")) {
        clearLearning(set);
        std::printf("info string learned positions cleared; the book comes back at the next new game\n");
    } else {
        std::printf("info string unknown option %.100s\n", name);
    }
}

// ---- the loop

static void newGame(UciSession& s) {
    settingsNewGame(s.engine.settings, s.engine.files.book);
    startGame(s.engine.game, START_FEN, s.chess960);
    s.gameReadAs960 = s.chess960;
}

int runUciLine(UciSession& s, const char* line) {
    Words w;
    split(line, &w);
    if (w.count == 0) return 1;
    const char* c = w.word(0);
    if (is(c, "quit")) return 0;
    if (is(c, "uci")) uciHandshake();
    else if (is(c, "isready")) std::printf("readyok\n");
    else if (is(c, "ucinewgame")) newGame(s);
    else if (is(c, "position")) position(s, w);
    else if (is(c, "go")) return go(s, w);
    else if (is(c, "setoption")) setOption(s, w);
    else if (is(c, "stop") || is(c, "ponderhit") || is(c, "debug")) {
        // nothing runs: a stop that came after the search ended
    } else {
        std::printf("info string unknown command %.100s\n", c);
    }
    return 1;
}

void uciLoop(Engine& engine) {
    UciSession s(engine);
    InputLine line;
    while (nextInputLine(&line)) {
        if (line.refusal != LINE_TAKEN) {
            std::printf("info string %s: refused: %s\n", refusalReason(line.refusal), line.text.c_str());
            continue;
        }
        if (!runUciLine(s, line.text.c_str())) return;
    }
}
