// search.h: the think driver, which chooses the engine's move within the
// limits the caller gives.
#pragma once

// includes

#include <cstdint>

#include "board/position.h"

struct SearchState;
struct SearchWorker;
class Tablebases;

// constants

constexpr int FIRST_ITERATION_DEPTH = 2;  // iterative deepening starts here
constexpr int MAX_ITERATION_DEPTH = 90;   // and never goes deeper
constexpr int64_t NO_HARD_LIMIT = INT64_MAX / 4;  // a move without a hard time limit
constexpr int MAX_MULTI_PV = 256;         // most lines one search reports
constexpr int MATE_PROOF_PLIES = 3;        // iterations past a mate's length that rule out a shorter one


// The input fuzzer's build keeps every search small, whatever its commands
// ask for, so that each input runs in milliseconds.
#ifdef ZORVIK_FUZZ_LIMITS
constexpr uint64_t NODE_CEILING = 1024;
#else
constexpr uint64_t NODE_CEILING = 0;       // none
#endif

// types

// What a mate score found by an iteration does to the thinking.
enum MateStop : int {
    // from the settled depth on (timectl.h) any mate ends it: a move in play
    // under a clock, where a mate found is mate enough
    MATE_STOP_ANY,
    // a mate in N plies ends it only once the iterations have gone
    // MATE_PROOF_PLIES past N, where a shorter mate would have shown: an
    // explicit limit (depth, nodes, a time per move, a mate to find)
    MATE_STOP_SHORTEST,
    // the limits alone end it: an analysis without end
    MATE_STOP_NEVER,
};

// Which alpha-beta runs the move: the engine's own (`classic`, the default,
// whose results every test and the bench signature pin down), or `modern`,
// the stronger one with a bucketed table, pruning and history heuristics.
enum class SearchKind : uint8_t { classic, modern };

// One thinking line as the search reports it: a new best root move, or the
// end of an iteration.
struct ThinkingReport {
    int depth;
    int score;           // the search's scale (score.h)
    int64_t elapsed;     // ms since the move started
    uint64_t nodes;      // nodes of every searcher so far
    const Move* pv;      // the line, 0-terminated
    bool iterationDone;  // the report closes a finished iteration
    int line = 0;        // with several lines (MultiPV), this one's rank from 1; 0: the only line
    int64_t tbHits = -1; // endgame-table probes that gave a result; -1 when no tables are in use
};

// Where a running search stands, when the interface asks.
struct StatusReport {
    int64_t elapsed;     // ms since the move started
    uint64_t nodes;
    int depth;           // the iteration running
    int movesLeft;       // root moves of the iteration not yet taken up
    int movesTotal;      // legal root moves
    Move current;        // the root move being searched, 0 before the first
    int64_t tbHits = -1; // endgame-table probes that gave a result; -1 when no tables are in use
};

// What the engine shows of a running search. The search only reports; the
// engine formats and prints, in the protocol it speaks. Calls come from the
// thread that runs think.
class SearchReporter {
public:
    virtual void thinking(const ThinkingReport& report) = 0;
    virtual void status(const StatusReport& report) = 0;
protected:
    ~SearchReporter() = default;
};

// The endgame tables a search may probe, and how; the engine owns them.
struct TablebaseUse {
    const Tablebases* tables = nullptr;  // none: the search never probes, and searches as without tables
    int  probeDepth = 1;                 // no probe inside the search where less depth is left
    bool fiftyMoveRule = true;           // a win the 50-move rule draws counts as a draw, a loss it saves too
};

// What one think may do: built by the caller for every move and handed over
// as a value, so nothing of it outlives the move.
struct SearchLimits {
    int64_t budget;  // milliseconds meant for this move
    int64_t extra;   // what the one extension of this move may add to it
    int  maxDepth;   // last iteration depth, MAX_ITERATION_DEPTH in play
    bool useBook;    // offer the position to the opening book
    bool learn;      // record the searched root in the position table
    bool post;       // report a thinking line at each new best root move
    // beyond play in a WinBoard interface (all off when left out)
    bool ignoreLearned;   // do not probe the book and learned positions
    bool everyIteration;  // with post, one more thinking line after every finished iteration
    uint64_t maxNodes;    // stop after about this many nodes (at the next clock poll); 0: no limit
    bool fixedTime;       // spend the budget whole: no iteration is given up for lack of time
    // Milliseconds after which the clock poll stops the move whatever the
    // budget and its extension say: what a fixed time per move or the clock
    // left allows. Last, so the limits written out above may leave it.
    int64_t hardLimit = NO_HARD_LIMIT;
    // Nodes a second the time is counted in ("nps"): the clock of the move is
    // its node count, so a move of N ms searches about N * nodeRate / 1000
    // nodes on any machine. 0: the wall clock.
    uint64_t nodeRate = 0;
    // Where thinking and status lines go; none reported without one.
    SearchReporter* reporter = nullptr;
    // The level of play (skill.h): below FULL_SKILL (20) a weakened search
    // on one thread that learns nothing.
    double skill = 20.0;
    // A ponder search: no clock until a ponder hit (ponderHit) turns it into
    // the move's own search; budget, extension and hard limit then count.
    bool ponder = false;
    // Lines of the root to find and report, the best first (MultiPV); 1 is
    // the plain search.
    int multiPv = 1;
    // The root moves to search, when not all ("searchmoves", "exclude"):
    // rootMoveCount moves from rootMoves, which outlives the think.
    const Move* rootMoves = nullptr;
    int rootMoveCount = 0;
    // What a mate found does to the thinking; with mateMoves above 0, only
    // a mate in at most that many moves by the side to move ends it ("go
    // mate N"), and under MATE_STOP_SHORTEST alone.
    MateStop mateStop = MATE_STOP_ANY;
    int mateMoves = 0;
    // The alpha-beta the iterations run; levels below full strength keep
    // the classic one whatever this says.
    SearchKind search = SearchKind::classic;
    // The endgame tables: the root's moves cut to those that keep their
    // result, and the probes inside the search.
    TablebaseUse tablebases = {};
};

struct ThinkResult {
    int score;      // engine's view; MATE_AT_ONCE = the move mates at once
    int depth;      // iteration depth behind score; 0 for forced and book moves
    Move bestMove;  // the move to play
    bool fromBook;  // the move came from the opening book
    bool fromTables = false;  // the endgame tables chose among the root moves: the score is theirs, not learned
};

// functions

// Limits of a move in play: the budget and extension given, full depth,
// book, learning and thinking lines.
extern SearchLimits playLimits(int64_t budget, int64_t extra);
// 0 when the side to move of root has no legal move, else 1 with *result
// filled. The search runs on a copy of root.
extern int          think(const Position& root, const SearchLimits& limits, ThinkResult* result);
// Empties the searchers' evaluation caches, so the next think evaluates
// every position afresh (the cache can decide a lazy exit, so this makes a
// search repeatable whatever ran before it).
extern void forgetEvaluations();
// The searcher think runs on the caller's thread (for the tests).
extern SearchWorker& mainSearchWorker();
// The state the last think left: its node count, clock and root bookkeeping.
extern const SearchState& lastSearch();

