// fuzz_pgn.cpp: the libFuzzer target of the PGN reader: each input is a
// whole PGN text. Besides the sanitizers' checks, every game read from the
// start position is replayed with its moves written in SAN and read back,
// which must give the same move words. Built by `make fuzz-pgn`.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/fen.h"
#include "board/history.h"
#include "board/san.h"
#include "board/tables.h"
#include "book/pgn.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initTables();
    return 0;
}

static void replayInSan(const PgnGame& game) {
    setStartPosition(pos);
    for (Move m : game.moves) {
        char san[SAN_BUFFER_SIZE];
        Move back = 0;
        if (!sanToMove(pos, moveStack, moveToSan(pos, moveStack, m, san), &back) || back != m) std::abort();
        playGameMove(pos, m);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PgnReader reader(text, pos, moveStack);
    PgnGame game;
    while (reader.next(&game))
        if (!game.bad && !game.setUp) replayInSan(game);
    return 0;
}
