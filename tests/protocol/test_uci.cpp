// test_uci.cpp: the UCI protocol through the binary: the switch on the first
// command, the handshake, position and go with every limit (and a clock of
// a few ms, move after move), stop and isready during a search, options and
// their bad values, mate scores, learning at quit, and the same search as
// the WinBoard mode. Delays are printed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/input.h"
#include "cli/tool_run.h"
#include "support/engine_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// What follows the move of a bestmove line when the search expects a reply.
#define PONDER_PART "( ponder [a-h][1-8][a-h][1-8][nbrq]?)?"

const char* const MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -";

// The output after the "uci" handshake.
std::string afterUciOk(const std::string& out) {
    size_t at = out.find("uciok\n");
    return at == std::string::npos ? "<no uciok>" : out.substr(at + 6);
}

// (depth, nodes) of every info line with a score, in order.
std::vector<std::pair<int, long long>> infoLines(const std::string& out) {
    std::vector<std::pair<int, long long>> lines;
    std::regex info("info depth ([0-9]+) score (cp|mate) -?[0-9]+ time [0-9]+ nodes ([0-9]+) nps [0-9]+ pv( [a-h][1-8][a-h][1-8][nbrq]?)+");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), info); it != std::sregex_iterator(); ++it)
        lines.push_back({std::stoi((*it)[1]), std::stoll((*it)[3])});
    return lines;
}

struct Session : EngineSession {
    Session() : EngineSession("uci\n", "uciok\n") {}
};

TEST(Uci, TheFirstCommandSwitchesAndTheHandshakeAnswers) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, "uci\nisready\nquit\n");
    // standard output carries UCI lines only: no WinBoard banner or features
    EXPECT_EQ(run.out,
              "id name zorvik 1.0\n"
              "id author the zorvik authors\n"
              "option name Hash type spin default 24 min 1 max 4096\n"
              "option name Threads type spin default 1 min 1 max 256\n"
              "option name OwnBook type check default true\n"
              "option name Learning type check default true\n"
              "option name Clear Learning type button\n"
              "option name UCI_Chess960 type check default false\n"
              "option name UCI_LimitStrength type check default false\n"
              "option name UCI_Elo type spin default 1500 min 1000 max 2000\n"
              "option name Skill Level type spin default 20 min 0 max 20\n"
              "option name Ponder type check default false\n"
              "option name MultiPV type spin default 1 min 1 max 256\n"
              "option name Move Overhead type spin default 30 min 0 max 5000\n"
              "option name Clear Hash type button\n"
              "option name Search type combo default classic var classic var modern\n"
              "option name UCI_AnalyseMode type check default false\n"
              "option name SyzygyPath type string default <empty>\n"
              "option name SyzygyProbeDepth type spin default 1 min 1 max 100\n"
              "option name Syzygy50MoveRule type check default true\n"
              "uciok\n"
              "readyok\n");
    EXPECT_EQ(run.err, "");
    // anywhere but first, "uci" is a WinBoard word like any unknown one
    run = runEngineProcess(f, "force\nuci\nquit\n");
    EXPECT_EQ(run.err, "#error: uci\n");
    EXPECT_EQ(run.out.rfind(BANNER, 0), 0u);
    EXPECT_EQ(afterFeatures(run.out), "Error (unknown command): uci\n");
}

TEST(Uci, APositionThatCannotBeSetUpWholeIsRefusedAndGoWithIt) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nposition startpos moves e2e4 e7e5 e1e3 g1f3\nposition\n"
                                      "position fen 8/8/8 w - -\nposition startpos move e2e4\nfoo bar\ngo depth 3\n",
                                      "bestmove "},
                                     {"quit\n", ""}});
    std::string out = afterUciOk(run.out);
    EXPECT_EQ(out,
              "info string illegal move e1e3: the position is refused\n"
              "info string position needs startpos or fen\n"
              "info string invalid FEN: 8/8/8 w - -\n"
              "info string position: move is not \"moves\"\n"
              "info string unknown command foo\n"
              // never a search of a position the interface does not hold
              "info string go: no position is set up (the last position was refused)\n"
              "bestmove 0000\n");
}

// A "go" the engine cannot read whole still gets a legal move: unknown
// words are passed over, a limit without its number is left out, a clock
// below zero counts as zero, and each is said in an info string.
TEST(Uci, GoReadsWhatItCanAndAlwaysAnswersWithALegalMove) {
    struct Case { const char* go; const char* told; const char* move; };
    const Case cases[] = {
        {"go wtime -5 btime 100", "info string go: wtime -5 counted as 0\n", ""},
        {"go wtime 100 winc -5", "info string go: winc -5 counted as 0\n", ""},
        {"go movetime -0", "", ""},
        {"go wtime 0 btime 0", "", ""},
        {"go wtime 1000 btime 1000 movestogo 40 xyz", "info string go: xyz ignored\n", ""},
        {"go depth x nodes 2000", "info string go: depth x ignored: no number\n", ""},
        {"go btime wtime 50", "info string go: btime without a number ignored\n", ""},
        {"go nodes -5", "info string go: nodes -5 counted as 1\n", ""},
        {"go searchmoves zz a2a3 depth 2", "info string go searchmoves: zz is no legal move here: ignored\n", "a2a3"},
        {"go searchmoves e2e5 depth 2", "info string go searchmoves: e2e5 is no legal move here: ignored\n", ""},
        {"go mate 3 depth 2", "", ""},
        {"go perft 0 depth 2", "info string go: perft 0 ignored: a depth from 1 to 20\n", ""},
        {"go perft 21 depth 2", "info string go: perft 21 ignored: a depth from 1 to 20\n", ""},
    };
    for (const Case& c : cases) {
        EngineFolder f;
        EngineRun run = talkToEngine(f, {{std::string("uci\nsetoption name OwnBook value false\nposition fen ") +
                                              MIDDLEGAME + "\n" + c.go + "\n", "bestmove "},
                                         {"quit\n", ""}});
        std::string out = "\n" + afterUciOk(run.out), told;
        for (const std::string& line : linesOf(out))
            if (line.rfind("info string ", 0) == 0) told += line + "\n";
        EXPECT_EQ(told, c.told) << c.go;
        EXPECT_TRUE(std::regex_search(out, std::regex("\nbestmove [a-h][1-8][a-h][1-8]" PONDER_PART "\n"))) << c.go << out;
        if (*c.move) {
            EXPECT_NE(out.find(std::string("bestmove ") + c.move), std::string::npos) << c.go << out;
        }
    }
    // a bare "go mate 3" is searched (here a mate in one) and played
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nposition fen 6k1/5ppp/8/8/8/8/8/R5K1 w - -\ngo mate 3\n", "bestmove "},
                                     {"quit\n", ""}});
    EXPECT_NE(run.out.find("\nbestmove a1a8\n"), std::string::npos) << run.out;
}

// A king that could be taken: the side not to move is in check.
TEST(Uci, APositionWhoseSideNotToMoveIsInCheckIsRefused) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nposition fen 4k3/4R3/8/8/8/8/8/4K3 w - - 0 1\ngo depth 3\n", "bestmove "},
                                     {"quit\n", ""}});
    EXPECT_EQ(afterUciOk(run.out), "info string invalid FEN: 4k3/4R3/8/8/8/8/8/4K3 w - - 0 1\n"
                                   "info string go: no position is set up (the last position was refused)\n"
                                   "bestmove 0000\n");
}

TEST(Uci, TheEnginesMoveStaysOutOfThePosition) {
    // the position is exactly what the last "position" said: a second go
    // searches it again, and answers for the same side
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nsetoption name OwnBook value false\nposition startpos\ngo depth 1\n",
                                      "bestmove "},
                                     {"go depth 1\n", "bestmove ", 2},
                                     {"position startpos moves e2e4\ngo depth 1\n", "bestmove ", 3},
                                     {"quit\n", ""}});
    std::smatch m;
    std::string out = afterUciOk(run.out);
    std::vector<std::string> best;
    for (const std::string& l : linesOf(out))
        if (l.rfind("bestmove ", 0) == 0) best.push_back(l);
    ASSERT_EQ(best.size(), 3u) << out;
    EXPECT_EQ(best[0], best[1]);
    EXPECT_TRUE(std::regex_match(best[0], std::regex("bestmove [a-h][12][a-h][34]" PONDER_PART))) << best[0];
    EXPECT_TRUE(std::regex_match(best[2], std::regex("bestmove [a-h][78][a-h][56]" PONDER_PART))) << best[2];
    // the record holds the game and the engine's last answer
    EXPECT_EQ(f.read("zorvik_games.pgn").substr(0, 8), " 1. e2e4");
}

TEST(Uci, LongOptionsAndFenWordsAreToldNotOverflowed) {
    const std::string word(1100, 'w'), huge(20000, 'h');
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nposition fen " + word + "\nsetoption name " + word + " value " + word +
                                          "\nsetoption name Hash value " + huge + "\nposition fen " + huge +
                                          " w - - moves " + huge + "\nisready\n",
                                      "readyok"},
                                     {"quit\n", ""}});
    EXPECT_EQ(run.status, 0);
    std::string out = afterUciOk(run.out);
    EXPECT_EQ(out, "info string invalid FEN: " + word.substr(0, 200) + "\ninfo string unknown option " +
                       word.substr(0, 100) + "\ninfo string Hash must be a number from 1 to 4096\n" +
                       "info string invalid FEN: " + huge.substr(0, 200) + "\nreadyok\n");
}

TEST(Uci, ALineWithANulByteIsRefusedWholeAndTheNextStillAnswers) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f, std::string("uci\nx\0\nisready\n", 15) + std::string(16383, 'p') +
                                            "\nisready\n" + std::string(MAX_LINE_LENGTH + 5, 'q') + "\nisready\nquit\n");
    EXPECT_EQ(afterUciOk(run.out), "info string NUL byte in line: refused: x\nreadyok\n"
                                   "info string unknown command " + std::string(100, 'p') + "\nreadyok\n"
                                   "info string line too long: refused: " + std::string(LINE_EXCERPT_LENGTH, 'q') +
                                   "\nreadyok\n");
}

TEST(Uci, DepthOneIsASearchAndAForcedMoveShowsItsScore) {
    // after this opening a knight would be lost to ...Nxe5 (OwnBook off):
    // depth 1 must see that, and never call its move a book move
    EngineFolder f;
    EngineRun run = talkToEngine(
        f, {{"uci\nsetoption name OwnBook value false\nposition startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 "
             "g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6a5\ngo depth 1\n",
             "bestmove "},
            {"position fen 1r5k/8/8/8/8/8/8/K6r w - -\ngo depth 5\n", "bestmove ", 2},
            {"quit\n", ""}});
    std::string out = afterUciOk(run.out);
    EXPECT_EQ(out.find("book move"), std::string::npos) << out;
    EXPECT_EQ(out.find("bestmove f3e5"), std::string::npos) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("info depth 1 score cp -?[0-9]+ time [0-9]+ nodes [1-9][0-9]* "
                                                  "nps [0-9]+ pv [a-h][1-8][a-h][1-8]"))) << out;
    // the king's one move still comes with a line and a score
    EXPECT_TRUE(std::regex_search(out, std::regex("info depth 1 score cp -?[0-9]+ .* pv a1a2\nbestmove a1a2\n"))) << out;
}

TEST(Uci, OptionsAndTheirBadValues) {
    EngineFolder f;
    EngineRun run = runEngineProcess(f,
                                     "uci\nsetoption name Hash value 0\nsetoption name Hash value abc\n"
                                     "setoption name Hash value 99999\nsetoption name Hash value 1\n"
                                     "setoption name Hash value 64\nsetoption name OwnBook value maybe\n"
                                     "setoption name OwnBook value false\nsetoption name Nothing value 3\n"
                                     "setoption name Clear Learning\nsetoption name Skill Level value 21\n"
                                     "setoption name Skill Level value 0\nsetoption name UCI_Elo value 999\n"
                                     "setoption name UCI_Elo value 2001\nsetoption name UCI_Elo value 1000\n"
                                     "setoption name UCI_LimitStrength value 1\n"
                                     "setoption name UCI_LimitStrength value true\nisready\nquit\n");
    EXPECT_EQ(afterUciOk(run.out),
              "info string Hash must be a number from 1 to 4096\n"
              "info string Hash must be a number from 1 to 4096\n"
              "info string Hash must be a number from 1 to 4096\n"
              "info string OwnBook must be true or false\n"
              "info string unknown option Nothing\n"
              "info string learned positions cleared; the book comes back at the next new game\n"
              "info string Skill Level must be a number from 0 to 20\n"
              "info string UCI_Elo must be a number from 1000 to 2000\n"
              "info string UCI_Elo must be a number from 1000 to 2000\n"
              "info string UCI_LimitStrength must be true or false\n"
              "readyok\n");
}

TEST(Uci, EveryGoLimitEndsTheSearchWithOneBestmove) {
    struct Case { const char* go; };
    const Case cases[] = {
        {"go depth 4"},
        {"go nodes 20000"},
        {"go movetime 300"},
        {"go wtime 2000 btime 2000"},
        {"go wtime 3000 btime 3000 winc 100 binc 100"},
        {"go wtime 1000 btime 1000 movestogo 5"},
    };
    for (const Case& c : cases) {
        Session s;
        s.send(std::string("position fen ") + MIDDLEGAME + "\n");
        auto start = Clock::now();
        s.send(std::string(c.go) + "\n");
        ASSERT_TRUE(s.waitFor("bestmove ")) << c.go;
        long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        s.send("isready\n");
        ASSERT_TRUE(s.waitFor("readyok"));
        std::string out = afterUciOk(s.out());
        EXPECT_EQ(countOf(out, "bestmove "), 1) << c.go;
        EXPECT_TRUE(std::regex_search(out, std::regex("\nbestmove [a-h][1-8][a-h][1-8]" PONDER_PART "\n"))) << out;
        std::vector<std::pair<int, long long>> info = infoLines(out);
        ASSERT_FALSE(info.empty()) << c.go;
        std::printf("[ measured ] %s: bestmove after %lld ms, depth %d, %lld nodes\n", c.go, ms, info.back().first,
                    info.back().second);
        const std::string go = c.go;
        if (go == "go depth 4") {
            EXPECT_EQ(info.back().first, 4);
        } else if (go == "go nodes 20000") {
            EXPECT_LE(info.back().second, 20000 + 4096);
        } else if (go == "go movetime 300") {
            EXPECT_GE(ms, 280);
            EXPECT_LT(ms, 1000);
        } else {
            EXPECT_LT(ms, 1000) << c.go;
        }
        s.send("quit\n");
        EXPECT_EQ(s.finish(), 0);
    }
}

// A clock of 5 ms, move after move: each bestmove comes, and every time the
// engine reports lies inside the clock (the search stops at its first poll).
// The wall clock is only bounded loosely, since the machine may be busy.
TEST(Uci, AClockOfFiveMillisecondsIsAnsweredMoveAfterMove) {
    Session s;
    s.send("setoption name OwnBook value false\n");
    std::string moves;
    for (int k = 1; k <= 6; k++) {
        s.send(std::string("position fen ") + MIDDLEGAME + (moves.empty() ? "" : " moves" + moves) + "\n");
        auto start = Clock::now();
        s.send("go wtime 5 btime 5\n");
        ASSERT_TRUE(s.waitFor("bestmove ", k)) << k;
        long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        std::printf("[ measured ] go wtime 5 btime 5, move %d: bestmove after %lld ms\n", k, ms);
        EXPECT_LT(ms, 2000) << k;
        std::string out = s.out();
        std::smatch best;
        ASSERT_TRUE(std::regex_search(out.cbegin() + out.rfind("bestmove "), out.cend(), best,
                                      std::regex("^bestmove ([a-h][1-8][a-h][1-8][nbrq]?)" PONDER_PART "\n")))
            << out;
        moves += " " + best[1].str();
    }
    std::string out = afterUciOk(s.out());
    std::regex time(" time ([0-9]+) ");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), time); it != std::sregex_iterator(); ++it)
        EXPECT_LT(std::stoll((*it)[1]), 5) << out;
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(Uci, IsreadyAndStopAreAnsweredDuringAnInfiniteSearch) {
    Session s;
    s.send(std::string("position fen ") + MIDDLEGAME + "\ngo infinite\n");
    ASSERT_TRUE(s.waitFor("info depth 5 "));
    long long ready = s.millisUntil("isready\n", "readyok\n", 1, 60000);
    EXPECT_EQ(s.out().find("bestmove"), std::string::npos);
    long long stop = s.millisUntil("stop\n", "bestmove ", 1, 60000);
    std::printf("[ measured ] isready answered after %lld ms, stop after %lld ms\n", ready, stop);
    EXPECT_GE(ready, 0);
    EXPECT_GE(stop, 0);
    EXPECT_LT(stop, 5000);
    s.send("isready\n");
    ASSERT_TRUE(s.waitFor("readyok\n", 2));
    EXPECT_EQ(countOf(s.out(), "bestmove "), 1);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(Uci, AnInfiniteSearchThatEndsWaitsForStop) {
    Session s;
    // mate in one: the search ends by itself at once, the bestmove waits
    s.send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - -\ngo infinite\nisready\n");
    ASSERT_TRUE(s.waitFor("readyok\n"));
    ASSERT_TRUE(s.waitFor("score mate 1 "));
    EXPECT_EQ(s.out().find("bestmove"), std::string::npos);
    s.send("stop\n");
    ASSERT_TRUE(s.waitFor("bestmove a1a8\n"));
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(Uci, MateScoresCountMovesWithTheirSign) {
    struct Case { const char* fen; const char* score; };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - -", "score mate 1 "},
        {"k7/8/2K5/8/8/8/8/7R w - -", "score mate 2 "},
        {"K7/8/1k6/8/8/8/3P4/7r w - -", "score mate -1 "},
    };
    for (const Case& c : cases) {
        EngineFolder f;
        EngineRun run = talkToEngine(
            f, {{std::string("uci\nsetoption name OwnBook value false\nposition fen ") + c.fen + "\ngo depth 6\n",
                 "bestmove "},
                {"quit\n", ""}});
        std::string out = afterUciOk(run.out);
        size_t best = out.find("bestmove ");
        ASSERT_NE(best, std::string::npos) << out;
        size_t last = out.rfind("info depth", best);
        ASSERT_NE(last, std::string::npos) << out;
        EXPECT_NE(out.substr(last, best - last).find(c.score), std::string::npos) << out;
    }
}

// The book answers a move to play, shown as a line of depth 0; never where
// an analysis is asked. Whether the book is asked at all is drawn from a
// seed of the clock's second (81 in 100 in the first move), so each round
// brackets the analyses between two plain moves: when both come from the
// book, every draw between them asked it too, and the analyses must still
// search.
TEST(Uci, NoBookMoveWhereAnAnalysisIsAsked) {
    const char* const analyses[] = {
        "setoption name MultiPV value 3\ngo depth 2\nsetoption name MultiPV value 1\n",
        "setoption name UCI_AnalyseMode value true\ngo depth 2\nsetoption name UCI_AnalyseMode value false\n",
        "go depth 2 searchmoves e2e4 d2d4\n",
        "go mate 2 depth 2\n",
        "go infinite\nstop\n",
    };
    const std::string plain = "position startpos\ngo depth 2\n";
    const std::string bookLine = "info string book move e2e4\ninfo depth 0 score cp 0 time 0 nodes 0 nps 0 pv e2e4\n"
                                 "bestmove e2e4";
    Session s;
    s.folder.write("zorvik.boo", "e2e4 e7e5\n");
    s.send("setoption name Clear Learning\nucinewgame\nisready\n");
    ASSERT_TRUE(s.waitFor("readyok"));
    int answers = 0;
    bool bracketed = false;
    for (int round = 0; round < 40 && !bracketed; round++) {
        size_t from = s.out().size();
        std::string input = plain;
        for (const char* a : analyses) input += std::string("position startpos\n") + a;
        input += plain;
        answers += 2 + int(sizeof analyses / sizeof analyses[0]);
        s.send(input);
        ASSERT_TRUE(s.waitFor("bestmove ", answers)) << s.out();
        std::string out = s.out().substr(from);
        // a book move is always shown with its line
        EXPECT_EQ(countOf(out, "book move"), countOf(out, bookLine)) << out;
        // the first answer, and the last after the one before it
        size_t firstEnd = out.find("bestmove "), lastStart = out.rfind("bestmove ", out.rfind("bestmove ") - 1);
        bracketed = out.substr(0, firstEnd + 13).find(bookLine) != std::string::npos &&
                    out.substr(lastStart + 9).find(bookLine) != std::string::npos;
        if (bracketed) {
            EXPECT_EQ(countOf(out, "book move"), 2) << out;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));   // the next second's draw
        }
    }
    EXPECT_TRUE(bracketed) << s.out();
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

// "go mate N" ends once a mate in at most N is proven; a limit of depth or
// nodes lets the search go on past a first mate to the shortest one, a clock
// stops at any mate from depth 7 on. The mate in 3 (Qe3+) hides behind a
// mate in 5 (Qb4+) that transposes into it.
TEST(Uci, MateLimitsAndTheShortestMate) {
    const std::string fen = "position fen 8/pR6/2rp4/2k5/4Q3/5P2/q1PK4/8 w - - 0 1\n";
    struct Case { const char* go; int lastDepth; };
    const Case cases[] = {
        {"go mate 3", 8},          // the mate's 5 plies and 3 more
        {"go mate 5", 8},
        {"go depth 12", 8},
        {"go nodes 5000000", 8},
        {"go movetime 5000", 8},
        {"go wtime 60000 btime 60000", 7},
    };
    for (const Case& c : cases) {
        EngineFolder f;
        EngineRun run = talkToEngine(f, {{"uci\nsetoption name OwnBook value false\n" + fen + c.go + "\n", "bestmove "},
                                         {"quit\n", ""}});
        std::string out = afterUciOk(run.out);
        EXPECT_NE(out.find("score mate 3 "), std::string::npos) << c.go << "\n" << out;
        EXPECT_NE(out.find("\nbestmove e4e3"), std::string::npos) << c.go << "\n" << out;
        std::vector<std::pair<int, long long>> info = infoLines(out);
        ASSERT_FALSE(info.empty()) << c.go;
        EXPECT_EQ(info.back().first, c.lastDepth) << c.go << "\n" << out;
    }
}

// "go perft N" counts the move tree of the position as the perft tool does.
TEST(Uci, GoPerftCountsAsThePerftTool) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nposition startpos moves e2e4\ngo perft 2\nisready\n", "readyok"},
                                     {"quit\n", ""}});
    ToolRun tool = runTool(f, "perft 2 rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(afterUciOk(run.out), tool.out + "readyok\n");
    EXPECT_NE(tool.out.find("\nNodes searched: 600\n"), std::string::npos) << tool.out;
}

TEST(Uci, LearningIsWrittenAtQuitUnlessSwitchedOff) {
    EngineFolder f;
    talkToEngine(f, {{"uci\nposition startpos moves e2e4\ngo depth 4\n", "bestmove "}, {"quit\n", ""}});
    ASSERT_TRUE(f.exists("zorvik.lrn"));
    std::string learned = f.read("zorvik.lrn");
    EXPECT_NE(learned.find("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b QKqk e1"), std::string::npos);
    EXPECT_EQ(f.read("zorvik_games.pgn").substr(0, 9), " 1. e2e4 ");
    EngineFolder g;
    talkToEngine(g, {{"uci\nsetoption name Learning value false\nposition startpos moves d2d4\ngo depth 4\n", "bestmove "},
                     {"quit\n", ""}});
    EXPECT_FALSE(g.exists("zorvik.lrn"));
    EXPECT_TRUE(g.exists("zorvik_games.pgn"));   // the game record is kept all the same
}

TEST(Uci, TheSameSearchAsTheWinboardMode) {
    EngineFolder f, g;
    EngineRun uci = talkToEngine(f, {{std::string("uci\nposition fen ") + MIDDLEGAME + "\ngo depth 6\n", "bestmove "},
                                     {"quit\n", ""}});
    EngineRun winboard = talkToEngine(g, {{std::string("post\nsd 6\nst 1000\nsetboard ") + MIDDLEGAME + "\ngo\n", "move "},
                                          {"quit\n", ""}});
    // the WinBoard lines: depth score time nodes line
    std::vector<std::pair<int, long long>> wb;
    std::regex line("\n *([0-9]+) +-?[0-9]+ +[0-9]+ +([0-9]+) [a-h]");
    for (auto it = std::sregex_iterator(winboard.out.begin(), winboard.out.end(), line); it != std::sregex_iterator();
         ++it)
        wb.push_back({std::stoi((*it)[1]), std::stoll((*it)[2])});
    std::vector<std::pair<int, long long>> u = infoLines(uci.out);
    ASSERT_FALSE(wb.empty());
    // every WinBoard line has its UCI twin, in the same order (UCI adds one per finished iteration)
    size_t k = 0;
    for (const auto& w : wb) {
        while (k < u.size() && u[k] != w) k++;
        ASSERT_LT(k, u.size()) << "no UCI line for depth " << w.first << " nodes " << w.second;
    }
}

}  // namespace

namespace {

TEST(Uci, APositionLongerThanAWinboardLineIsReadWhole) {
    // 300 half-moves of knight shuffles: a line of about 1500 characters
    std::string moves;
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < 300; i++) moves += std::string(" ") + cycle[i % 4];
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nposition startpos moves" + moves + "\ngo depth 3\n", "bestmove "},
                                     {"quit\n", ""}});
    std::string out = afterUciOk(run.out);
    EXPECT_EQ(out.find("info string"), std::string::npos) << out.substr(0, 300);
    // the knights are home again: the answer is a move of the start position
    EXPECT_TRUE(std::regex_search(out, std::regex("\nbestmove [a-h][12][a-h][34]" PONDER_PART "\n"))) << out;
    // and the whole game went into the record
    EXPECT_NE(f.read("zorvik_games.pgn").find(" 150. f3g1 f6g8 "), std::string::npos);
}

}  // namespace

namespace {

// Several searchers answer like one: a legal move each time, thinking lines
// with the nodes of all of them, a changed count between searches, and a
// count out of range told and ignored.
TEST(Uci, ThreadsSearchTogetherAndCanBeChangedBetweenSearches) {
    EngineFolder f;
    EngineRun run = talkToEngine(f, {{"uci\nsetoption name OwnBook value false\nsetoption name Threads value 3\n"
                                      "position startpos moves e2e4\ngo depth 6\n",
                                      "bestmove "},
                                     {"setoption name Threads value 1\nsetoption name Threads value 0\n"
                                      "position startpos moves e2e4 e7e5\ngo nodes 20000\n",
                                      "bestmove ", 2},
                                     {"quit\n", ""}});
    std::string out = afterUciOk(run.out);
    std::vector<std::string> best;
    for (const std::string& l : linesOf(out))
        if (l.rfind("bestmove ", 0) == 0) best.push_back(l);
    ASSERT_EQ(best.size(), 2u) << out;
    EXPECT_TRUE(std::regex_match(best[0], std::regex("bestmove [a-h][78][a-h][56]" PONDER_PART))) << best[0];
    EXPECT_TRUE(std::regex_match(best[1], std::regex("bestmove [a-h][12][a-h][1-8]q?" PONDER_PART))) << best[1];
    EXPECT_NE(out.find("info depth 6 "), std::string::npos) << out;
    EXPECT_NE(out.find("info string Threads must be a number from 1 to 256\n"), std::string::npos) << out;
}

}  // namespace
