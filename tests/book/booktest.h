// booktest.h: helpers shared by the book tests: a temporary folder, files,
// playing a line of moves, and looking at the position table.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/history.h"
#include "book/bookfile.h"
#include "book/postable.h"
#include "board/fen.h"
#include "board/movetext.h"

namespace booktest {

// A folder of its own under the system's temporary folder, removed at the end.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-book-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path = made ? made : "";
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string file(const char* name) const { return path + "/" + name; }
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Plays the space-separated coordinate moves from the start position; false
// at the first move that does not go in.
inline bool playLine(const char* moves) {
    setStartPosition(pos);
    std::istringstream in(moves);
    std::string word;
    while (in >> word) {
        Move m = 0;
        if (!textToMove(pos, moveStack, word.c_str(), &m) || !playGameMove(pos, m)) return false;
    }
    return true;
}

// The table's entry of the position after the moves, or null.
inline PositionEntry* entryAfter(const char* moves) {
    if (!playLine(moves)) return nullptr;
    return findPosition(pos);
}

inline int countEntries() {
    int n = 0;
    for (int b = 0; b < POSITION_BUCKETS; b++)
        for (PositionEntry* e = PositionTable[b]; e; e = e->next) n++;
    return n;
}

// Loads a book with the given content from a fresh file; returns the console text.
inline std::string loadBookText(const TempDir& dir, const std::string& content) {
    std::string path = dir.file("test.boo");
    writeFile(path, content);
    testing::internal::CaptureStdout();
    loadBook(path.c_str());
    return testing::internal::GetCapturedStdout();
}

inline std::string bookMessages(const std::string& path, const std::string& middle) {
    return "# load open book file--->  " + path + " ... \n" + middle + "# .... done \n";
}

// A test that starts and ends with an empty position table and the start
// position, with a temporary folder of its own.
class TableTest : public testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        clearPositionTable();
        setStartPosition(pos);
    }
    void TearDown() override {
        clearPositionTable();
        setStartPosition(pos);
    }
};

}  // namespace booktest
