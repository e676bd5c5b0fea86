// movegen.cpp: the pseudo-legal generators. Their order is fixed because the
// search keeps the earliest of equally scored moves: generation order is the
// final tie-break.
#include "board/movegen.h"

#include "board/tables.h"

// functions

static inline int popLowest(SquareSet& set) {
    int sq = __builtin_ctzll(set);
    set &= set - 1;
    return sq;
}

// the pawns of side s that stand diagonally behind an enemy piece
static inline SquareSet pawnsThatCapture(const Position& pos, int s) {
    SquareSet enemies = pos.sideBits[s ^ 1];
    if (s == WHITE)
        return pos.pawnBits[WHITE] & (((enemies << 9) & NOT_FILE_A) | ((enemies << 7) & NOT_FILE_H));
    return pos.pawnBits[BLACK] & (((enemies >> 9) & NOT_FILE_H) | ((enemies >> 7) & NOT_FILE_A));
}

// Emits a pawn move; a move to the last row becomes the queen then knight pair.
static inline Move* emitPawnMove(Move* out, Move word, int to, int s) {
    if (squareRow(to) == PromotionRow[s]) {
        word = (word & ~Move(7 << 12)) | PROMOTION;
        *out++ = word | Move(QUEEN << 12);
        *out++ = word | Move(KNIGHT << 12);
    } else {
        *out++ = word;
    }
    return out;
}

// Pawn captures, pawns from the lowest square up, towards file a first.
// Returns null when a capture would take the enemy king.
static Move* generatePawnCaptures(const Position& pos, Move* out, int s) {
    int o = s ^ 1, enemyKing = pos.kingSquare[o];
    SquareSet pawns = pawnsThatCapture(pos, s);
    while (pawns) {
        int q = popLowest(pawns), file = squareFile(q);
        int ahead = q + PawnPush[s];
        if (file > 0 && pos.color[ahead - 1] == o) {
            if (ahead - 1 == enemyKing) return nullptr;
            out = emitPawnMove(out, makeMoveWord(PAWN, q, ahead - 1) | CAPTURE, ahead - 1, s);
        }
        if (file < 7 && pos.color[ahead + 1] == o) {
            if (ahead + 1 == enemyKing) return nullptr;
            out = emitPawnMove(out, makeMoveWord(PAWN, q, ahead + 1) | CAPTURE, ahead + 1, s);
        }
    }
    return out;
}

int enPassantTarget(const Position& pos, int s) {
    int h = pos.gameLength + pos.ply;
    if (h == 0) return pos.fenEpSquare;
    Move last = pos.moveHistory[h - 1];
    if (last == 0 || movePiece(last) != PAWN) return 0;
    int from = moveFrom(last), to = moveTo(last);
    int rows = squareRow(from) - squareRow(to);
    if (rows != 2 && rows != -2) return 0;
    return to + PawnPush[s];
}

static Move* generateEnPassant(const Position& pos, Move* out, int s) {
    int target = enPassantTarget(pos, s);
    if (target == 0) return out;
    int pawn = target - PawnPush[s];
    int file = squareFile(pawn);
    if (file < 7 && pos.board[pawn + 1] == PAWN && pos.color[pawn + 1] == s)
        *out++ = makeMoveWord(PAWN, pawn + 1, target) | CAPTURE | EN_PASSANT;
    if (file > 0 && pos.board[pawn - 1] == PAWN && pos.color[pawn - 1] == s)
        *out++ = makeMoveWord(PAWN, pawn - 1, target) | CAPTURE | EN_PASSANT;
    return out;
}

// the squares of one row from file a to file b, both included, in either order
static SquareSet rowSpan(int row, int a, int b) {
    int lo = a < b ? a : b, hi = a < b ? b : a;
    return SquareSet((0xffu >> (7 - hi)) & (0xffu << lo)) << (8 * row);
}

int castlePath960(const Position& pos, int s, bool kingSide, CastlePath* out) {
    int i = castleIndex(s, kingSide);
    if (!(pos.castleRights & (1 << i))) return 0;
    int k = pos.kingSquare[s], rook = pos.castleRook[i], row = s == WHITE ? 7 : 0;
    if (squareRow(k) != row || pos.board[rook] != ROOK || pos.color[rook] != s) return 0;
    int kingTo = row * 8 + (kingSide ? 6 : 2), rookTo = row * 8 + (kingSide ? 5 : 3);
    // every square either piece passes or lands on is empty but for the two
    SquareSet path = rowSpan(row, squareFile(k), squareFile(kingTo));
    SquareSet needed = (path | rowSpan(row, squareFile(rook), squareFile(rookTo))) & ~squareBit(k) & ~squareBit(rook);
    if (needed & occupiedSquares(pos)) return 0;
    out->move = makeMoveWord(KING, k, kingTo) | (kingSide ? CASTLE_SHORT : CASTLE_LONG);
    out->rook = rook;
    out->kingPath = path;
    return 1;
}

// short before long, as in standard chess
static Move* generateCastling960(const Position& pos, Move* out, int s) {
    CastlePath c;
    if (castlePath960(pos, s, true, &c)) *out++ = c.move;
    if (castlePath960(pos, s, false, &c)) *out++ = c.move;
    return out;
}

static Move* generateCastling(const Position& pos, Move* out, int s) {
    if (pos.chess960) return generateCastling960(pos, out, s);
    int k = pos.kingSquare[s], home = s == WHITE ? 60 : 4;
    if (k != home) return out;
    const int* color = pos.color;
    if ((pos.castleRights & (2 << (2 * s))) && color[k + 1] == NO_COLOR && color[k + 2] == NO_COLOR
        && color[k + 3] == s && pos.board[k + 3] == ROOK)
        *out++ = makeMoveWord(KING, k, k + 2) | CASTLE_SHORT;
    if ((pos.castleRights & (1 << (2 * s))) && color[k - 1] == NO_COLOR && color[k - 2] == NO_COLOR
        && color[k - 3] == NO_COLOR && color[k - 4] == s && pos.board[k - 4] == ROOK)
        *out++ = makeMoveWord(KING, k, k - 2) | CASTLE_LONG;
    return out;
}

// Knight or king moves from q: captures first, then quiet moves.
static inline Move* generateSteps(const Position& pos, Move* out, Move base, SquareSet targets, int o, int enemyKing) {
    SquareSet captures = targets & pos.sideBits[o];
    if (captures & squareBit(enemyKing)) return nullptr;
    while (captures) *out++ = base | Move(popLowest(captures)) | CAPTURE;
    SquareSet quiet = targets & ~occupiedSquares(pos);
    while (quiet) *out++ = base | Move(popLowest(quiet));
    return out;
}

// The slide steps of every side and type as direction indices of the ray
// sets (RayOffsets order), -1 ending each list; filled from SlideDirections
// before main runs.
static int8_t SlideOrder[2][8][9];

static bool fillSlideOrder() {
    for (int s = WHITE; s <= BLACK; s++)
        for (int t = 0; t < 8; t++) {
            int n = 0;
            for (const int* step = SlideDirections[s][t]; *step; step++)
                for (int d = 0; d < 8; d++)
                    if (RayOffsets[d] == *step) SlideOrder[s][t][n++] = int8_t(d);
            SlideOrder[s][t][n] = -1;
        }
    return true;
}

static const bool slideOrderFilled = fillSlideOrder();

// Emits a quiet move to every square of the ray's stretch, nearest first.
static inline Move* emitStretch(Move* out, Move base, SquareSet squares, int d) {
    if ((0x33 >> d) & 1) {
        while (squares) *out++ = base | Move(popLowest(squares));
    } else {
        while (squares) {
            int t = 63 - __builtin_clzll(squares);
            squares ^= squareBit(t);
            *out++ = base | Move(t);
        }
    }
    return out;
}

// Slider moves along the rays in the side's slide order: quiet squares,
// nearest first, then the capture at the ray's end.
static inline Move* generateSlides(const Position& pos, Move* out, Move base, int q, const int8_t* order, int o, int enemyKing) {
    SquareSet occupied = occupiedSquares(pos);
    for (; *order >= 0; order++) {
        int d = *order;
        SquareSet ray = Lines.ray[q][d], blockers = ray & occupied;
        if (!blockers) {
            out = emitStretch(out, base, ray, d);
            continue;
        }
        int b = nearestOnRay(blockers, d);
        out = emitStretch(out, base, BetweenSquares[q][b], d);
        if (pos.color[b] == o) {
            if (b == enemyKing) return nullptr;
            *out++ = base | Move(b) | CAPTURE;
        }
    }
    return out;
}

// Closes the ply's list; a null end (king capture found) leaves it empty.
static inline int finishList(const Position& pos, MoveStack& ms, Move* out) {
    if (!out) {
        ms.start[pos.ply + 1] = ms.start[pos.ply];
        return 0;
    }
    ms.start[pos.ply + 1] = int(out - ms.moves);
    return 1;
}

int generateMoves(const Position& pos, MoveStack& ms) {
    int s = pos.sideToMove, o = pos.otherSide, enemyKing = pos.kingSquare[o];
    Move* start = ms.moves + ms.start[pos.ply];
    Move* out = generateEnPassant(pos, start, s);
    out = generatePawnCaptures(pos, out, s);
    if (!out) return finishList(pos, ms, nullptr);
    for (int slot = pos.listFirst[s]; slot <= pos.listLast[s]; slot++) {
        int q = pos.pieceList[slot];
        if (q < 0) continue;
        int t = pos.board[q];
        Move base = makeMoveWord(t, q, 0);
        switch (t) {
        case PAWN: {
            int n = q + PawnPush[s];
            if (n < 0 || n > 63 || pos.color[n] != NO_COLOR) break;  // a pawn on its last row has nowhere to go
            out = emitPawnMove(out, base | Move(n), n, s);
            int n2 = n + PawnPush[s];
            if (squareRow(q) == PawnStartRow[s] && pos.color[n2] == NO_COLOR) *out++ = base | Move(n2);
            break;
        }
        case KNIGHT: out = generateSteps(pos, out, base, KnightAttacks[q], o, enemyKing); break;
        case KING: out = generateSteps(pos, out, base, KingAttacks[q], o, enemyKing); break;
        default: out = generateSlides(pos, out, base, q, SlideOrder[s][t], o, enemyKing); break;
        }
        if (!out) return finishList(pos, ms, nullptr);
    }
    out = generateCastling(pos, out, s);
    return finishList(pos, ms, out);
}

int generateCaptures(const Position& pos, MoveStack& ms) {
    int s = pos.sideToMove, o = pos.otherSide, enemyKing = pos.kingSquare[o];
    Move* start = ms.moves + ms.start[pos.ply];
    Move* out = generatePawnCaptures(pos, start, s);
    if (!out) return finishList(pos, ms, nullptr);
    SquareSet empty = ~occupiedSquares(pos);
    SquareSet promoting = s == WHITE ? ((empty & ROW_0) << 8) & pos.pawnBits[WHITE]
                                     : ((empty & ROW_7) >> 8) & pos.pawnBits[BLACK];
    while (promoting) {
        int q = popLowest(promoting), n = q + PawnPush[s];
        out = emitPawnMove(out, makeMoveWord(PAWN, q, n), n, s);
    }
    SquareSet pieces = pos.sideBits[s] & ~pos.pawnBits[s];
    while (pieces) {
        int q = popLowest(pieces), t = pos.board[q];
        Move base = makeMoveWord(t, q, 0);
        if (t == KNIGHT || t == KING) {
            SquareSet captures = (t == KNIGHT ? KnightAttacks[q] : KingAttacks[q]) & pos.sideBits[o];
            if (captures & squareBit(enemyKing)) return finishList(pos, ms, nullptr);
            while (captures) *out++ = base | Move(popLowest(captures)) | CAPTURE;
            continue;
        }
        // a slider's ray index is its RayOffsets index
        SquareSet occupied = ~empty;
        for (int d = RayFirst[t]; d <= RayLast[t]; d++) {
            SquareSet blockers = Lines.ray[q][d] & occupied;
            if (!blockers) continue;
            int target = nearestOnRay(blockers, d);
            if (pos.color[target] != o) continue;
            if (target == enemyKing) return finishList(pos, ms, nullptr);
            *out++ = base | Move(target) | CAPTURE;
        }
    }
    return finishList(pos, ms, out);
}
