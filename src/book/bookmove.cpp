// bookmove.cpp: the book move choice. Among the root moves that lead to a
// book position, one of the least punished is picked at random; a lone book
// move punished too often is refused so that the engine searches instead.
#include "book/bookmove.h"

#include "board/attack.h"
#include "board/makemove.h"
#include "board/tables.h"
#include "book/postable.h"

// constants

constexpr int REFUSED_LONE_COUNT = 3;   // a lone book move with a counter above this is not played

// functions

// A move back to the square the side's own previous move came from would only
// undo book progress, so it is never a candidate.
static bool undoesOwnMove(const Position& pos, Move m) {
    return pos.gameLength >= 2 && moveTo(m) == moveFrom(pos.moveHistory[pos.gameLength - 2]);
}

int collectBookCandidates(Position& pos, MoveStack& ms, int first, int last, PositionEntry** entries, Move* moves) {
    int count = 0;
    for (int i = first; i <= last && count < BOOK_CANDIDATE_SLOTS; i++) {
        Move m = ms.moves[i];
        if (undoesOwnMove(pos, m)) continue;
        makeMove(pos, m);
        PositionEntry* e = findPosition(pos);
        unmakeMove(pos, m);
        if (!e) continue;
        entries[count] = e;
        moves[count] = m;
        count++;
    }
    return count;
}

// The counter of the book moves the choice picks among: the lowest of the
// book entries. False when it picks none: no book entry, or a lone one
// punished too often. Learned positions take no part.
static bool pickedCount(PositionEntry* const* entries, int count, int* lowest) {
    int bookMoves = 0;
    for (int i = 0; i < count; i++) {
        if (!entries[i]->isBook) continue;
        if (bookMoves == 0 || entries[i]->learnCount < *lowest) *lowest = entries[i]->learnCount;
        bookMoves++;
    }
    return bookMoves > 1 || (bookMoves == 1 && *lowest <= REFUSED_LONE_COUNT);
}

static bool isPicked(const PositionEntry* e, int lowest) { return e->isBook && e->learnCount == lowest; }

Move chooseBookMove(Position& pos, MoveStack& ms, int first, int last) {
    PositionEntry* entries[BOOK_CANDIDATE_SLOTS];
    Move moves[BOOK_CANDIDATE_SLOTS];
    int count = collectBookCandidates(pos, ms, first, last, entries, moves);
    int lowest = 0;
    if (!pickedCount(entries, count, &lowest)) return 0;
    Move choosable[BOOK_CANDIDATE_SLOTS];
    int k = 0;
    for (int i = 0; i < count; i++)
        if (isPicked(entries[i], lowest)) choosable[k++] = moves[i];
    return choosable[randomNext() % k];
}

void bookMoveChances(int gameLength, int legalMoves, PositionEntry* const* entries, int count, double* percent) {
    int lowest = 0, picked = 0;
    bool any = pickedCount(entries, count, &lowest);
    for (int i = 0; i < count; i++) picked += any && isPicked(entries[i], lowest);
    // the draws of askBook that ask the book; never with fewer than two moves
    int asked = 0;
    for (int r = 0; r < 100 && legalMoves >= 2; r++) asked += bookIsAsked(gameLength, r);
    for (int i = 0; i < count; i++) percent[i] = any && isPicked(entries[i], lowest) ? double(asked) / picked : 0;
}

const int BookPercent[BOOK_PHASES] = {90, 85, 80, 75, 60, 55, 50, 45, 40, 35, 30, 25};

// Full moves played pick the threshold; from the twelfth on it stays put.
int bookIsAsked(int gameLength, int r) {
    int phase = gameLength / 2;
    if (phase > BOOK_PHASES - 1) phase = BOOK_PHASES - 1;
    return r <= BookPercent[phase] - 10;
}

// A forced move is played without asking, and the chance falls with each
// full move played.
Move askBook(Position& pos, MoveStack& ms) {
    pos.ply = 0;
    if (!generateLegalMoves(pos, ms)) return 0;
    const int first = ms.start[0], end = ms.start[1];
    if (end - first < 2) return 0;
    int r = randomNext() % 100;
    if (!bookIsAsked(pos.gameLength, r)) return 0;
    return chooseBookMove(pos, ms, first, end - 1);
}
