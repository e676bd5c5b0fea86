// The thinking lines the engine prints from the search's reports, in both
// protocols' forms.
#include <gtest/gtest.h>

#include <string>

#include "board/fen.h"
#include "board/position.h"
#include "protocol/thinking.h"

namespace {

Move quiet(const char* from, const char* to) {
    return makeMoveWord(KNIGHT, squareFromText(from), squareFromText(to));
}

struct LineCase {
    int depth;
    int score;
    int64_t elapsed;   // ms; the line shows hundredths
    uint64_t nodes;
    const char* expected;
};

TEST(ThinkingLine, FieldsAndNodes) {
    Move pv[PLY_ARRAY_SIZE] = {};
    pv[0] = quiet("g1", "f3");
    pv[1] = quiet("b8", "c6");
    const LineCase cases[] = {
        {5, 123, 2500, 460000, " 5  123  250     460000 g1f3 b8c6 "},
        {12, -45, 999, 0, "12  -45   99          0 g1f3 b8c6 "},
        // the fourth field is the node count, all of it
        {7, 0, 1000, 4294967296ull + 5, " 7    0  100 4294967301 g1f3 b8c6 "},
        // mates as interfaces read them: 100000 + moves to mate
        {3, 999998, 123450, 123000000, " 3 100001 12345  123000000 g1f3 b8c6 "},
        {4, 999996, 100, 7, " 4 100002   10          7 g1f3 b8c6 "},
        {4, -999997, 100, 7, " 4 -100001   10          7 g1f3 b8c6 "},
        {6, -999995, 100, 7, " 6 -100002   10          7 g1f3 b8c6 "},
        // the edge of the mate scale
        {9, 999900, 19, 1, " 9 999900    1          1 g1f3 b8c6 "},
        {9, 999901, 10, 1, " 9 100049    1          1 g1f3 b8c6 "},
        // less than a hundredth shows as none
        {2, 5, 9, 64, " 2    5    0         64 g1f3 b8c6 "},
    };
    char line[THINKING_LINE_SIZE];
    for (const LineCase& c : cases) {
        formatThinking(line, sizeof line, c.depth, c.score, c.elapsed, c.nodes, pv);
        EXPECT_STREQ(line, c.expected);
    }
}

// UCI counts the time in ms, as the clock does.
TEST(ThinkingLine, UciInfoShowsTheMilliseconds) {
    Move pv[PLY_ARRAY_SIZE] = {};
    pv[0] = quiet("g1", "f3");
    char line[THINKING_LINE_SIZE];
    formatUciInfo(line, sizeof line, 5, 31, 1234, 5000, pv);
    EXPECT_STREQ(line, "info depth 5 score cp 31 time 1234 nodes 5000 nps 4051 pv g1f3");
    formatUciInfo(line, sizeof line, 2, -7, 3, 64, pv);
    EXPECT_STREQ(line, "info depth 2 score cp -7 time 3 nodes 64 nps 21333 pv g1f3");
    formatUciInfo(line, sizeof line, 2, 0, 0, 64, pv);
    EXPECT_STREQ(line, "info depth 2 score cp 0 time 0 nodes 64 nps 0 pv g1f3");
}

TEST(ThinkingLine, PromotionLetterAndFourteenMovesAtMost) {
    Move pv[PLY_ARRAY_SIZE] = {};
    pv[0] = Move(PROMOTION | CAPTURE) | makeMoveWord(KNIGHT, squareFromText("e7"), squareFromText("d8"));
    pv[1] = Move(PROMOTION) | makeMoveWord(QUEEN, squareFromText("a2"), squareFromText("a1"));
    char line[THINKING_LINE_SIZE];
    formatThinking(line, sizeof line, 2, 10, 0, 0, pv);
    EXPECT_STREQ(line, " 2   10    0          0 e7d8n a2a1q ");
    for (int k = 0; k < 20; k++) pv[k] = quiet(k % 2 ? "g8" : "g1", k % 2 ? "f6" : "f3");
    formatThinking(line, sizeof line, 2, 10, 0, 0, pv);
    std::string text = line;
    size_t moves = 0;
    for (size_t at = text.find("g"); at != std::string::npos; at = text.find("g", at + 1)) moves++;
    EXPECT_EQ(moves, 14u);
    // an empty line is just the four fields
    pv[0] = 0;
    formatThinking(line, sizeof line, 2, 10, 0, 0, pv);
    EXPECT_STREQ(line, " 2   10    0          0 ");
}

}  // namespace
