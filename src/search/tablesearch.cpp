// tablesearch.cpp: the endgame tables in the searches. Inside the search
// only the win-draw-loss tables are read, and only where a capture or a
// pawn move has just reset the 50-move count (the tables' results assume a
// fresh count); the root reads the distance-to-zero tables once per move.
#include "search/tablesearch.h"

#include "board/score.h"
#include "search/hash.h"
#include "tablebase/tablebase.h"

// functions

// The result as the search counts it: without the 50-move rule a cursed
// win is a win and a blessed loss a loss.
static int countedResult(int result, bool fiftyMoveRule) {
    if (fiftyMoveRule) return result;
    if (result == TABLE_CURSED_WIN) return TABLE_WIN;
    if (result == TABLE_BLESSED_LOSS) return TABLE_LOSS;
    return result;
}

int tableScore(int result, int ply, bool fiftyMoveRule) {
    switch (countedResult(result, fiftyMoveRule)) {
    case TABLE_WIN: return TABLE_WIN_SCORE - ply;
    case TABLE_LOSS: return ply - TABLE_WIN_SCORE;
    default: return 0;
    }
}

bool probeTablesInSearch(const TablebaseUse& use, const Position& pos, int depth, int* score, int* bound) {
    if (!use.tables || depth < use.probeDepth || !resetsFiftyMoveClock(lastMoveMade(pos))) return false;
    int result;
    if (!use.tables->covers(pos) || !use.tables->probeWdl(pos, &result)) return false;
    *score = tableScore(result, pos.ply, use.fiftyMoveRule);
    *bound = *score > 0 ? BOUND_LOWER : *score < 0 ? BOUND_UPPER : BOUND_EXACT;
    return true;
}

// distances beyond this would leave the table-score band
static int boundedDistance(int dtz) { return dtz < 0 ? 0 : dtz > 999 ? 999 : dtz; }

// Which rated moves to keep for the best result among them: all that keep
// a draw; of the wins the quickest to the next reset (a win kept by any
// slower move can be drawn out by the 50-move rule against a defence that
// takes the longest way, as the one below does); of the losses the slowest.
static bool keptFor(const TableMove& t, int best, int quickest, int longest) {
    if (t.result != best) return false;
    if (best == TABLE_WIN) return t.dtz == quickest;
    if (best == TABLE_LOSS) return t.dtz == longest;
    return true;
}

bool keepTableRootMoves(const TablebaseUse& use, const Position& pos, Move* moves, int* n, int* score) {
    if (!use.tables || *n <= 0 || *n > MAX_POSITION_MOVES || !use.tables->covers(pos)) return false;
    TableMove rated[MAX_POSITION_MOVES];
    int result, dtz;
    // a set without its distance-to-zero files still keeps the result, if not the progress
    if (!use.tables->probeRoot(pos, halfMoveClock(pos), moves, *n, rated, &result, &dtz)
        && !use.tables->probeRootWdl(pos, moves, *n, rated))
        return false;
    int best = TABLE_LOSS;
    for (int i = 0; i < *n; i++) {
        rated[i].result = countedResult(rated[i].result, use.fiftyMoveRule);
        if (rated[i].result > best) best = rated[i].result;
    }
    int quickest = 1 << 30, longest = 0;
    for (int i = 0; i < *n; i++) {
        if (rated[i].result != best) continue;
        if (rated[i].dtz < quickest) quickest = rated[i].dtz;
        if (rated[i].dtz > longest) longest = rated[i].dtz;
    }
    int kept = 0;
    for (int i = 0; i < *n; i++)
        if (keptFor(rated[i], best, quickest, longest)) moves[kept++] = rated[i].move;
    *n = kept;
    *score = best == TABLE_WIN    ? TABLE_WIN_SCORE - boundedDistance(quickest)
             : best == TABLE_LOSS ? boundedDistance(longest) - TABLE_WIN_SCORE
                                  : 0;
    return true;
}
