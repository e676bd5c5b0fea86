// input.h: the input reader. A thread of its own reads the interface's lines
// into a queue, so that input is read while the engine thinks: a line that
// must stop the search raises the search's interrupt at once, "?" (move now)
// and "." (status) are answered there and then, and every other line waits
// in the queue for the command loop.
#pragma once

// includes

#include <cstdint>
#include <cstdio>

// constants

constexpr int LINE_BUFFER_SIZE = 1024;               // one read takes at most 1022 characters
constexpr int UCI_LINE_SIZE = 16384;                 // a whole UCI line: "position" with every move of a long game
constexpr int64_t NUMBER_LIMIT = 1000000000000000LL; // numbers saturate at +-10^15

// functions

// Reads one line (at most 1022 characters; the rest of a longer line is the
// next line) into buffer (LINE_BUFFER_SIZE bytes). A carriage return before
// the newline ends the line like the newline. 0 at the end of input.
extern int     readInputLine(FILE* in, char* buffer);
// Signed decimal from the start of text (sign, digits), saturated to
// +-NUMBER_LIMIT; text without a number reads 0.
extern int64_t parseNumber(const char* text);

// Starts the reader thread on `in`; the command loop then takes its lines
// from nextInputLine.
extern void    startInputReader(FILE* in);
// The next line into buffer (size bytes), waiting for it; 0 at the end of
// input or once SIGTERM has arrived.
extern int     nextInputLine(char* buffer, int size);
// From now on the lines are UCI commands: while the engine thinks "isready"
// is answered at once, "stop" and "quit" stop the search. The reader itself
// switches when the first line it reads is "uci": from then on it takes
// whole lines (up to UCI_LINE_SIZE), not pieces of 1022 characters.
extern void    setUciInput();
// What a UCI line arriving during a search asks of it, as interruptOfLine.
extern int     uciInterruptOfLine(const char* line, bool* consumed);
// The engine starts thinking, in play or in analysis: from now on lines that
// stop a search interrupt it (a line already waiting does so at once).
extern void    beginThinking(bool analysis);
// The engine has stopped thinking.
extern void    endThinking();
// What a line arriving during a search asks of it: a SearchInterrupt, or
// INTERRUPT_NONE for a line that waits; *consumed is set when the line is
// answered by the interrupt itself ("?", ".") and never reaches the loop.
extern int     interruptOfLine(const char* line, bool analysis, bool* consumed);
