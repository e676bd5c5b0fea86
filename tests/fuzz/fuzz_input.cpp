// fuzz_input.cpp: the libFuzzer target of the engine's input: each input is
// a whole conversation on standard input, read by the real reader thread and
// run by the real command loops of both protocols (the first command chooses,
// as in play). Built by `make fuzz` with address and undefined-behaviour
// checks; the fuzz build caps every search's nodes and the Hash option, so an
// input runs in milliseconds. The engine's files are never touched.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "board/fen.h"
#include "board/tables.h"
#include "engine/engine.h"
#include "engine/game.h"
#include "protocol/driver.h"
#include "protocol/input.h"
#include "search/hash.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // what the engine says is not looked at; only how it behaves
    if (!std::freopen("/dev/null", "w", stdout)) return 1;
    initTables();
    hashInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<char> text(data, data + size);
    FILE* in = fmemopen(text.data(), text.size(), "r");
    if (!in) return 0;
    Engine engine;   // a fresh engine per conversation
    startGame(engine.game, START_FEN);
    converse(engine, in, nullptr);
    // the reader may still be reading the lines after a "quit"
    awaitInputEnd();
    std::fclose(in);
    return 0;
}
