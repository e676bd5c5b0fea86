// Perft counts through the real binary and in-process, from the table file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/perft.h"
#include "board/fen.h"

namespace {

struct PerftCase {
    std::string fen;
    std::vector<std::pair<int, unsigned long long>> counts;
};

std::vector<PerftCase> readTable() {
    std::ifstream in(std::string(ZORVIK_SOURCE_DIR) + "/tests/board/perft_table.txt");
    std::vector<PerftCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t semi = line.find(';');
        PerftCase c{line.substr(0, semi - 1), {}};
        std::istringstream rest(line.substr(semi + 1));
        std::string item;
        while (rest >> item) {
            size_t colon = item.find(':');
            c.counts.push_back({std::stoi(item.substr(0, colon)), std::stoull(item.substr(colon + 1))});
        }
        cases.push_back(c);
    }
    return cases;
}

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

TEST(Perft, TableCountsInProcess) {
    auto cases = readTable();
    ASSERT_EQ(cases.size(), 6u);
    for (const auto& c : cases) {
        ASSERT_TRUE(setupFen(c.fen.c_str())) << c.fen;
        for (auto [depth, nodes] : c.counts) {
            if (nodes < 200000) {
                EXPECT_EQ(perft(depth), nodes) << c.fen << " depth " << depth;
            }
        }
    }
    setStartPosition();
}

TEST(Perft, BinaryPrintsRootMovesAndTotal) {
    std::string out = run(std::string(ZORVIK_BINARY) + " perft 2 2>/dev/null");
    EXPECT_EQ(out.rfind("a2a3: 20\n", 0), 0u) << out;
    EXPECT_NE(out.find("g1h3: 20\n\nNodes searched: 400\n"), std::string::npos) << out;
    // the FEN may come as several words
    out = run(std::string(ZORVIK_BINARY) + " perft 3 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 2>/dev/null");
    EXPECT_NE(out.find("Nodes searched: 2812\n"), std::string::npos) << out;
}

TEST(Perft, PromotionsCountAllFourPieces) {
    // a lone pawn promotion: queen, rook, bishop and knight are four moves
    std::string out = run(std::string(ZORVIK_BINARY) + " perft 1 k7/4P3/8/8/8/8/8/7K w - - 2>/dev/null");
    EXPECT_NE(out.find("e7e8q: 1\ne7e8r: 1\ne7e8b: 1\ne7e8n: 1\n"), std::string::npos) << out;
}

TEST(Perft, BadArgumentsFailWithMessage) {
    for (const char* args : {"perft", "perft x", "perft 0", "perft 2 8/8/8/8/8/8/8/8 w - -", "perft 1 garbage"}) {
        std::string command = std::string(ZORVIK_BINARY) + " " + args + " 2>&1; echo rc=$?";
        std::string out = run(command);
        EXPECT_NE(out.find("perft:"), std::string::npos) << args << ": " << out;
        EXPECT_EQ(out.find("rc=0"), std::string::npos) << args << ": " << out;
    }
}
