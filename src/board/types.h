// types.h: the words every module of the engine speaks: sides, piece
// types, the move word and its flags, keys, square sets, and the square
// arithmetic of the mailbox and the 0x88 ray walks.
#pragma once

// includes

#include <cstdint>

// constants

enum Side : int { WHITE = 0, BLACK = 1, NO_COLOR = 2 };
enum PieceType : int { NONE = 0, PAWN = 1, KNIGHT = 2, BISHOP = 3, ROOK = 4, QUEEN = 5, KING = 6 };

// move word flags
constexpr uint32_t CASTLE_SHORT = 0x08000000u;
constexpr uint32_t CASTLE_LONG = 0x10000000u;
constexpr uint32_t EN_PASSANT = 0x20000000u;
constexpr uint32_t CAPTURE = 0x40000000u;
constexpr uint32_t PROMOTION = 0x80000000u;
constexpr uint32_t IRREVERSIBLE_FLAGS = 0xd8000000u; // promotion, capture, both castlings

// types

typedef uint32_t Move;       // 0 is the null move
typedef uint64_t HashKey;
typedef uint64_t SquareSet;  // bit n = square n (a8 = 0, h1 = 63)

// functions

inline int moveTo(Move m) { return int(m & 63); }
inline int moveFrom(Move m) { return int((m >> 6) & 63); }
inline int movePiece(Move m) { return int((m >> 12) & 7); }
inline int moverType(Move m) { return (m & PROMOTION) ? PAWN : movePiece(m); }
inline Move makeMoveWord(int piece, int from, int to) { return Move(piece << 12 | from << 6 | to); }
// A move that can never be undone by a later one: the repetition scans stop there.
inline bool isIrreversible(Move m) { return m == 0 || (m & IRREVERSIBLE_FLAGS) || movePiece(m) == PAWN; }
// A capture or a pawn move: the 50-move clock starts again after it.
inline bool resetsFiftyMoveClock(Move m) { return m != 0 && ((m & (CAPTURE | PROMOTION)) || movePiece(m) == PAWN); }

inline int squareRow(int sq) { return sq >> 3; }
inline int squareFile(int sq) { return sq & 7; }
inline int toX88(int sq) { return (sq >> 3) * 16 + (sq & 7); }
inline int fromX88(int x) { return ((x & ~7) >> 1) | (x & 7); }
inline bool offBoard(int x) { return (x & 0x88) != 0; }
inline SquareSet squareBit(int sq) { return SquareSet(1) << sq; }

// 1 when the processor has the POPCNT instruction; read once at start-up.
extern const bool CpuHasPopcount;

// Squares of a set. The default build must run on any x86-64, so the
// instruction is used only where the processor has it, behind a test that
// always goes the same way; elsewhere the count is done by arithmetic.
inline int squareCount(SquareSet x) {
#if defined(__POPCNT__)
    return __builtin_popcountll(x);
#else
#if defined(__x86_64__)
    if (CpuHasPopcount) {
        SquareSet n;
        // the assembler takes the instruction whatever the compiler targets
        __asm__("popcntq %1, %0" : "=r"(n) : "r"(x));
        return int(n);
    }
#endif
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return int((x * 0x0101010101010101ULL) >> 56);
#endif
}
