// Perft counts through the real binary and in-process, from the table file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/attack.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/perft.h"
#include "board/tables.h"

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

// Legal moves of the current position by the generator and its legal
// filter, a queen promotion standing for all three of its words.
uint64_t listedMoves() {
    generateLegalMoves(pos, moveStack);
    uint64_t n = 0;
    Move variants[3];
    for (int i = moveStack.start[pos.ply]; i < moveStack.start[pos.ply + 1]; i++) n += uint64_t(moveVariants(moveStack.moves[i], variants));
    return n;
}

// perft 2 the slow way: every child's legal list, generated and counted.
uint64_t perftTwoByLists() {
    generateLegalMoves(pos, moveStack);
    std::vector<Move> moves(moveStack.moves + moveStack.start[pos.ply], moveStack.moves + moveStack.start[pos.ply + 1]);
    uint64_t n = 0;
    for (Move m : moves) {
        Move variants[3];
        for (int v = 0, k = moveVariants(m, variants); v < k; v++) {
            makeMove(pos, variants[v]);
            n += listedMoves();
            unmakeMove(pos, variants[v]);
        }
    }
    return n;
}

// Pins on every line, en passant that uncovers a rank or a diagonal, checks
// and double checks, promotions with and without captures, castling through
// attacks.
const char* const CountingPositions[] = {
    "4k3/8/8/KpP4r/8/8/8/8 w - b6",
    "4k3/8/8/2KpP2r/8/8/8/8 w - d6",
    "8/8/8/1k6/3Pp3/8/8/4KQ2 b - d3",
    "4k3/4r3/8/1b6/8/3N4/4B3/4K2q w - -",
    "4k3/8/8/8/8/8/1q6/K1R1r3 w - -",
    "r3k2r/1P4P1/8/3B4/8/8/1p4p1/R3K2R b KQkq -",
    "3rk2r/8/8/8/8/8/6p1/R3K2R w KQk -",
    "4k3/8/3q4/8/1B6/8/3PPP2/3QKR2 w - -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
};

}  // namespace

// The last ply is counted from square sets; along random games from every
// position of the table and a few made for pins, en passant and checks it
// must agree with the generated lists.
TEST(Perft, CountedLastPlyMatchesGeneratedLists) {
    std::vector<std::string> fens;
    for (const auto& c : readTable()) fens.push_back(c.fen);
    for (const char* f : CountingPositions) fens.push_back(f);
    randomSeed(12345);
    int positions = 0;
    for (const std::string& fen : fens) {
        ASSERT_TRUE(setupFen(pos, fen.c_str())) << fen;
        std::vector<Move> line;
        for (int step = 0; step < 60; step++) {
            ASSERT_EQ(perft(pos, moveStack, 2), perftTwoByLists()) << fen << " after " << step << " moves";
            positions++;
            generateLegalMoves(pos, moveStack);
            int first = moveStack.start[pos.ply], n = moveStack.start[pos.ply + 1] - first;
            if (n == 0) break;
            Move m = moveStack.moves[first + randomNext() % n];
            makeMove(pos, m);
            line.push_back(m);
        }
        for (size_t i = line.size(); i-- > 0;) unmakeMove(pos, line[i]);
    }
    EXPECT_GT(positions, 500);
    setStartPosition(pos);
}

TEST(Perft, TableCountsInProcess) {
    auto cases = readTable();
    ASSERT_EQ(cases.size(), 9u);
    for (const auto& c : cases) {
        ASSERT_TRUE(setupFen(pos, c.fen.c_str())) << c.fen;
        for (auto [depth, nodes] : c.counts) {
            if (nodes < 200000) {
                EXPECT_EQ(perft(pos, moveStack, depth), nodes) << c.fen << " depth " << depth;
            }
        }
    }
    setStartPosition(pos);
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
