// perft.cpp: counting the leaves of the legal move tree with the engine's own
// generator, make/unmake and attack tests, so the counts prove all three.
// The last ply is counted from square sets instead of generated: every
// piece's targets, limited to its pin line, with the full test left for the
// moves that need it (king steps, castling, en passant, any move out of check).
#include "board/perft.h"

#include <cstdio>

#include "board/attack.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/movetext.h"

// functions

// The generator emits queen and knight promotions only; the rook and bishop
// promotions are the queen word with another piece, which makeMove plays.
static inline Move withPiece(Move m, int piece) { return (m & ~Move(7 << 12)) | Move(piece << 12); }

static inline bool isQueenPromotion(Move m) { return (m & PROMOTION) && movePiece(m) == QUEEN; }

// the words a generated move stands for: itself, and for a queen promotion
// the rook and bishop promotions too
int moveVariants(Move m, Move out[3]) {
    out[0] = m;
    if (!isQueenPromotion(m)) return 1;
    out[1] = withPiece(m, ROOK);
    out[2] = withPiece(m, BISHOP);
    return 3;
}

// the moves of the current ply's legal list, a queen promotion standing for three
static uint64_t countListedMoves(Position& pos, MoveStack& ms) {
    int first = ms.start[pos.ply], end = ms.start[pos.ply + 1];
    uint64_t count = uint64_t(end - first);
    for (int i = first; i < end; i++)
        if (isQueenPromotion(ms.moves[i])) count += 2;
    return count;
}

// Pushes and captures of the given pawns of side s onto `allowed`, a
// promotion counting four times. En passant is counted elsewhere.
static inline uint64_t countPawnMoves(int s, SquareSet pawns, SquareSet empty, SquareSet enemy, SquareSet allowed) {
    SquareSet single, twice, left, right, last;
    if (s == WHITE) {
        single = (pawns >> 8) & empty;
        twice = ((single & ROW_5) >> 8) & empty;
        left = (pawns >> 9) & NOT_FILE_H & enemy;
        right = (pawns >> 7) & NOT_FILE_A & enemy;
        last = ROW_0;
    } else {
        single = (pawns << 8) & empty;
        twice = ((single & ROW_2) << 8) & empty;
        left = (pawns << 7) & NOT_FILE_H & enemy;
        right = (pawns << 9) & NOT_FILE_A & enemy;
        last = ROW_7;
    }
    single &= allowed;
    left &= allowed;
    right &= allowed;
    return uint64_t(squareCount(single & ~last) + squareCount(left & ~last) + squareCount(right & ~last))
           + 4 * uint64_t(squareCount(single & last) + squareCount(left & last) + squareCount(right & last))
           + uint64_t(squareCount(twice & allowed));
}

// Legal moves of the current position, reached by a legal move. Out of
// check only the king steps, castling and en passant need the full test;
// in check the legal list is generated and counted.
static uint64_t countLegalMoves(Position& pos, MoveStack& ms) {
    int s = pos.sideToMove, o = pos.otherSide, king = pos.kingSquare[s];
    if (isAttacked(pos, king, o)) {
        generateLegalMoves(pos, ms);
        return countListedMoves(pos, ms);
    }
    SquareSet own = pos.sideBits[s], enemy = pos.sideBits[o], occupied = own | enemy, empty = ~occupied;
    SquareSet line[64];
    SquareSet pinned = pinsOnKing(pos, s, line);
    SquareSet pawns = own & pos.typeBits[PAWN];
    uint64_t count = countPawnMoves(s, pawns & ~pinned, empty, enemy, ~SquareSet(0));
    for (SquareSet p = pawns & pinned; p; p &= p - 1) {
        int q = __builtin_ctzll(p);
        count += countPawnMoves(s, squareBit(q), empty, enemy, line[q]);
    }
    for (SquareSet n = own & pos.typeBits[KNIGHT] & ~pinned; n; n &= n - 1)
        count += uint64_t(squareCount(KnightAttacks[__builtin_ctzll(n)] & ~own));
    SquareSet straight = own & (pos.typeBits[ROOK] | pos.typeBits[QUEEN]);
    SquareSet diagonal = own & (pos.typeBits[BISHOP] | pos.typeBits[QUEEN]);
    for (SquareSet sl = straight | diagonal; sl; sl &= sl - 1) {
        int q = __builtin_ctzll(sl);
        SquareSet bit = squareBit(q), targets = 0;
        if (straight & bit) targets |= slidingReach(q, occupied, 0, 3);
        if (diagonal & bit) targets |= slidingReach(q, occupied, 4, 7);
        targets &= ~own;
        if (pinned & bit) targets &= line[q];
        count += uint64_t(squareCount(targets));
    }
    // the king leaves its square for the test, so no slider hides behind it
    SquareSet kingGone = occupied & ~squareBit(king);
    for (SquareSet k = KingAttacks[king] & ~own; k; k &= k - 1)
        if (!isAttackedThrough(pos, __builtin_ctzll(k), o, kingGone)) count++;
    if (pos.chess960) {
        CastlePath c;
        for (int wing = 0; wing < 2; wing++)
            if (castlePath960(pos, s, wing == 1, &c)) count += uint64_t(castleIsLegal(pos, c.move));
    } else if (king == (s == WHITE ? 60 : 4)) {
        count += uint64_t(castleIsLegal(pos, makeMoveWord(KING, king, king + 2) | CASTLE_SHORT));
        count += uint64_t(castleIsLegal(pos, makeMoveWord(KING, king, king - 2) | CASTLE_LONG));
    }
    if (int target = enPassantTarget(pos, s)) {
        int pawn = target - PawnPush[s], file = squareFile(pawn);
        for (int side = -1; side <= 1; side += 2) {
            int from = pawn + side;
            if ((side < 0 ? file == 0 : file == 7) || pos.board[from] != PAWN || pos.color[from] != s) continue;
            Move m = makeMoveWord(PAWN, from, target) | CAPTURE | EN_PASSANT;
            makeMove(pos, m);
            if (!isAttacked(pos, pos.kingSquare[pos.otherSide], pos.sideToMove)) count++;
            unmakeMove(pos, m);
        }
    }
    return count;
}

static uint64_t perftBelow(Position& pos, MoveStack& ms, int depth);

// Leaves below every move of the current ply's legal list, depth >= 2.
static uint64_t perftOverList(Position& pos, MoveStack& ms, int depth) {
    int first = ms.start[pos.ply], end = ms.start[pos.ply + 1];
    uint64_t nodes = 0;
    for (int i = first; i < end; i++) {
        Move played[3];
        int variants = moveVariants(ms.moves[i], played);
        for (int v = 0; v < variants; v++) {
            makeMove(pos, played[v]);
            nodes += perftBelow(pos, ms, depth - 1);
            unmakeMove(pos, played[v]);
        }
    }
    return nodes;
}

// Leaves below a position reached by a legal move: its last ply is counted.
static uint64_t perftBelow(Position& pos, MoveStack& ms, int depth) {
    if (depth == 1) return countLegalMoves(pos, ms);
    generateLegalMoves(pos, ms);
    return perftOverList(pos, ms, depth);
}

// The position itself may come from a set-up text, so its own moves come
// from the generator and its legal filter, whatever they find.
uint64_t perft(Position& pos, MoveStack& ms, int depth) {
    generateLegalMoves(pos, ms);
    if (depth == 1) return countListedMoves(pos, ms);
    return perftOverList(pos, ms, depth);
}

uint64_t printPerftSplit(Position& pos, MoveStack& ms, int depth) {
    generateLegalMoves(pos, ms);
    const int first = ms.start[pos.ply], end = ms.start[pos.ply + 1];
    uint64_t total = 0;
    char text[8];
    for (int i = first; i < end; i++) {
        Move variant[3];
        int variants = moveVariants(ms.moves[i], variant);
        for (int v = 0; v < variants; v++) {
            Move played = variant[v];
            uint64_t n = 1;
            if (depth > 1) {
                makeMove(pos, played);
                n = perft(pos, ms, depth - 1);
                unmakeMove(pos, played);
            }
            total += n;
            std::printf("%s: %llu\n", moveToText(played, text), (unsigned long long)n);
        }
    }
    std::printf("\nNodes searched: %llu\n", (unsigned long long)total);
    return total;
}
