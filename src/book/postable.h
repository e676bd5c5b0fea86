// postable.h: the table of book and learned positions, keyed by Zobrist key,
// side to move and the position's text form.
#pragma once

// includes

#include <string>

#include "board/position.h"
#include "board/score.h"

// constants

constexpr int POSITION_BUCKETS = 65536;
constexpr int POSITION_TEXT_SIZE = 96;   // positionText needs at most 82 bytes
constexpr int ENTRY_HEADER_BYTES = 48;   // recordSize = 48 + length of text

// The values the engine itself ever stores in an entry; the learn file's
// reader takes anything else as damage, so nothing loaded can drive the
// search's arithmetic out of range.
constexpr int ENTRY_SCORE_LIMIT = INFINITY_SCORE;  // |score|: a root score lies inside the search window
constexpr int ENTRY_DEPTH_LIMIT = 90;              // depth 0..this: the deepest iteration (checked by the search)
// |learnCount|: one step per lost game, so a million is far beyond any
// file's life, and the learning pass stops there; the counter stays some
// two thousand million steps away from overflow.
constexpr int ENTRY_COUNT_LIMIT = 1000000;

// types

struct PositionEntry {
    int score;            // learned score, side-to-move view; 0 for book entries
    int learnCount;       // raised or lowered once per lost game
    int side;             // side to move of the position
    int depth;            // search depth behind score; 0 for book entries
    int recordSize;       // 48 + length of text
    int isBook;           // 1 book entry, 0 learned entry
    PositionEntry* next;  // next entry of the bucket's chain
    HashKey key;          // hashKey of the position
    char* text;           // positionText, zero-terminated
};

// variables

extern PositionEntry* PositionTable[POSITION_BUCKETS]; // bucket heads by key & 0xFFFF

// functions

extern void           positionText(const Position& pos, char* out);
// The position of a text made by positionText as FEN without the move
// counters (placement, side, castling, en passant), or "" when the text is
// not one. The text keeps the origin of the last pawn move, not an en
// passant square: the square is given when that move can have been a double
// step (its pawn two rows ahead, the square between and the origin empty);
// *pawnOrigin gets the origin ("e2"), "-" when the last move was no pawn's.
extern std::string    positionTextToFen(const char* text, std::string* pawnOrigin);
// Fischer random positions are never in the table: findPosition gives null,
// addPosition and learnPosition leave them out.
extern PositionEntry* findPosition(const Position& pos);
extern PositionEntry* createEntry(const Position& pos, const char* text);
extern void           linkEntry(PositionEntry* e);   // at the head of its bucket
extern void           addPosition(const Position& pos);
extern void           learnPosition(const Position& pos, int score, int depth);
extern void           clearPositionTable();
