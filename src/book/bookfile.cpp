// bookfile.cpp: the opening book reader. Each book line is a sequence of
// coordinate moves from the start position; every position a book move
// reaches goes into the position table.
#include "book/bookfile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "board/fen.h"
#include "board/history.h"
#include "board/movetext.h"
#include "board/notes.h"
#include "book/postable.h"

// constants

static const char BOOK_DELIMITERS[] = " !?#,;\n\r";   // annotations and separators split lexems
static constexpr size_t READ_BLOCK_SIZE = 65536;

// types

// The file read a block at a time, so that a line's length is known
// whatever bytes it holds (a NUL among them) and a huge file without line
// ends costs no more than its reading.
struct BookReader {
    FILE* file;
    size_t at = 0, end = 0;
    char block[READ_BLOCK_SIZE];
};

// One piece of a line, as readPiece leaves it.
struct LinePiece {
    size_t length = 0;     // bytes in the buffer, line end included
    bool endsLine = true;  // the piece holds the end of its file line
};

// functions

static bool isDelimiter(char c) { return c != 0 && std::strchr(BOOK_DELIMITERS, c) != nullptr; }

// The next piece of a line into line (at most size - 1 bytes and a
// terminator): up to and with its newline, or what fits. False at the end.
static bool readPiece(BookReader& r, char* line, size_t size, LinePiece* piece) {
    piece->length = 0;
    piece->endsLine = false;
    while (piece->length < size - 1) {
        if (r.at == r.end) {
            r.at = 0;
            r.end = std::fread(r.block, 1, sizeof r.block, r.file);
            if (r.end == 0) {
                piece->endsLine = true;   // the last line without a newline
                break;
            }
        }
        size_t room = size - 1 - piece->length, n = r.end - r.at;
        if (n > room) n = room;
        const char* newline = static_cast<const char*>(std::memchr(r.block + r.at, '\n', n));
        if (newline) n = size_t(newline - (r.block + r.at)) + 1;
        std::memcpy(line + piece->length, r.block + r.at, n);
        r.at += n;
        piece->length += n;
        if (newline) {
            piece->endsLine = true;
            break;
        }
    }
    line[piece->length] = 0;
    return piece->length > 0;
}

// The first byte that no text file holds (a control character other than
// tab and the line ends), or -1. Bytes from 128 on may be UTF-8 in a
// comment; in a book line they make a lexem that is no move.
static int firstNonTextByte(const char* line, size_t length) {
    for (size_t i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return c;
    }
    return -1;
}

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

// A folder opens on some systems and reads as nothing, a device or a pipe
// may never end or never answer: only a file is a book.
static bool isRegularFile(const char* path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

int loadBook(const char* path) {
    printNote("# load open book file--->  %s ... \n", path);
    std::error_code error;
    if (std::filesystem::exists(path, error) && !isRegularFile(path)) {
        printNote("# ... error: not a regular file  \n");
        return -1;
    }
    // binary: the same bytes on every system (cutLineEnd drops the CR of CR LF)
    auto reader = std::make_unique<BookReader>();
    reader->file = std::fopen(path, "rb");
    if (!reader->file) {
        printNote("# ... missing  \n");
        return -1;
    }
    // every line is played from the start on a position of the reader's own,
    // so the game in progress never sees the book being read
    Position bookStart, line;
    setStartPosition(bookStart);
    auto ms = std::make_unique<MoveStack>();   // too big for the stack
    auto bookLine = std::make_unique<char[]>(BOOK_LINE_SIZE);   // one line (or piece of a long line)
    // lines are counted as the file has them, comments and every piece of
    // a long line included, so an error names the line an editor shows
    int lineNumber = 0, errors = 0;
    bool lineDone = true, lineRefused = false;   // the last piece ended its line; a bad byte dropped it
    LinePiece piece;
    while (readPiece(*reader, bookLine.get(), BOOK_LINE_SIZE, &piece)) {
        if (lineDone) {
            lineNumber++;
            lineRefused = false;
        }
        lineDone = piece.endsLine;
        if (lineRefused) continue;
        int bad = firstNonTextByte(bookLine.get(), piece.length);
        if (bad >= 0) {
            printNote("# error: line %d, byte 0x%02x is no text\n", lineNumber, bad);
            errors++;
            lineRefused = true;
            continue;
        }
        cutLineEnd(bookLine.get());
        if (isCommentLine(bookLine.get())) continue;
        line = bookStart;
        errors += playBookLine(line, *ms, bookLine.get(), lineNumber);
    }
    bool failed = std::ferror(reader->file) != 0;
    std::fclose(reader->file);
    if (failed) printNote("# ... error: reading stopped  \n");
    printNote("# .... done \n");
    return errors + failed;
}
