// notes.cpp: the note printer. In UCI style the pieces of a note line are
// gathered until its newline, so the line goes out whole behind "info string".
#include "board/notes.h"

#include <cstdarg>
#include <cstdio>
#include <string>

// variables

static NoteStyle noteStyle = NOTES_PLAIN;
static std::string pendingLine;   // the unfinished note line, in UCI style

// functions

// "# load learn file--> x - .... error: file spoiled" becomes "info string
// load learn file--> x - .... error: file spoiled"; a note of success stays
// unsaid.
static void emitUciLine(const std::string& line) {
    if (line.find("error") == std::string::npos) return;
    size_t start = line.find_first_not_of("# ");
    size_t end = line.find_last_not_of(' ');
    std::printf("info string %s\n", line.substr(start, end - start + 1).c_str());
}

static void emitPendingLines() {
    size_t newline;
    while ((newline = pendingLine.find('\n')) != std::string::npos) {
        emitUciLine(pendingLine.substr(0, newline));
        pendingLine.erase(0, newline + 1);
    }
}

void setNoteStyle(NoteStyle style) {
    if (!pendingLine.empty()) {
        pendingLine += '\n';
        emitPendingLines();
        pendingLine.clear();
    }
    noteStyle = style;
}

void printNote(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (noteStyle == NOTES_PLAIN) {
        std::vprintf(format, args);
        va_end(args);
        return;
    }
    char piece[1024];
    int n = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    if (n < 0) return;
    pendingLine.append(piece, size_t(n) < sizeof piece ? size_t(n) : sizeof piece - 1);
    emitPendingLines();
}
