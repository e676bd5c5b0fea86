// pgn.cpp: the PGN reader. The text is walked one byte at a time through a
// string_view, so no input, however damaged, can take a read past its end.
// Tags set the game up; the main line's SAN moves are played on the global
// position; comments, variations (nested), NAGs and move numbers are passed
// over; a result or the next game's tags end the game.
#include "book/pgn.h"

#include <cstring>

#include "board/fen.h"
#include "board/history.h"
#include "board/san.h"

// constants

static const char WORD_ENDS[] = "{}()[];\"";   // besides white space, these end a word
static const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// functions

const std::string* PgnGame::tag(std::string_view name) const {
    for (const auto& t : tags)
        if (t.first == name) return &t.second;
    return nullptr;
}

static bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

static bool isResult(std::string_view w) { return w == "1-0" || w == "0-1" || w == "1/2-1/2" || w == "*"; }

PgnReader::PgnReader(std::string_view text, Position& pos, MoveStack& ms) : text_(text), pos_(pos), ms_(ms) {
    if (text_.substr(0, 3) == BYTE_ORDER_MARK) text_.remove_prefix(3);
}

void PgnReader::advance() {
    if (at_ < text_.size() && text_[at_++] == '\n') line_++;
}

void PgnReader::skipSpace() {
    while (isSpace(peek())) advance();
}

void PgnReader::skipToLineEnd() {
    while (peek() != -1 && peek() != '\n') advance();
}

// A brace comment ends at the first closing brace (they do not nest).
void PgnReader::skipComment() {
    while (peek() != -1 && peek() != '}') advance();
    advance();
}

// [Name "value"] with \" and \\ escapes in the value. A tag that does not
// close on its line is passed over to the line's end. false for a tag that
// belongs to the next game (this one has moves already).
bool PgnReader::readTag(PgnGame* game) {
    advance();   // '['
    skipSpace();
    std::string name, value;
    while (peek() != -1 && !isSpace(peek()) && peek() != '"' && peek() != ']' && peek() != '\n') {
        name += char(peek());
        advance();
    }
    while (peek() == ' ' || peek() == '\t') advance();
    if (peek() == '"') {
        advance();
        while (peek() != -1 && peek() != '"' && peek() != '\n') {
            if (peek() == '\\') advance();
            if (peek() == -1 || peek() == '\n') break;
            value += char(peek());
            advance();
        }
        if (peek() == '"') advance();
    }
    while (peek() != -1 && peek() != ']' && peek() != '\n') advance();
    if (peek() == ']') advance();
    game->tags.emplace_back(std::move(name), std::move(value));
    return true;
}

std::string_view PgnReader::readWord() {
    size_t start = at_;
    while (peek() != -1 && !isSpace(peek()) && std::strchr(WORD_ENDS, peek()) == nullptr) advance();
    return text_.substr(start, at_ - start);
}

// The position of the game's first move: the start, or the [FEN] tag's.
void PgnReader::startGame(PgnGame* game) {
    const std::string* fen = game->tag("FEN");
    const std::string* setUp = game->tag("SetUp");
    game->setUp = fen != nullptr || (setUp && *setUp == "1");
    if (!fen) {
        setStartPosition(pos_);
        return;
    }
    if (fen->size() >= FEN_BUFFER_SIZE || !setupFen(pos_, fen->c_str())) {
        game->bad = true;
        game->fault = "FEN: " + *fen;
        setStartPosition(pos_);
    }
}

// Drops a move number in front ("12." "12..." or a bare "12"): what is left
// is the move, empty when the word was only the number.
static std::string_view dropMoveNumber(std::string_view w) {
    size_t i = 0;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') i++;
    if (i == 0) return w;
    if (i == w.size()) return {};
    if (w[i] != '.') return w;
    while (i < w.size() && w[i] == '.') i++;
    return w.substr(i);
}

void PgnReader::playWord(std::string_view word, PgnGame* game) {
    if (word.rfind("0-0", 0) != 0) word = dropMoveNumber(word);
    while (!word.empty() && word[0] == '.') word.remove_prefix(1);   // "..." apart from its number
    // "e.p." and annotations written apart from their move ("e4 !?") say nothing new
    bool annotation = !word.empty() && word.find_first_not_of("!?") == std::string_view::npos;
    if (word.empty() || word == "e.p." || annotation || game->bad || game->cut) return;
    Move m = 0;
    if (sanToMove(pos_, ms_, word, &m) && playGameMove(pos_, m)) {
        game->moves.push_back(m);
        return;
    }
    if (m != 0) {   // a legal move the game line has no room for
        game->cut = true;
        return;
    }
    game->bad = true;
    int number = int(game->moves.size()) / 2 + 1;
    game->fault = "move " + std::to_string(number) + (game->moves.size() % 2 ? " (b): " : " (w): ");
    game->fault.append(word.substr(0, 40));
}

bool PgnReader::next(PgnGame* game) {
    *game = PgnGame();
    bool begun = false, inMoves = false;
    int depth = 0;   // of the variations open
    for (;;) {
        skipSpace();
        int c = peek();
        if (c == -1) break;
        if (!begun) game->line = line_;
        if (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n')) { skipToLineEnd(); continue; }
        if (c == ';') { skipToLineEnd(); continue; }
        if (c == '{') { skipComment(); continue; }
        if (c == '[' && depth > 0 && (at_ == 0 || text_[at_ - 1] == '\n')) {
            // a tag line inside a variation: the variation was never closed
            depth = 0;
            game->bad = true;
            if (game->fault.empty()) game->fault = "variation not closed";
        }
        if (c == '[' && depth == 0) {
            if (inMoves) break;   // the next game's tags: this one had no result
            begun = true;
            readTag(game);
            continue;
        }
        if (c == '(') { advance(); depth++; continue; }
        if (c == ')') { advance(); if (depth > 0) depth--; continue; }
        if (std::strchr(WORD_ENDS, c) != nullptr) { advance(); continue; }   // stray } ] or "
        std::string_view word = readWord();
        if (depth > 0 || word[0] == '$') continue;
        if (!inMoves) startGame(game);
        begun = inMoves = true;
        if (isResult(word)) {
            game->result = std::string(word);
            break;
        }
        playWord(word, game);
    }
    if (begun && !inMoves) startGame(game);
    if (game->bad) game->moves.clear();   // a bad game gives no moves, not even those before its fault
    return begun;
}
