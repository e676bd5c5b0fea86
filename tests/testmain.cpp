// testmain.cpp: the engine's tables exist before any test runs; the test
// programs of the search and above also get the transposition tables.
#include <gtest/gtest.h>

#include "board/fen.h"
#include "board/tables.h"
#ifdef ZORVIK_TESTS_SEARCH
#include "search/hash.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initTables();
#ifdef ZORVIK_TESTS_SEARCH
    hashInit();
#endif
    setStartPosition(pos);
    return RUN_ALL_TESTS();
}
