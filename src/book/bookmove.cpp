// bookmove.cpp: the book move choice. Among the root moves that lead to a
// book position, one of the least punished is picked at random; a lone book
// move punished too often is refused so that the engine searches instead.
#include "book/bookmove.h"

#include "board/makemove.h"
#include "board/tables.h"
#include "book/postable.h"

// constants

constexpr int REFUSED_LONE_COUNT = 3;   // a lone book move with a counter above this is not played

// functions

// A move back to the square the side's own previous move came from would only
// undo book progress, so it is never a candidate.
static bool undoesOwnMove(Move m) {
    return pos.gameLength >= 2 && moveTo(m) == moveFrom(pos.moveHistory[pos.gameLength - 2]);
}

int collectBookCandidates(int first, int last, PositionEntry** entries, Move* moves) {
    int count = 0;
    for (int i = first; i <= last && count < BOOK_CANDIDATE_SLOTS; i++) {
        Move m = moveStack.moves[i];
        if (undoesOwnMove(m)) continue;
        makeMove(pos, m);
        PositionEntry* e = findPosition();
        unmakeMove(pos, m);
        if (!e) continue;
        entries[count] = e;
        moves[count] = m;
        count++;
    }
    return count;
}

Move chooseBookMove(int first, int last) {
    PositionEntry* entries[BOOK_CANDIDATE_SLOTS];
    Move moves[BOOK_CANDIDATE_SLOTS];
    int count = collectBookCandidates(first, last, entries, moves);
    // learned positions take no part: only book entries count and compete
    int bookMoves = 0, lowest = 0;
    for (int i = 0; i < count; i++) {
        if (!entries[i]->isBook) continue;
        if (bookMoves == 0 || entries[i]->learnCount < lowest) lowest = entries[i]->learnCount;
        bookMoves++;
    }
    if (bookMoves == 0) return 0;
    if (bookMoves == 1 && lowest > REFUSED_LONE_COUNT) return 0;
    Move choosable[BOOK_CANDIDATE_SLOTS];
    int k = 0;
    for (int i = 0; i < count; i++)
        if (entries[i]->isBook && entries[i]->learnCount == lowest) choosable[k++] = moves[i];
    return choosable[randomNext() % k];
}
