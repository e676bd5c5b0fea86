// bookfile.cpp: the opening book reader. Each book line is a sequence of
// coordinate moves from the start position; every position a book move
// reaches goes into the position table.
#include "book/bookfile.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "board/fen.h"
#include "board/history.h"
#include "board/movetext.h"
#include "board/notes.h"
#include "book/postable.h"

// constants

static const char BOOK_DELIMITERS[] = " !?#,;\n\r";   // annotations and separators split lexems

// variables


// functions

static bool isDelimiter(char c) { return c != 0 && std::strchr(BOOK_DELIMITERS, c) != nullptr; }

// A CR before the newline belongs to the line ending of a CR LF file, so it
// ends the line's text (a blank CR LF line stays a comment line).
static void cutLineEnd(char* line) {
    size_t n = std::strlen(line);
    if (n && line[n - 1] == '\n') line[--n] = 0;
    if (n && line[n - 1] == '\r') line[--n] = 0;
}

static bool isCommentLine(const char* line) {
    while (*line == ' ') line++;
    return *line == 0 || *line == '#' || *line == '\n';
}

// Plays the lexems of one book line; a lexem that is no legal move (or a game
// that is full) ends the line with an error note; 1 then.
static int playBookLine(Position& pos, MoveStack& ms, char* line, int lineNumber) {
    char* p = line;
    for (;;) {
        while (isDelimiter(*p)) p++;
        if (!*p) return 0;
        char* lexem = p;
        while (*p && !isDelimiter(*p)) p++;
        bool last = *p == 0;
        *p = 0;
        Move m = 0;
        if (!textToMove(pos, ms, lexem, &m) || !playGameMove(pos, m)) {
            printNote("# error: line %d, lexem %s\n", lineNumber, lexem);
            return 1;
        }
        addPosition(pos);
        if (last) return 0;
        p++;
    }
}

int loadBook(const char* path) {
    printNote("# load open book file--->  %s ... \n", path);
    // binary: the same bytes on every system (cutLineEnd drops the CR of CR LF)
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        printNote("# ... missing  \n");
        return -1;
    }
    // every line is played from the start on a position of the reader's own,
    // so the game in progress never sees the book being read
    Position bookStart, line;
    setStartPosition(bookStart);
    auto ms = std::make_unique<MoveStack>();   // too big for the stack
    char bookLine[BOOK_LINE_SIZE];   // one line (or piece of a long line) of the book
    int lineNumber = 0, errors = 0;
    while (std::fgets(bookLine, sizeof bookLine, file)) {
        cutLineEnd(bookLine);
        if (isCommentLine(bookLine)) continue;
        lineNumber++;
        line = bookStart;
        errors += playBookLine(line, *ms, bookLine, lineNumber);
    }
    std::fclose(file);
    printNote("# .... done \n");
    return errors;
}
