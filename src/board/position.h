// position.h: the one global position record (mailbox, piece lists, square
// sets, running sums, key, game history), the move word, and the search-line
// globals that live beside the record.
#pragma once

// includes

#include <cstdint>

// constants

enum Side : int { WHITE = 0, BLACK = 1, NO_COLOR = 2 };
enum PieceType : int { NONE = 0, PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5, KING = 6 };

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

// move word flags
constexpr uint32_t CASTLE_SHORT = 0x08000000u;
constexpr uint32_t CASTLE_LONG = 0x10000000u;
constexpr uint32_t EN_PASSANT = 0x20000000u;
constexpr uint32_t CAPTURE = 0x40000000u;
constexpr uint32_t PROMOTION = 0x80000000u;
constexpr uint32_t IRREVERSIBLE_FLAGS = 0xd8000000u; // promotion, capture, both castlings

constexpr int HASH_ENTRIES = 1 << 19;    // entries of each transposition table
constexpr uint32_t HASH_INDEX_MASK = HASH_ENTRIES - 1;

// types

typedef uint32_t Move;       // 0 is the null move
typedef uint64_t HashKey;
typedef uint64_t SquareSet;  // bit n = square n (a8 = 0, h1 = 63)

struct PositionEntry;        // a book or learned position (book/postable.h)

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
    int castleRights;           // 1 White a1, 2 White h1, 4 Black a8, 8 Black h8
    int sideToMove;             // side to move
    int otherSide;              // sideToMove ^ 1
    int castled[2];             // castlings made on the current line since set-up
    int kingSquare[2];          // square of each king
    int fenEpSquare;            // en-passant target of the set-up text, 0 = none
    HashKey hashKey;            // Zobrist key of the pieces (and null-move parity)
    SquareSet pawnBits[2];      // pawns of each side
    SquareSet sideBits[2];      // all pieces of each side
    SquareSet typeBits[7];      // pieces of each type, both sides
    int gameLength;             // moves played in the game
    int recordedLength;         // moves in moveHistory a redo may replay
    Move moveHistory[HISTORY_SIZE];      // game moves, then the search line
    HashKey keyHistory[HISTORY_SIZE];    // hashKey after each move
    UndoRecord undoHistory[HISTORY_SIZE];// undo data of each move
    PositionEntry* entryHistory[HISTORY_SIZE]; // book/learn entry of the position before each game move
    int learnTriggered;         // 1 once the learning pass ran in this game
    int resignCount;            // replies that met the resignation condition
    char startFen[1024];        // text of the last successful set-up
};

// One transposition-table slot; an all-zero entry is empty.
struct TransEntry {
    uint32_t keyLow;
    uint32_t keyHigh;
    int score;
    int bound;
    int depth;
    Move move;
};

// variables

extern Position pos;                          // the position and the game
extern int ply;                               // distance from the search root
extern int moveListStart[PLY_SLOTS];          // first move of each ply's list
extern Move moveList[MOVE_LIST_SIZE];         // one move buffer shared by all plies
extern TransEntry* hashTable[2];              // transposition tables, by side to move

// functions

inline int moveTo(Move m) { return int(m & 63); }
inline int moveFrom(Move m) { return int((m >> 6) & 63); }
inline int movePiece(Move m) { return int((m >> 12) & 7); }
inline int moverType(Move m) { return (m & PROMOTION) ? PAWN : movePiece(m); }
inline Move makeMoveWord(int piece, int from, int to) { return Move(piece << 12 | from << 6 | to); }
// A move that can never be undone by a later one: the repetition scans stop there.
inline bool isIrreversible(Move m) { return m == 0 || (m & IRREVERSIBLE_FLAGS) || movePiece(m) == PAWN; }

inline int squareRow(int sq) { return sq >> 3; }
inline int squareFile(int sq) { return sq & 7; }
inline int toX88(int sq) { return (sq >> 3) * 16 + (sq & 7); }
inline int fromX88(int x) { return ((x & ~7) >> 1) | (x & 7); }
inline bool offBoard(int x) { return (x & 0x88) != 0; }
inline SquareSet squareBit(int sq) { return SquareSet(1) << sq; }

// the last move made before the current node, 0 at the start of a game
inline Move lastMoveMade() {
    int h = pos.gameLength + ply - 1;
    return h >= 0 ? pos.moveHistory[h] : 0;
}

// Recounts every redundant form from the mailbox and compares; 1 when all agree.
int positionIsOk();
