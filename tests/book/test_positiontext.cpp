// The position text read back into FEN: the texts the engine writes after
// real moves, texts that are no position, and every position of the shipped
// book, whose FEN must set up the very position the text was made from.
#include <cstring>
#include <string>
#include <vector>

#include "booktest.h"

using namespace booktest;

namespace {

struct FenCase {
    const char* moves;    // from the start position
    const char* fen;      // expected positionTextToFen
    const char* origin;   // expected pawn origin
};

// the text of the position after the moves, read back
std::string fenAfter(const char* moves, std::string* origin) {
    EXPECT_TRUE(playLine(moves)) << moves;
    char text[POSITION_TEXT_SIZE];
    positionText(pos, text);
    return positionTextToFen(text, origin);
}

TEST(PositionTextToFen, TextsOfRealMoves) {
    const FenCase cases[] = {
        {"", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "-"},
        // a double step gives its en passant square, whoever could take
        {"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "e2"},
        {"d2d4 c7c5", "rnbqkbnr/pp1ppppp/8/2p5/3P4/8/PPP1PPPP/RNBQKBNR w KQkq c6", "c7"},
        // single steps and captures give none
        {"e2e3", "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR b KQkq -", "e2"},
        {"e2e4 d7d5 e4d5", "rnbqkbnr/ppp1pppp/8/3P4/8/8/PPPP1PPP/RNBQKBNR b KQkq -", "e4"},
        {"g1f3", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq -", "-"},
        // rights lost one by one, and all of them with a pawn move after
        {"e2e4 e7e5 e1e2", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq -", "-"},
        {"h2h4 a7a5 h1h2 a8a7", "1nbqkbnr/rppppppp/8/p7/7P/8/PPPPPPPR/RNBQKBN1 w Qk -", "-"},
        {"e2e4 e7e5 e1e2 e8e7 d2d4", "rnbq1bnr/ppppkppp/8/4p3/3PP3/8/PPP1KPPP/RNBQ1BNR b - d3", "d2"},
    };
    for (const FenCase& c : cases) {
        std::string origin;
        EXPECT_EQ(fenAfter(c.moves, &origin), c.fen) << c.moves;
        EXPECT_EQ(origin, c.origin) << c.moves;
    }
    setStartPosition(pos);
}

TEST(PositionTextToFen, TextsThatAreNoPosition) {
    const char* texts[] = {
        "", "w", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",       // no side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x",              // a side that is none
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w",                       // seven rows
        "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",             // nine squares in a row
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w",               // seven
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w",              // no piece letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w QQ",           // a right twice
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kx",           // no right
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - z9",         // no square
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - e1 e2",      // a fifth word
    };
    for (const char* text : texts) {
        std::string origin = "x";
        EXPECT_EQ(positionTextToFen(text, &origin), "") << text;
        EXPECT_EQ(origin, "-") << text;
    }
}

// Every text the book makes reads back into a FEN of the same position: the
// same key, side, placement and castling rights.
class ShippedBookText : public TableTest {};

TEST_F(ShippedBookText, EveryPositionReadsBack) {
    loadBookText(dir, readFile(std::string(ZORVIK_SOURCE_DIR) + "/book/zorvik.boo"));
    int entries = 0, passed = 0;
    for (int b = 0; b < POSITION_BUCKETS; b++)
        for (PositionEntry* e = PositionTable[b]; e; e = e->next, entries++) {
            std::string origin;
            std::string fen = positionTextToFen(e->text, &origin);
            ASSERT_TRUE(setupFen(pos, fen.c_str())) << e->text;
            EXPECT_EQ(pos.hashKey, e->key) << fen;
            EXPECT_EQ(pos.sideToMove, e->side) << fen;
            char text[POSITION_TEXT_SIZE];
            positionText(pos, text);   // a set-up has no last move: no pawn field
            std::string written = e->text;
            EXPECT_EQ(written.compare(0, std::strlen(text), text), 0) << written << " / " << text;
            if (fen.compare(fen.size() - 2, 2, " -") != 0) passed++;
        }
    EXPECT_GT(entries, 3000);
    EXPECT_GT(passed, 100);   // double steps are common in the book
}

}  // namespace
