// position.cpp: the global position record, the search-line globals, and
// the invariant check that recounts every redundant form from the mailbox.
#include "board/position.h"

#include <cstring>

#include "board/tables.h"

// variables

Position pos;
MoveStack moveStack;

// functions

int halfMoveClock(const Position& pos) {
    int count = 0;
    // Walks back from the newest move, so count is the number of moves made after the one at i.
    // With gameLength 10 and ply 2 it starts at index 11; if the move at index 8 resets the clock,
    // the result is 3.
    for (int i = pos.gameLength + pos.ply - 1; i >= 0; i--, count++) {
        // castling counts towards the clock; only captures and pawn moves reset it
        if (resetsFiftyMoveClock(pos.moveHistory[i])) return count;
    }
    // Reached only when no recorded move resets the clock: 5 such moves after a set-up clock of 7
    // give 12.
    return count + pos.fenHalfMoves;
}

// Checks the links between mailbox and piece lists in both directions, since a stale slot shows
// only from the list side.
static int slotsAreOk(const Position& pos) {
    for (int sq = 0; sq < 64; sq++) {
        bool empty = pos.board[sq] == NONE;
        if (empty != (pos.color[sq] == NO_COLOR) || empty != (pos.listIndex[sq] == -1)) return 0;
        if (empty) continue;
        int slot = pos.listIndex[sq], c = pos.color[sq];
        // The range test comes first, so pieceList is read only at a slot within the side's own
        // span.
        if (slot < pos.listFirst[c] || slot > pos.listLast[c] || pos.pieceList[slot] != sq) return 0;
    }
    for (int slot = 0; slot < 32; slot++) {
        int sq = pos.pieceList[slot];
        // A slot of -1 is accepted anywhere, even between listFirst and listLast.
        if (sq != -1 && (sq < 0 || sq > 63 || pos.listIndex[sq] != slot)) return 0;
    }
    return 1;
}

int positionIsOk(const Position& pos) {
    if (!slotsAreOk(pos)) return 0;
    if (pos.otherSide != (pos.sideToMove ^ 1)) return 0;
    int count[2][8] = {}, material[2] = {}, pst[2] = {}, files[2][8] = {}, king[2] = {-1, -1};
    SquareSet pawns[2] = {}, sides[2] = {}, types[7] = {};
    // Side to move, castling rights and en-passant square are not in this key; a term added to
    // hashKey must be added here too.
    HashKey key = 0;
    for (int sq = 0; sq < 64; sq++) {
        int t = pos.board[sq], c = pos.color[sq];
        if (t == NONE) continue;
        count[c][t]++;
        material[c] += PieceValue[t];
        pst[c] += PieceSquareTable[c][t][sq];
        sides[c] |= squareBit(sq);
        types[t] |= squareBit(sq);
        key ^= ZobristKeys[c][t][sq];
        if (t == PAWN) { files[c][squareFile(sq)]++; pawns[c] |= squareBit(sq); }
        if (t == KING) king[c] = sq;
    }
    // the null moves on the line toggle one key each
    for (int i = pos.gameLength; i < pos.gameLength + pos.ply; i++)
        if (pos.moveHistory[i] == 0) key ^= NullMoveKey;
    for (int c = 0; c < 2; c++) {
        if (material[c] != pos.material[c] || pst[c] != pos.pstSum[c]) return 0;
        if (pawns[c] != pos.pawnBits[c] || sides[c] != pos.sideBits[c]) return 0;
        if (king[c] != pos.kingSquare[c]) return 0;
        // Compares whole rows, so the entries no piece type uses must stay zero.
        if (std::memcmp(count[c], pos.pieceCount[c], sizeof count[c]) != 0) return 0;
        if (std::memcmp(files[c], pos.pawnFileCount[c], sizeof files[c]) != 0) return 0;
    }
    if (std::memcmp(types, pos.typeBits, sizeof types) != 0) return 0;
    return key == pos.hashKey;
}
