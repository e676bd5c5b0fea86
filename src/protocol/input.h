// input.h: the input reader. A thread of its own reads the interface's lines
// into a queue, so that input is read while the engine thinks: a line that
// must stop the search raises the search's interrupt at once, "?" (move now)
// and "." (status) are answered there and then, and every other line waits
// in the queue for the command loop. Both protocols read through it.
#pragma once

// includes

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// constants

// The longest line taken: far beyond any command of either protocol (a UCI
// "position" with every move of the longest game is a few kilobytes), so
// only a broken or hostile sender reaches it.
constexpr size_t MAX_LINE_LENGTH = size_t(1) << 20;
constexpr size_t LINE_EXCERPT_LENGTH = 40;           // characters of a refused line its error shows

// Why a line was refused whole.
enum LineRefusal : int {
    LINE_TAKEN = 0,
    LINE_TOO_LONG = 1,    // longer than MAX_LINE_LENGTH
    LINE_HAS_NUL = 2,     // holds a NUL byte, which no command has and C text cannot carry
};

// types

// One line of input without its line end. A refused line keeps only an
// excerpt of its start (up to the first NUL) for the error that names it.
struct InputLine {
    std::string text;
    int refusal = LINE_TAKEN;
    int64_t arrived = 0;   // clock value (ms) when the reader had the whole line
};

// functions

// Reads one whole line, of any length: the newline ends it, and a carriage
// return just before the newline (or before the end of input) is dropped,
// so "quit\r\n" is "quit". A line too long or holding a NUL byte is read to
// its end all the same and refused whole, so its pieces never become
// commands. 0 at the end of input.
extern int     readInputLine(FILE* in, InputLine* line);
// The words that name a refusal ("line too long", "NUL byte in line").
extern const char* refusalReason(int refusal);

// Starts the reader thread on `in`; the command loop then takes its lines
// from nextInputLine.
extern void    startInputReader(FILE* in);
// Waits until the reader has met the end of its stream (the stream may then
// be closed, and a reader started on another).
extern void    awaitInputEnd();
// The next line, waiting for it; 0 at the end of input or once SIGTERM has
// arrived.
extern int     nextInputLine(InputLine* line);
// From now on the lines are UCI commands: while the engine thinks "isready"
// is answered at once, "stop" and "quit" stop the search. The reader itself
// switches when the first line it reads is "uci".
extern void    setUciInput();
// What a UCI line arriving during a search asks of it, as interruptOfLine;
// during a ponder search "ponderhit" is the hit (ponderHit), consumed.
extern int     uciInterruptOfLine(const char* line, bool pondering, bool* consumed);
// The engine starts thinking, in play or in analysis, or (UCI) pondering:
// from now on lines that stop a search interrupt it (a line already
// waiting does so at once).
extern void    beginThinking(bool analysis, bool pondering = false);
// The engine has stopped thinking.
extern void    endThinking();
// What a line arriving during a search asks of it: a SearchInterrupt, or
// INTERRUPT_NONE for a line that waits; *consumed is set when the line is
// answered by the interrupt itself ("?", ".") and never reaches the loop.
extern int     interruptOfLine(const char* line, bool analysis, bool* consumed);
// 1 when the first word of the line is "uci".
extern bool    isUciCommand(const char* line);
