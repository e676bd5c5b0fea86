// pgn.h: reading games in PGN (tag pairs, SAN movetext, comments, variations,
// NAGs, results) off a text held in memory.
#pragma once

// includes

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/position.h"

// types

struct PgnGame {
    std::vector<std::pair<std::string, std::string>> tags;   // in the order of the file
    std::vector<Move> moves;    // the main line, from the start or the [FEN] position
    std::string result;         // "1-0", "0-1", "1/2-1/2", "*", or "" when the text ends first
    bool setUp = false;         // begins from a [FEN] position, not the start position
    bool bad = false;           // a move that is unreadable or illegal, or a [FEN] that is
    bool cut = false;           // longer than the game line holds: moves read up to that
    std::string fault;          // what made it bad: "move 12 (b): Nxe5"
    int line = 0;               // line of the file where the game begins
    const std::string* tag(std::string_view name) const;
};

// Reads one game after another. A bad game is kept whole in the count but
// none of its moves are given: it is read to its end and reported with its
// fault, so that every game of the text is accounted for. Nothing outside
// the text is ever read, whatever its bytes.
class PgnReader {
public:
    // Reads text, playing its moves on pos with the move lists of ms. A
    // UTF-8 byte order mark in front of the text (files saved by some
    // Windows programs) is passed over.
    PgnReader(std::string_view text, Position& pos, MoveStack& ms);
    // The next game into *game; false at the end of the text. Plays the
    // moves on the reader's position, which it leaves at the game's end.
    bool next(PgnGame* game);

private:
    std::string_view text_;
    Position& pos_;
    MoveStack& ms_;
    size_t at_ = 0;
    int line_ = 1;

    int peek() const { return at_ < text_.size() ? (unsigned char)text_[at_] : -1; }
    void advance();
    void skipSpace();
    void skipToLineEnd();
    void skipComment();
    bool readTag(PgnGame* game);
    std::string_view readWord();
    void startGame(PgnGame* game);
    void playWord(std::string_view word, PgnGame* game);
};
