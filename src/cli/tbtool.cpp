// tbtool.cpp: `zorvik tbprobe PATH FEN`, the tables as the engine probes
// them: what the searches see, printed so that it can be set beside the
// output of another prober.
#include "cli/tbtool.h"

#include <cstdio>
#include <string>

#include "board/attack.h"
#include "board/fen.h"
#include "board/san.h"
#include "board/tables.h"
#include "tablebase/tablebase.h"

// functions

// The SAN of every rated move whose result falls in [low, high], comma-separated.
static std::string movesRated(const TableMove* rated, int n, int low, int high) {
    std::string out;
    char san[SAN_BUFFER_SIZE];
    for (int i = 0; i < n; i++) {
        if (rated[i].result < low || rated[i].result > high) continue;
        if (!out.empty()) out += ", ";
        out += moveToSan(pos, moveStack, rated[i].move, san);
    }
    return out;
}

int tbprobeCommand(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvik tbprobe PATH FEN\n");
        return 2;
    }
    initTables();
    std::string fen = argv[1];
    for (int i = 2; i < argc; i++) fen += std::string(" ") + argv[i];
    if (!setupFen(pos, fen.c_str())) {
        std::fprintf(stderr, "tbprobe: cannot read FEN: %s\n", fen.c_str());
        return 2;
    }
    pos.ply = 0;
    Tablebases tables;
    const TableLoad load = tables.load(argv[0]);
    std::printf("# %s\n", load.message.c_str());
    if (!load.loaded || load.largest == 0) return 2;
    int wdl;
    if (!tables.probeWdl(pos, &wdl)) {
        std::printf("tbprobe: the tables do not hold this position\n");
        return 1;
    }
    const int n = generateLegalMoves(pos, moveStack) ? moveStack.start[1] - moveStack.start[0] : 0;
    // a copy: SAN writing reuses the move lists
    Move moves[MAX_POSITION_MOVES];
    for (int i = 0; i < n; i++) moves[i] = moveStack.moves[moveStack.start[0] + i];
    TableMove rated[MAX_POSITION_MOVES];
    int result = 0, dtz = 0;
    std::printf("WDL0 %s\n", tableResultName(wdl));
    if (n == 0) {
        std::printf("WDL %s\nDTZ 0\n", inCheck(pos) ? "Loss" : "Draw");
        return 0;
    }
    if (!tables.probeRoot(pos, halfMoveClock(pos), moves, n, rated, &result, &dtz)) {
        std::printf("tbprobe: no distance-to-zero tables for this position\n");
        return 1;
    }
    std::printf("WDL %s\nDTZ %d\n", tableResultName(result), dtz);
    std::printf("WinningMoves %s\n", movesRated(rated, n, TABLE_WIN, TABLE_WIN).c_str());
    std::printf("DrawingMoves %s\n", movesRated(rated, n, TABLE_BLESSED_LOSS, TABLE_CURSED_WIN).c_str());
    std::printf("LosingMoves %s\n", movesRated(rated, n, TABLE_LOSS, TABLE_LOSS).c_str());
    for (int i = 0; i < n; i++) {
        char san[SAN_BUFFER_SIZE];
        std::printf("move %s %s %d\n", moveToSan(pos, moveStack, rated[i].move, san),
                    tableResultName(rated[i].result), rated[i].dtz);
    }
    return 0;
}
