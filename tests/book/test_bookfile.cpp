// The book reader: comment lines, delimiters, error lines, pieces of long
// lines, transpositions, and the game in progress left alone.
#include <cstring>
#include <string>

#include "booktest.h"
#include "board/platform.h"

using namespace booktest;
using namespace std::string_literals;

// positions that the shipped book holds; update it when the book changes
constexpr int SHIPPED_BOOK_POSITIONS = 3593;

namespace {

class BookFile : public TableTest {
protected:
    std::string load(const std::string& content) { return loadBookText(dir, content); }
    std::string expected(const std::string& middle) { return bookMessages(dir.file("test.boo"), middle); }
};

TEST_F(BookFile, ErrorLinesAreTheFilesLines) {
    std::string out = load("# main lines\n"
                           "\n"
                           "      \n"
                           "    # indented comment\n"
                           "e2e4 e7e5\n"
                           "d2d4 x9x9 e7e5\n"
                           "c2c4\n");
    EXPECT_EQ(out, expected("# error: line 6, lexem x9x9\n"));   // comments and blanks count
    EXPECT_NE(entryAfter("e2e4 e7e5"), nullptr);
    EXPECT_NE(entryAfter("d2d4"), nullptr);        // before the bad lexem: kept
    EXPECT_EQ(entryAfter("d2d4 e7e5"), nullptr);   // after it: dropped
    EXPECT_NE(entryAfter("c2c4"), nullptr);        // reading goes on with the next line
    EXPECT_EQ(countEntries(), 4);
}

TEST_F(BookFile, AnnotationsAndSeparatorsDelimitLexems) {
    std::string out = load("e2e4! e7e5?? g1f3,b8c6;f1b5#a7a6!?,, ;b5a4\n");
    EXPECT_EQ(out, expected(""));
    EXPECT_NE(entryAfter("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4"), nullptr);
    EXPECT_EQ(countEntries(), 7);
}

TEST_F(BookFile, CastlingWordsAndKingSteps) {
    std::string out = load("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 o-o g8f6 d2d3 o-o\n"
                           "d2d4 d7d5 c1f4 c8f5 b1c3 b8c6 d1d2 d8d7 e1c1 o-o-o\n");
    EXPECT_EQ(out, expected(""));
    EXPECT_NE(entryAfter("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6 d2d3 e8g8"), nullptr);
    EXPECT_NE(entryAfter("d2d4 d7d5 c1f4 c8f5 b1c3 b8c6 d1d2 d8d7 e1c1 e8c8"), nullptr);
}

TEST_F(BookFile, BadLexemsEndTheirLine) {
    struct Case {
        const char* content;
        const char* error;
        int entries;
    } cases[] = {
        {"1. e2e4 e7e5\n", "# error: line 1, lexem 1.\n", 0},        // move numbers are not moves
        {"e2e4 e2e4\n", "# error: line 1, lexem e2e4\n", 1},          // legal only for the other side
        {"E2E4\n", "# error: line 1, lexem E2E4\n", 0},               // square names are lowercase
        {"e2e4 O-O\n", "# error: line 1, lexem O-O\n", 1},
        {"e2e4 e2e4\te7e5\n", "# error: line 1, lexem e2e4\te7e5\n", 1},   // a tab is part of the lexem
        {"e2e4 e7e5 g1f3 b8c6 o-o\n", "# error: line 1, lexem o-o\n", 4},  // castling not legal yet
    };
    for (const Case& c : cases) {
        clearPositionTable();
        EXPECT_EQ(load(c.content), expected(c.error)) << c.content;
        EXPECT_EQ(countEntries(), c.entries) << c.content;
    }
}

TEST_F(BookFile, LastLineWithoutNewline) {
    std::string out = load("d2d4 d7d5\ne2e4 e7e5");
    EXPECT_EQ(out, expected(""));
    EXPECT_NE(entryAfter("e2e4 e7e5"), nullptr);
    EXPECT_EQ(countEntries(), 4);
}

TEST_F(BookFile, CarriageReturnLineEndsKeepLineNumbers) {
    std::string out = load("e2e4 e7e5\r\n   \r\n\r\n# note\r\nd2d4 zz\r\ng1f3\r\n");
    EXPECT_EQ(out, expected("# error: line 5, lexem zz\n"));
    EXPECT_NE(entryAfter("e2e4 e7e5"), nullptr);
    EXPECT_NE(entryAfter("g1f3"), nullptr);
    EXPECT_EQ(countEntries(), 4);
}

TEST_F(BookFile, SharedMovesAreAddedOnce) {
    load("e2e4 e7e5 g1f3\ne2e4 e7e5 f1c4\ne2e4 c7c5\n");
    EXPECT_EQ(countEntries(), 5);  // e4, e4 e5, Nf3, Bc4, e4 c5
}

TEST_F(BookFile, TranspositionsShareAnEntryOnlyAfterTheSameKindOfMove) {
    struct Case {
        const char* lines;
        int entries;
    } cases[] = {
        {"g1f3 g8f6 b1c3\nb1c3 g8f6 g1f3\n", 5},                  // piece moves last: one entry
        {"e2e4 e7e6 d2d4\nd2d4 e7e6 e2e4\n", 6},                  // pawn moves from different squares
        {"g1f3 b8c6 e2e4 e7e5\ne2e4 b8c6 g1f3 e7e5\n", 7},        // same last pawn move: shared
        {"e2e4 e7e5 g1f3 b8c6\ng1f3 b8c6 e2e4 e7e5\n", 8},        // pawn move against knight move
        {"e2e4 e7e5 g1f3\ng1f3 e7e5 e2e4\n", 6},                  // knight move against pawn move
    };
    for (const Case& c : cases) {
        clearPositionTable();
        load(c.lines);
        EXPECT_EQ(countEntries(), c.entries) << c.lines;
    }
}

TEST_F(BookFile, OnlyPositionsAfterABookMoveAreAdded) {
    load("e2e4\n");
    setStartPosition(pos);
    EXPECT_EQ(findPosition(pos), nullptr);
    // a line that comes back to the start position adds it, after its last move
    load("g1f3 g8f6 f3g1 f6g8\n");
    setStartPosition(pos);
    PositionEntry* start = findPosition(pos);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->isBook, 1);
}

TEST_F(BookFile, EntriesAreFreshBookEntries) {
    load("e2e4 e7e5\n");
    PositionEntry* e = entryAfter("e2e4");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBook, 1);
    EXPECT_EQ(e->score, 0);
    EXPECT_EQ(e->depth, 0);
    EXPECT_EQ(e->learnCount, 0);
    EXPECT_EQ(e->side, BLACK);
    EXPECT_STREQ(e->text, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b QKqk e1");
    EXPECT_EQ(e->recordSize, int(std::strlen(e->text)) + 48);
}

TEST_F(BookFile, TheGameInProgressIsUntouched) {
    ASSERT_TRUE(setupFen(pos, "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq -"));
    Move m = 0;
    ASSERT_TRUE(textToMove(pos, moveStack, "d4e5", &m));
    ASSERT_TRUE(playGameMove(pos, m));
    Position before = pos;
    load("e2e4 e7e5 g1f3 b8c6\nd2d4 d7d5\n");
    EXPECT_EQ(pos.hashKey, before.hashKey);
    EXPECT_EQ(pos.gameLength, 1);
    EXPECT_EQ(pos.moveHistory[0], m);
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(std::memcmp(pos.board, before.board, sizeof pos.board), 0);
    EXPECT_EQ(pos.castleRights, before.castleRights);
    EXPECT_EQ(pos.ply, 0);
    EXPECT_TRUE(takeBackGameMove(pos));
    EXPECT_EQ(pos.gameLength, 0);
}

TEST_F(BookFile, MissingFileLeavesTheTableAlone) {
    load("e2e4\n");
    std::string path = dir.file("absent.boo");
    testing::internal::CaptureStdout();
    loadBook(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "# load open book file--->  " + path + " ... \n# ... missing  \n");
    EXPECT_EQ(countEntries(), 1);
}

TEST_F(BookFile, LongLinesAreReadInPieces) {
    // the first piece ends inside the run of blanks; the rest is a line of its own
    // (both pieces are on line 1 of the file)
    std::string line = "e2e4" + std::string(70000, ' ') + "e7e5\n" + "d2d4 zz\n";
    EXPECT_EQ(load(line), expected("# error: line 1, lexem e7e5\n# error: line 2, lexem zz\n"));
    EXPECT_EQ(countEntries(), 2);  // e4 and d4
    // a single lexem longer than the buffer is cut, never overrun
    clearPositionTable();
    std::string word(BOOK_LINE_SIZE + 10, 'x');
    std::string out = load(word + "\n");
    EXPECT_EQ(out, expected("# error: line 1, lexem " + std::string(BOOK_LINE_SIZE - 1, 'x') + "\n"
                            "# error: line 1, lexem " + std::string(11, 'x') + "\n"));
}

// A byte no text holds makes its line an error line, reported with the line
// it is on, and the line is not played: text behind a NUL is never dropped
// unsaid, and a file of zeros is no empty book.
TEST_F(BookFile, BytesThatAreNoTextAreErrors) {
    struct Case {
        std::string content;
        const char* errors;
        int entries;
    } cases[] = {
        {"e2e4\n# note\0 d2d4\ng1f3\n"s, "# error: line 2, byte 0x00 is no text\n", 2},
        {"e2e4 e7e5\0 g1f3\n"s, "# error: line 1, byte 0x00 is no text\n", 0},
        {"d2d4\n\n\x1b[0m e2e4\n", "# error: line 3, byte 0x1b is no text\n", 1},
        {"c2c4\x7f\n", "# error: line 1, byte 0x7f is no text\n", 0},
        // one error for a long line, whatever its pieces hold
        {std::string(3 * BOOK_LINE_SIZE, '\0') + "\ne2e4\n",
         "# error: line 1, byte 0x00 is no text\n", 1},
        // UTF-8 in a comment is text
        {"# \xc3\xa9" "checs\ne2e4\n", "", 1},
    };
    for (const Case& c : cases) {
        clearPositionTable();
        EXPECT_EQ(load(c.content), expected(c.errors)) << c.errors;
        EXPECT_EQ(countEntries(), c.entries) << c.errors;
    }
}

TEST_F(BookFile, OnlyARegularFileIsABook) {
    load("e2e4\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadBook(dir.path.c_str()), -1);
    EXPECT_EQ(loadBook("/dev/null"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "# load open book file--->  " + dir.path + " ... \n# ... error: not a regular file  \n"
              "# load open book file--->  /dev/null ... \n# ... error: not a regular file  \n");
    EXPECT_EQ(countEntries(), 1);
}

TEST_F(BookFile, AFullGameEndsTheLine) {
    std::string line;
    for (int i = 0; i < 101; i++) line += "g1f3 g8f6 f3g1 f6g8 ";
    EXPECT_EQ(load(line + "\n"), expected("# error: line 1, lexem g1f3\n"));
}

TEST_F(BookFile, ShippedBookLoadsCleanly) {
    std::string path = std::string(ZORVIK_SOURCE_DIR) + "/book/zorvik.boo";
    testing::internal::CaptureStdout();
    loadBook(path.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "# load open book file--->  " + path + " ... \n# .... done \n");
    EXPECT_EQ(countEntries(), SHIPPED_BOOK_POSITIONS);
    // both colours meet the book from the first move on
    const char* firsts[] = {"e2e4", "d2d4", "c2c4", "g1f3", "e2e4 c7c5", "e2e4 e7e6", "e2e4 c7c6",
                            "d2d4 g8f6 c2c4 g7g6", "d2d4 d7d5 c2c4 c7c6", "c2c4 e7e5"};
    for (const char* line : firsts) EXPECT_NE(entryAfter(line), nullptr) << line;
}

}  // namespace
