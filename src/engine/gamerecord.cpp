// gamerecord.cpp: the game record: one appended line of numbered moves,
// with the learned scores as comments, per run.
#include "engine/gamerecord.h"

#include <cstdio>
#include <cstring>

#include "board/fen.h"
#include "board/movetext.h"
#include "book/postable.h"
#include "engine/files.h"
#include "engine/game.h"

// functions

int writeGameRecord(const GameRecord& game, const FilePaths& files) {
    // only standard games from the exact start text: the record carries no set-up
    if (game.chess960 || std::strcmp(game.startFen, START_FEN) != 0) return 1;
    if (files.pgn.empty()) return 1;
    FILE* f = std::fopen(files.pgn.c_str(), "ab");   // binary: "\n" on every system
    if (!f) return 0;
    char text[8];
    for (int i = 0; i < game.recordedLength && i < MAX_GAME_MOVES; ++i) {
        if (i % 2 == 0) std::fprintf(f, " %d. ", i / 2 + 1);
        std::fputs(moveToText(game.moves[i], text), f);
        const PositionEntry* e = game.entries[i];
        // scores are stored for the side to move; the record shows White's view
        if (e && e->depth > 0) std::fprintf(f, "{%d}", e->side == BLACK ? -e->score : e->score);
        std::fputc(' ', f);
    }
    std::fputc('\n', f);
    bool written = !std::ferror(f);
    if (std::fclose(f) != 0) written = false;
    return written ? 1 : 0;
}
