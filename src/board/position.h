// position.h: the one global position record (mailbox, piece lists, square
// sets, running sums, key, and the line of moves from the set-up: the game's
// moves, then the search line), and the search-line globals that live beside
// the record. The game itself (what a redo replays, the book entries met,
// the set-up text) is the engine's.
#pragma once

// includes

#include <cstdint>

#include "board/types.h"

// constants

constexpr int MAX_GAME_MOVES = 400;      // moves a game may hold
constexpr int HISTORY_SIZE = 500;        // game moves plus room for the search line
constexpr int MAX_PLY = 96;              // deepest ply the searches go to
constexpr int PLY_SLOTS = 104;           // entries of moveListStart
constexpr int PLY_ARRAY_SIZE = 100;      // entries of every per-ply search array
// No position yields more pseudo-legal words than this (15 pieces x 27 queen
// moves + king + castling + en passant < 448), and every ply gets that much
// room, so no ply's list can run past the buffer whatever the position.
constexpr int MAX_POSITION_MOVES = 448;
constexpr int MOVE_LIST_SIZE = PLY_SLOTS * MAX_POSITION_MOVES;

// types

struct UndoRecord {
    int captureSquare;       // where the captured piece stood (differs from `to` for en passant)
    int capturedType;        // its PieceType
    int capturedSlot;        // its pieceList slot
    int castleRightsBefore;  // castleRights before the move
};

struct Position {
    int board[64];              // PieceType on each square, 0 = empty
    int color[64];              // Side of that piece, 2 = empty
    int listIndex[64];          // pieceList slot of the piece on the square, -1 = empty
    int pieceList[32];          // square of each slot's piece, -1 = none; White 0..15, Black 16..31
    int listFirst[2];           // first slot of each side: {0, 16}
    int listLast[2];            // last slot in use ({-1, 15} with no pieces)
    int pieceCount[2][8];       // pieces per side and type
    int material[2];            // PieceValue sum per side, king included
    int pstSum[2];              // PieceSquareTable sum per side
    int pawnFileCount[2][8];    // pawns per side and file
    int castleRights;           // 1 White long, 2 White short, 4 Black long, 8 Black short
    int castleRook[4];          // square of the rook each right castles with (rights 1, 2, 4, 8)
    int chess960;               // 1: castling by the Fischer random rule, from any king and rook files
    int sideToMove;             // side to move
    int otherSide;              // sideToMove ^ 1
    int castled[2];             // castlings made on the current line since set-up
    int kingSquare[2];          // square of each king
    int fenEpSquare;            // en-passant target of the set-up text, 0 = none
    int fenHalfMoves;           // 50-move clock of the set-up text, 0 when it has none
    HashKey hashKey;            // Zobrist key of the pieces (and null-move parity)
    SquareSet pawnBits[2];      // pawns of each side
    SquareSet sideBits[2];      // all pieces of each side
    SquareSet typeBits[7];      // pieces of each type, both sides
    int gameLength;             // moves played in the game
    Move moveHistory[HISTORY_SIZE];      // game moves, then the search line
    HashKey keyHistory[HISTORY_SIZE];    // hashKey after each move
    UndoRecord undoHistory[HISTORY_SIZE];// undo data of each move
    int ply;                    // distance from the search root: moves of the search line
};

// The pseudo-legal move lists of every ply of one search (or one legality
// test) in one buffer: each ply's list starts where the one below ended.
struct MoveStack {
    int start[PLY_SLOTS];       // first slot of each ply's list; start[ply + 1] ends it
    Move moves[MOVE_LIST_SIZE]; // the lists, ply after ply
};

// variables

extern Position pos;                          // the position and the game
extern MoveStack moveStack;                   // the move lists of the search and the legality tests

// functions

// every square with a piece on it
inline SquareSet occupiedSquares(const Position& pos) { return pos.sideBits[WHITE] | pos.sideBits[BLACK]; }

// a piece of side s and type t stands on sq
inline bool holds(const Position& pos, int s, int t, int sq) { return pos.board[sq] == t && pos.color[sq] == s; }

// the last move made before the current node, 0 at the start of a game
inline Move lastMoveMade(const Position& pos) {
    int h = pos.gameLength + pos.ply - 1;
    return h >= 0 ? pos.moveHistory[h] : 0;
}

// Index into castleRook of side s's castling right on one wing.
inline int castleIndex(int s, bool kingSide) { return 2 * s + (kingSide ? 1 : 0); }

// The 50-move clock: reversible half-moves since the last capture or pawn
// move, counting the set-up text's clock while no such move has been played.
extern int halfMoveClock(const Position& pos);

// Recounts every redundant form from the mailbox and compares; 1 when all agree.
extern int positionIsOk(const Position& pos);
