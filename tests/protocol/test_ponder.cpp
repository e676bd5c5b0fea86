// test_ponder.cpp: thinking on the opponent's time and the analysis
// options, through the binary. WinBoard: "hard" ponders on the reply the
// engine names in a comment line; a hit answers at once when the budget was
// spent pondering, a miss thinks afresh and plays a legal reply; ping and
// "?" go with pondering, the commands that change the game stop it at once.
// UCI: "go ponder" never answers before "ponderhit" or "stop", "bestmove"
// names its ponder move, MultiPV and searchmoves. Delays are printed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "board/fen.h"
#include "board/history.h"
#include "board/movetext.h"
#include "board/position.h"
#include "support/engine_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// White is to move with a wide choice of moves, so a search with MultiPV 3 has at least three
// first moves to rank. No pawn can promote within the first two plies.
const char* const MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -";
// a1a8 mates at once, since the pawns on f7, g7 and h7 shut in their own king. A search here runs
// out of work long before any clock does.
const char* const MATE_IN_ONE = "6k1/5ppp/8/8/8/8/8/R5K1 w - -";

using Session = EngineSession;

// A WinBoard game with pondering on and a clock of about 25 ms a move, no book.
struct PonderingGame : Session {
    PonderingGame() : Session("xboard\nprotover 2\npost\n", "feature done=1\n") {
        // The clocks count hundredths of a second: 100 leaves the engine one second, about 40
        // moves at 25 ms each, and 6000 gives the opponent a minute. "hard" switches pondering on,
        // and the book goes off before the first move so that the reply comes from a search.
        send("hard\noption OwnBook=0\nnew\nlevel 0 1 0\ntime 100\notim 6000\n");
    }
    // The reply pondered on after the engine's count-th move.
    std::string pondered(int count = 1) {
        // An empty string means that the line did not come in time, so callers check for it before
        // they build a command from the result.
        if (!waitFor("# ponder ", count)) return "";
        std::string o = out();
        size_t at = 0;
        // 9 is the length of "# ponder ", so each pass ends just behind a label and the next find
        // starts from there. With count 2 the second pass finds the second label. The wait above
        // makes sure that there are enough of them.
        for (int i = 0; i < count; i++) at = o.find("# ponder ", at) + 9;
        return o.substr(at, o.find('\n', at) - at);
    }
};

// The text after the count-th "move ".
std::string moveNumber(const std::string& out, int count) {
    // The newline in the pattern ties the match to the start of a line, and 6 is the length of the
    // pattern with it. When fewer than count moves were printed the result is empty.
    size_t at = 0;
    for (int i = 0; i < count; i++) {
        at = out.find("\nmove ", at);
        if (at == std::string::npos) return "";
        at += 6;
    }
    return out.substr(at, out.find('\n', at) - at);
}

// True when the moves play legally from the start position.
bool legalLine(const std::vector<std::string>& moves) {
    // The position outlives the call, so it must be set up again each time; otherwise a second
    // line would be played on from where the first one ended.
    static Position p;
    static MoveStack ms;
    setStartPosition(p);
    for (const std::string& text : moves) {
        Move m;
        // Each text is read in the position left by the moves before it. The order of the two
        // calls matters: m has a value to play only once textToMove has succeeded.
        if (!textToMove(p, ms, text.c_str(), &m) || !playGameMove(p, m)) return false;
    }
    return true;
}

// The test plays White. The engine answers e2e4 and ponders on White's expected second move;
// sending exactly that move makes the hit. The whole exchange is four plies, which legalLine
// replays at the end.
TEST(PonderWinboard, AHitAnswersAtOnceWhenThePonderingSpentTheBudget) {
    PonderingGame g;
    g.send("usermove e2e4\n");
    std::string reply = g.pondered();
    ASSERT_FALSE(reply.empty()) << g.out();
    // thinking lines while pondering read from the game position: the reply first
    ASSERT_TRUE(g.waitFor(" " + reply + " ", 1));
    // The pong has to come while the ponder search is still running, so this times how soon input
    // is read during a search.
    long long pong = g.millisUntil("ping 3\n", "pong 3\n");
    // 300 ms is many times the budget of about 25 ms, so nothing of it is left when the hit
    // arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The clocks go ahead of the move, so they are known when the hit is handled. The count is 2
    // because the engine's first move is already in the output.
    long long hit = g.millisUntil("time 100\notim 5000\nusermove " + reply + "\n", "\nmove ", 2);
    std::printf("[ measured ] ping while pondering: pong after %lld ms; hit: move after %lld ms\n", pong, hit);
    EXPECT_GE(pong, 0);
    EXPECT_LT(pong, 1000);
    ASSERT_GE(hit, 0);
    EXPECT_LT(hit, 500);
    std::string out = g.out();
    EXPECT_TRUE(legalLine({"e2e4", moveNumber(out, 1), reply, moveNumber(out, 2)})) << out;
    g.send("quit\n");
    EXPECT_EQ(g.finish(), 0);
    // the game record holds the game as it was played, nothing of the pondering
    EXPECT_EQ(g.folder.read("zorvik_games.pgn").substr(0, 9), " 1. e2e4 ");
    EXPECT_NE(g.folder.read("zorvik_games.pgn").find(reply), std::string::npos);
}

// After the hit the reply is on the board: the lines of the search, now the
// move's own, start with the engine's move, not with the reply again. A
// clock of 30 s leaves the search iterations to go after the hit, and each
// iteration shows a line.
TEST(PonderWinboard, AfterAHitTheLinesStartFromTheBoard) {
    PonderingGame g;
    g.send("usermove e2e4\n");
    std::string reply = g.pondered();
    ASSERT_FALSE(reply.empty()) << g.out();
    ASSERT_TRUE(g.waitFor(" " + reply + " ", 1));
    // Output up to this offset was printed while pondering. The line examined below must start
    // beyond it, or it would say nothing about the search after the hit.
    size_t hitAt = g.out().size();
    g.send("time 3000\notim 3000\nusermove " + reply + "\n");
    ASSERT_TRUE(g.waitFor("\nmove ", 2)) << g.out();
    std::string out = g.out();
    std::string played = moveNumber(out, 2);
    size_t moveAt = out.find("\nmove " + played);
    // moveAt is itself the newline before "move", so the inner rfind returns moveAt. Searching
    // again from one place earlier gives the newline that opens the line above, which is the last
    // thinking line before the move.
    size_t lastLine = out.rfind("\n", out.rfind("\n", moveAt) - 1);
    ASSERT_GT(lastLine, hitAt) << out;
    std::smatch m;
    std::string line = out.substr(lastLine + 1, moveAt - lastLine);
    // The columns are depth, score, time and nodes, then the line of moves. The group takes its
    // first move, which must be the move played and not the reply that was pondered on.
    ASSERT_TRUE(std::regex_search(line, m, std::regex("^ *[0-9]+ +-?[0-9]+ +[0-9]+ +[0-9]+ ([a-h][1-8][a-h][1-8][qrbn]?) ")))
        << line << "\n" << out;
    EXPECT_EQ(m[1].str(), played) << out;
    g.send("quit\n");
    EXPECT_EQ(g.finish(), 0);
}

TEST(PonderWinboard, AMissThinksAfreshAndAnswersTheMovePlayed) {
    PonderingGame g;
    g.send("usermove e2e4\n");
    std::string reply = g.pondered();
    ASSERT_FALSE(reply.empty());
    std::string engineMove = moveNumber(g.out(), 1);
    std::string other;
    // White is to move after the engine's answer, so legalLine turns down the Black moves in this
    // list. If the engine pondered on a2a3, the loop settles on h2h3.
    for (const char* m : {"a2a3", "h2h3", "a7a6", "h7h6", "b1a3", "b8a6"})
        if (m != reply && legalLine({"e2e4", engineMove, m})) {
            other = m;
            break;
        }
    ASSERT_FALSE(other.empty());
    g.send("usermove " + other + "\n");
    ASSERT_TRUE(g.waitFor("\nmove ", 2));
    // The engine's second move is replayed after the move really sent, not after the pondered one,
    // so an answer that fits only the expected position fails here.
    EXPECT_TRUE(legalLine({"e2e4", engineMove, other, moveNumber(g.out(), 2)})) << g.out();
    g.send("quit\n");
    EXPECT_EQ(g.finish(), 0);
}

TEST(PonderWinboard, TheCommandsThatChangeTheGameStopPonderingAtOnce) {
    // stillPonders marks a command that leaves the ponder search running. Only "?" does: there is
    // no move to hurry while the opponent is to move.
    struct Case { const char* command; bool stillPonders; };
    const Case cases[] = {
        {"new", false}, {"force", false}, {"undo", false}, {"remove", false},
        {"setboard " "4k3/8/8/8/8/8/8/4K2R w K - 0 1", false}, {"result 1-0 {White wins}", false},
        {"easy", false}, {"?", true},
    };
    for (const Case& c : cases) {
        PonderingGame g;
        g.send("usermove e2e4\n");
        std::string reply = g.pondered();
        ASSERT_FALSE(reply.empty()) << c.command;
        ASSERT_TRUE(g.waitFor("\n 6 ")) << c.command;   // the ponder search is well under way
        // The ping follows the command in the same write and is answered after it, so the time to
        // the pong includes stopping the search.
        long long ms = g.millisUntil(std::string(c.command) + "\nping 9\n", "pong 9\n");
        std::printf("[ measured ] %s while pondering: pong after %lld ms\n", c.command, ms);
        EXPECT_GE(ms, 0) << c.command;
        EXPECT_LT(ms, 1000) << c.command;
        // no move comes of the pondering, stopped or not
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The one move counted is the engine's answer to e2e4.
        EXPECT_EQ(countOf(g.out(), "\nmove "), 1) << c.command;
        // The wait above alone is longer than the budget, so the hit needs no more thinking.
        if (c.stillPonders) {
            // the hit is still answered at once
            EXPECT_LT(g.millisUntil("usermove " + reply + "\n", "\nmove ", 2), 500) << c.command;
        } else {
            // a stopped ponder search prints nothing more
            size_t before = g.out().size();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_EQ(g.out().size(), before) << c.command;
        }
        g.send("quit\n");
        EXPECT_EQ(g.finish(), 0) << c.command;
    }
}

TEST(PonderWinboard, EasyMeansNoPonderingAfterTheNextMove) {
    PonderingGame g;
    g.send("easy\nusermove e2e4\n");
    ASSERT_TRUE(g.waitFor("\nmove "));
    // The pong marks how far the output must have come before it is searched for a ponder line.
    g.send("ping 4\n");
    ASSERT_TRUE(g.waitFor("pong 4\n"));
    EXPECT_EQ(g.out().find("# ponder "), std::string::npos);
    g.send("quit\n");
    EXPECT_EQ(g.finish(), 0);
}

TEST(PonderWinboard, QuitAndSigtermWhilePonderingEndInOrder) {
    for (bool signal : {false, true}) {
        PonderingGame g;
        g.send("usermove e2e4\n");
        ASSERT_FALSE(g.pondered().empty());
        ASSERT_TRUE(g.waitFor("\n 6 "));
        auto start = Clock::now();
        if (signal) kill(g.engine.pid, SIGTERM);
        else g.send("quit\n");
        // An exit status of 0 is asked of both ways out: the signal has to be handled by the
        // engine and not simply kill it.
        EXPECT_EQ(g.finish(), 0);
        long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        std::printf("[ measured ] %s while pondering: ended after %lld ms\n", signal ? "SIGTERM" : "quit", ms);
        EXPECT_LT(ms, 3000);
        EXPECT_TRUE(g.folder.exists("zorvik.lrn"));
        // Only the first nine characters are compared, because the engine's own reply comes next
        // and may vary.
        EXPECT_EQ(g.folder.read("zorvik_games.pgn").substr(0, 9), " 1. e2e4 ");
    }
}

// ---- UCI

struct UciSession : Session {
    // With the book off, the answers come from a search, which is what gives the info lines and
    // scores the tests read.
    UciSession() : Session("uci\n", "uciok\n") { send("setoption name OwnBook value false\n"); }
};

TEST(PonderUci, GoPonderAnswersOnlyAfterPonderhitOrStop) {
    // done is output showing that the search has got far enough, and end is the command that must
    // release the bestmove.
    struct Case { const char* fen; const char* go; const char* end; const char* done; };
    const Case cases[] = {
        // the search ends by itself at once (a mate, a depth limit): the bestmove still waits
        {MATE_IN_ONE, "go ponder", "ponderhit", "score mate 1 "},
        {MATE_IN_ONE, "go ponder", "stop", "score mate 1 "},
        {MIDDLEGAME, "go ponder depth 3", "ponderhit", "info depth 3 "},
        {MIDDLEGAME, "go ponder wtime 1000 btime 1000", "stop", "info depth 5 "},
    };
    for (const Case& c : cases) {
        UciSession s;
        s.send(std::string("position fen ") + c.fen + "\n" + c.go + "\n");
        ASSERT_TRUE(s.waitFor(c.done)) << c.go;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // readyok shows that the engine still reads commands while it holds its move back, and
        // that the output is complete up to this point for the check below.
        s.send("isready\n");
        ASSERT_TRUE(s.waitFor("readyok\n")) << c.go;
        EXPECT_EQ(s.out().find("bestmove"), std::string::npos) << c.go;
        long long ms = s.millisUntil(std::string(c.end) + "\n", "bestmove ");
        std::printf("[ measured ] %s, %s: bestmove after %lld ms\n", c.go, c.end, ms);
        EXPECT_GE(ms, 0);
        // A second round of isready gives a surplus bestmove the chance to appear before the count
        // is taken.
        s.send("isready\n");
        ASSERT_TRUE(s.waitFor("readyok\n", 2));
        EXPECT_EQ(countOf(s.out(), "bestmove "), 1) << c.go;
        s.send("quit\n");
        EXPECT_EQ(s.finish(), 0);
    }
}

TEST(PonderUci, APonderhitAfterTheBudgetIsAnsweredAtOnce) {
    UciSession s;
    // a 2 s clock gives a budget of some tens of ms; the pondering took far longer
    s.send(std::string("position fen ") + MIDDLEGAME + "\ngo ponder wtime 2000 btime 2000\n");
    ASSERT_TRUE(s.waitFor("info depth 6 "));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    long long ms = s.millisUntil("ponderhit\n", "bestmove ");
    std::printf("[ measured ] ponderhit after 500 ms of pondering: bestmove after %lld ms\n", ms);
    EXPECT_GE(ms, 0);
    // The time spent pondering counts towards the budget, so by now it is long used up and only
    // the answer itself is due.
    EXPECT_LT(ms, 300);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(PonderUci, BestmoveNamesTheReplyItExpects) {
    UciSession s;
    s.send(std::string("position fen ") + MIDDLEGAME + "\ngo depth 5\n");
    ASSERT_TRUE(s.waitFor("bestmove "));
    // The newline right after the ponder move means that nothing else may follow it on the line.
    std::regex best("bestmove [a-h][1-8][a-h][1-8] ponder [a-h][1-8][a-h][1-8]\n");
    EXPECT_TRUE(std::regex_search(s.out(), best)) << s.out();
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

// The info lines of one depth with their multipv rank, first move and score.
struct Ranked { int rank; std::string first; int score; };
std::vector<Ranked> linesOfDepth(const std::string& out, int depth) {
    std::vector<Ranked> lines;
    // A line such as "info depth 6 multipv 2 score cp 15 ... pv d4c5 ..." gives rank 2, first move
    // d4c5 and score 15. Lines with a mate score do not match and are left out. The blank after
    // the depth keeps depth 1 from matching depth 12.
    std::regex info("info depth " + std::to_string(depth) +
                    " multipv ([0-9]+) score cp (-?[0-9]+) time [0-9]+ nodes [0-9]+ nps [0-9]+ pv ([a-h][1-8][a-h][1-8])");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), info); it != std::sregex_iterator(); ++it)
        lines.push_back({std::stoi((*it)[1]), (*it)[3], std::stoi((*it)[2])});
    return lines;
}

TEST(MultiPvUci, ThreeLinesSortedAndSearchmovesChooses) {
    UciSession s;
    s.send(std::string("setoption name MultiPV value 3\nposition fen ") + MIDDLEGAME + "\ngo depth 6\n");
    ASSERT_TRUE(s.waitFor("bestmove "));
    std::vector<Ranked> lines = linesOfDepth(s.out(), 6);
    ASSERT_GE(lines.size(), 3u) << s.out();
    // A depth may be reported more than once, so only the last three lines count as its final
    // ranking. With five lines, last is 2 and the loop reads entries 2, 3 and 4.
    const size_t last = lines.size() - 3;
    std::set<std::string> firsts;
    for (size_t k = 0; k < 3; k++) {
        EXPECT_EQ(lines[last + k].rank, int(k) + 1);
        // The first line has none before it to compare with. Equal scores are allowed in
        // neighbouring ranks.
        if (k) {
            EXPECT_LE(lines[last + k].score, lines[last + k - 1].score);
        }
        firsts.insert(lines[last + k].first);
    }
    // A set drops duplicates, so a size of 3 proves that no first move was listed under two ranks.
    EXPECT_EQ(firsts.size(), 3u);
    EXPECT_NE(s.out().find("bestmove " + lines[last].first), std::string::npos);
    // only the moves named are searched
    s.send("setoption name MultiPV value 1\nposition startpos\ngo depth 5 searchmoves a2a3 h2h3\n");
    ASSERT_TRUE(s.waitFor("bestmove ", 2));
    std::string out = s.out();
    // Two searches have answered by now; rfind picks the later answer. The rfind calls below, with
    // position 0, test how the text begins.
    std::string second = out.substr(out.rfind("bestmove "));
    EXPECT_TRUE(second.rfind("bestmove a2a3", 0) == 0 || second.rfind("bestmove h2h3", 0) == 0) << second;
    // a word that is no legal move is passed over, and with none left every move counts
    s.send("go depth 2 searchmoves e2e5\n");
    // No new position was sent, so this search still runs on the start position, where e2e5 is not
    // a legal move.
    ASSERT_TRUE(s.waitFor("bestmove ", 3));
    EXPECT_NE(s.out().find("info string go searchmoves: e2e5 is no legal move here: ignored"), std::string::npos);
    // 0000 is the null move of UCI and would mean that the unusable list had left the engine
    // without a move.
    EXPECT_EQ(s.out().find("bestmove 0000"), std::string::npos);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(MultiPvUci, MultiPvOneIsThePlainSearchAgain) {
    // learning off: the searched roots would otherwise be probed by the next search
    UciSession s;
    const std::string search = std::string("position fen ") + MIDDLEGAME + "\ngo depth 7\n";
    // The hash is cleared before the first and the third search, so both start from the same
    // state. The second fills it with results of three lines in between, which must not show in
    // the third.
    s.send("setoption name Learning value false\nsetoption name Clear Hash\n" + search);
    ASSERT_TRUE(s.waitFor("bestmove ", 1));
    s.send("setoption name MultiPV value 3\n" + search);
    ASSERT_TRUE(s.waitFor("bestmove ", 2));
    s.send("setoption name MultiPV value 1\nsetoption name Clear Hash\n" + search);
    ASSERT_TRUE(s.waitFor("bestmove ", 3));
    std::string out = s.out();
    std::vector<std::string> runs;
    size_t at = 0;
    for (int i = 0; i < 3; i++) {
        size_t end = out.find("bestmove ", at);
        // Each run is the text from the end of one bestmove line to the next bestmove. Time and
        // speed differ from run to run and are cut out; depths, scores, node counts and moves stay
        // and have to match exactly.
        runs.push_back(std::regex_replace(out.substr(at, end - at), std::regex(" time [0-9]+| nps [0-9]+"), ""));
        at = out.find('\n', end) + 1;
    }
    // The greeting and the answers to the options stand before the first info line. They differ
    // between the two runs, so both are cut to start at the search.
    runs[0] = runs[0].substr(runs[0].find("info depth"));
    runs[2] = runs[2].substr(runs[2].find("info depth"));
    EXPECT_EQ(runs[0], runs[2]);
    // This shows that the middle search really ran with three lines; otherwise the comparison
    // would prove nothing about switching back.
    EXPECT_NE(runs[1].find("multipv 3"), std::string::npos);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(OptionsUci, NewOptionsAndTheirBadValues) {
    UciSession s;
    std::string out = s.out();
    for (const char* o : {"option name Ponder type check default false\n",
                          "option name MultiPV type spin default 1 min 1 max 256\n",
                          "option name Move Overhead type spin default 30 min 0 max 5000\n",
                          "option name Clear Hash type button\n"})
        EXPECT_NE(out.find(o), std::string::npos) << o;
    // The numbers lie one step outside each range: 0 and 257 for 1 to 256, -1 and 5001 for 0 to
    // 5000. Each must bring its own message, hence the counts of 2 below.
    s.send("setoption name MultiPV value 0\nsetoption name MultiPV value 257\nsetoption name Move Overhead value -1\n"
           "setoption name Move Overhead value 5001\nsetoption name Ponder value maybe\nsetoption name Clear Hash\n"
           "isready\n");
    ASSERT_TRUE(s.waitFor("readyok\n"));
    out = s.out();
    EXPECT_EQ(countOf(out, "info string MultiPV must be a number from 1 to 256\n"), 2);
    EXPECT_EQ(countOf(out, "info string Move Overhead must be a number from 0 to 5000\n"), 2);
    EXPECT_NE(out.find("info string Ponder must be true or false\n"), std::string::npos);
    EXPECT_NE(out.find("info string hash cleared\n"), std::string::npos);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

// ---- WinBoard analysis

TEST(MultiPvWinboard, AnalysisShowsALinePerPvAndLeavesOutTheExcludedMoves) {
    Session s("xboard\nprotover 2\npost\n", "feature done=1\n");
    EXPECT_NE(s.out().find("feature option=\"MultiPV -spin 1 1 256\"\n"), std::string::npos);
    EXPECT_NE(s.out().find(" exclude=1 "), std::string::npos);
    // After e2e4 in force mode Black is to move and the engine does not answer. "sd 5" bounds the
    // analysis, so its last lines are those of depth 5.
    s.send("option MultiPV=3\nnew\nforce\nusermove e2e4\nsd 5\nanalyze\n");
    ASSERT_TRUE(s.waitFor("\n 5 ", 3));
    // The order matters: "exclude all" empties the choice and the two includes put back c7c5 and
    // g8f6. Two moves are then left for three requested lines.
    s.send("exclude e7e5\nexclude d7d5\nexclude all\ninclude c7c5\ninclude g8f6\nping 1\n");
    ASSERT_TRUE(s.waitFor("pong 1\n"));
    // the analysis to depth 5 takes some ms and then waits
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::string out = s.out();
    // Lines from before the pong may still show excluded moves, so only the text after it is read.
    // Its own newline lets the pattern match a line directly below.
    std::string after = out.substr(out.find("pong 1\n"));
    std::regex line("\n 5 +-?[0-9]+ +[0-9]+ +[0-9]+ ([a-h][1-8][a-h][1-8])");
    std::set<std::string> firsts;
    for (auto it = std::sregex_iterator(after.begin(), after.end(), line); it != std::sregex_iterator(); ++it)
        firsts.insert((*it)[1]);
    EXPECT_EQ(firsts, (std::set<std::string>{"c7c5", "g8f6"})) << after;
    s.send("include e2e5\nexit\nquit\n");
    EXPECT_EQ(s.finish(), 0);
    // The e-pawn already stands on e4 and Black is to move, so e2e5 must be refused. The output is
    // read after the process has ended, when it is complete.
    EXPECT_NE(s.out().find("Error (no legal move given): include e2e5"), std::string::npos);
}

// ---- the modern search behind both protocols

TEST(ModernSearchUci, PondersAndReportsItsLinesLikeTheClassicSearch) {
    UciSession s;
    // The unknown value comes first and must only bring a message; the valid one after it still
    // takes effect.
    s.send(std::string("setoption name Search value fast\nsetoption name Search value modern\nposition fen ") +
           MIDDLEGAME + "\ngo ponder depth 8\n");
    ASSERT_TRUE(s.waitFor("info depth 8 "));
    s.send("isready\n");
    ASSERT_TRUE(s.waitFor("readyok\n"));
    // Depth 8 was the limit, so the search has nothing left to do, yet the answer must wait for
    // ponderhit.
    EXPECT_EQ(s.out().find("bestmove"), std::string::npos);
    s.send("ponderhit\n");
    ASSERT_TRUE(s.waitFor("bestmove "));
    EXPECT_NE(s.out().find("info string Search must be classic or modern\n"), std::string::npos);
    s.send(std::string("setoption name MultiPV value 3\nposition fen ") + MIDDLEGAME + "\ngo depth 8\n");
    ASSERT_TRUE(s.waitFor("bestmove ", 2));
    std::vector<Ranked> lines = linesOfDepth(s.out(), 8);
    ASSERT_GE(lines.size(), 3u) << s.out();
    const size_t last = lines.size() - 3;
    std::set<std::string> firsts;
    for (size_t k = 0; k < 3; k++) {
        EXPECT_EQ(lines[last + k].rank, int(k) + 1);
        if (k) {
            EXPECT_LE(lines[last + k].score, lines[last + k - 1].score);
        }
        firsts.insert(lines[last + k].first);
    }
    EXPECT_EQ(firsts.size(), 3u);
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

TEST(ModernSearchWinboard, APonderingGameWithFourThreadsPlaysLegally) {
    Session s("xboard\nprotover 2\npost\n", "feature done=1\n");
    EXPECT_NE(s.out().find("feature option=\"Search -combo *classic /// modern\"\n"), std::string::npos);
    s.send("option Search=modern\noption Threads=4\nhard\noption OwnBook=0\nnew\nlevel 0 1 0\ntime 100\notim 6000\n"
           "usermove e2e4\n");
    ASSERT_TRUE(s.waitFor("# ponder "));
    std::string out = s.out();
    size_t at = out.find("# ponder ") + 9;
    const std::string reply = out.substr(at, out.find('\n', at) - at);
    // The clock stays at one second, so the second move also has to be found on a tiny budget.
    s.send("time 100\notim 5000\nusermove " + reply + "\n");
    ASSERT_TRUE(s.waitFor("\nmove ", 2)) << s.out();
    out = s.out();
    // Searches with several threads need not give the same move each time, so the moves are
    // checked for legality and not against fixed ones.
    EXPECT_TRUE(legalLine({"e2e4", moveNumber(out, 1), reply, moveNumber(out, 2)})) << out;
    s.send("quit\n");
    EXPECT_EQ(s.finish(), 0);
}

}  // namespace
