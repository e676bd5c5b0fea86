// learnfile.h: the binary learn file that carries the position table across runs.
#pragma once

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

// functions

// 1 when the whole file was read (an empty one too), 0 when missing, damaged
// (a cut record, or a value out of the ENTRY_..._LIMIT bounds) or too big.
extern int loadLearnFile(const char* path);
// 1 when the whole table reached the file, 0 when it could not be written
// (the previous file then stays as it was, and errno tells why).
extern int saveLearnFile(const char* path);
