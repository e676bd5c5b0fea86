// testmain.cpp: the engine's tables exist before any test runs.
#include <gtest/gtest.h>

#include "board/tables.h"
#include "engine/fen.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initTables();
    setStartPosition();
    return RUN_ALL_TESTS();
}
