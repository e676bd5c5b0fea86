// learnfile.h: the binary learn file that carries the position table across runs.
#pragma once

// includes

#include <string>
#include <vector>

#include "board/types.h"

// constants

// Record layout, 32-bit little-endian fields at fixed offsets.
constexpr int LEARN_SCORE_OFFSET = 0;
constexpr int LEARN_COUNT_OFFSET = 4;
constexpr int LEARN_SIDE_OFFSET = 8;
constexpr int LEARN_DEPTH_OFFSET = 12;
constexpr int LEARN_SIZE_OFFSET = 16;
constexpr int LEARN_BOOK_OFFSET = 20;
constexpr int LEARN_LINK_OFFSET = 24;      // no meaning in the file; written as zero
constexpr int LEARN_RESERVED_OFFSET = 28;  // written as zero
constexpr int LEARN_KEY_LOW_OFFSET = 32;
constexpr int LEARN_KEY_HIGH_OFFSET = 36;
constexpr int LEARN_TEXT_OFFSET = 40;
constexpr int LEARN_HEADER_BYTES = 48;     // a record is 48 bytes + length of its text

// What readLearnRecords found.
constexpr int LEARN_READ_SOUND = 1;     // every byte belongs to a sound record (an empty file too)
constexpr int LEARN_READ_MISSING = 0;   // the file cannot be opened or read; errno tells why
constexpr int LEARN_READ_SPOILED = -1;  // a damaged record: the loader says "file spoiled"

// types

// One record as the file holds it, for the tools that read or write learn
// files without the engine's position table.
struct LearnRecord {
    int score;
    int learnCount;
    int side;
    int depth;
    int recordSize;     // 48 + length of text, or more with spare bytes
    int isBook;
    HashKey key;
    std::string text;   // the position text, without its terminator
};

// functions

// 1 when the whole file was read (an empty one too), 0 when missing, damaged
// (a cut record, or a value out of the ENTRY_..._LIMIT bounds) or too big.
extern int loadLearnFile(const char* path);
// 1 when the whole table reached the file, 0 when it could not be written
// (the previous file then stays as it was, and errno tells why).
extern int saveLearnFile(const char* path);
// The records of the file, checked by the loader's rules, into *records:
// all of them, or those before the damage (*soundBytes is then where it
// starts, *totalBytes the file's size).
extern int readLearnRecords(const char* path, std::vector<LearnRecord>* records, size_t* soundBytes,
                            size_t* totalBytes);
// The records in their order as a learn file, replaced in one rename like a
// save of the engine's table: 1 when written, 0 with errno set and the
// previous file as it was.
extern int saveLearnRecords(const char* path, const std::vector<LearnRecord>& records);
