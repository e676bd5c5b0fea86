// input.cpp: the reader thread and its queue of lines. Only the reader
// thread touches the input stream; the queue and the thinking flags are
// shared with the command loop under one mutex.
#include "engine/input.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "board/platform.h"
#include "search/timectl.h"

// constants

static constexpr int READ_LIMIT = LINE_BUFFER_SIZE - 2;   // characters one read may take
static constexpr int TERMINATION_POLL_MS = 20;   // how often a waiting loop looks for SIGTERM

// Commands that end or change the game the engine thinks about: its move
// would come too late for them, so the search stops and its move is dropped.
static const char* const ABORTING_WORDS[] = {"new", "force", "result", "setboard", "undo",
                                             "remove", "exit", "analyze", "edit"};
// "quit" (and the end of input) stops the search too, but the move found so
// far is still played: a script that ends with "go" and "quit" gets its move.
static const char QUIT_WORD[] = "quit";

// types

// The lines read but not yet taken, and what the engine is doing.
struct InputQueue {
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<std::string> lines;
    bool ended = false;       // the input stream reached its end
    bool thinking = false;    // a search runs
    bool analysis = false;    // ... and it is an analysis
    bool uci = false;         // the lines are UCI commands
};

// variables

// shared by the reader thread and the command loop; never destroyed, since
// the reader may still be waiting for input while the process ends
static InputQueue& queue = *new InputQueue;

// functions

int readInputLine(FILE* in, char* buffer) {
    int n = 0, c = 0;
    bool newline = false;
    while (n < READ_LIMIT && (c = std::getc(in)) != EOF) {
        if (c == '\n') {
            newline = true;
            break;
        }
        buffer[n++] = char(c);
    }
    // a line cut just after its carriage return still ends there
    if (!newline && n == READ_LIMIT && buffer[n - 1] == '\r') {
        c = std::getc(in);
        if (c == '\n') newline = true;
        else if (c != EOF) std::ungetc(c, in);
    }
    if (n == 0 && !newline) return 0;
    bool lineEnd = newline || c == EOF;
    if (lineEnd && n > 0 && buffer[n - 1] == '\r') --n;   // "quit\r\n" is "quit"
    if (newline) buffer[n++] = '\n';
    buffer[n] = 0;
    return 1;
}

int64_t parseNumber(const char* text) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v >= NUMBER_LIMIT) {
            v = NUMBER_LIMIT;
            break;
        }
    }
    return negative ? -v : v;
}

// The first word of the line into word (at most size - 1 characters).
static void firstWord(const char* line, char* word, size_t size) {
    while (*line == ' ' || *line == '\n') line++;
    size_t n = 0;
    while (line[n] && line[n] != ' ' && line[n] != '\n' && n + 1 < size) {
        word[n] = line[n];
        n++;
    }
    word[n] = 0;
}

int interruptOfLine(const char* line, bool analysis, bool* consumed) {
    char word[16];
    firstWord(line, word, sizeof word);
    *consumed = false;
    if (std::strcmp(word, "?") == 0) {
        *consumed = true;
        return analysis ? INTERRUPT_NONE : INTERRUPT_MOVE_NOW;
    }
    if (std::strcmp(word, ".") == 0 && analysis) {
        *consumed = true;
        statusRequested.store(true);
        return INTERRUPT_NONE;
    }
    if (word[0] == 0) return INTERRUPT_NONE;
    // in analysis every other line changes what is analysed, or asks for the loop
    if (analysis) return INTERRUPT_ABORT;
    if (std::strcmp(word, QUIT_WORD) == 0) return INTERRUPT_MOVE_NOW;
    for (const char* w : ABORTING_WORDS)
        if (std::strcmp(word, w) == 0) return INTERRUPT_ABORT;
    return INTERRUPT_NONE;
}

int uciInterruptOfLine(const char* line, bool* consumed) {
    char word[16];
    firstWord(line, word, sizeof word);
    *consumed = false;
    if (std::strcmp(word, "isready") == 0) {
        // answered by the reader itself: the search may run for a long time
        std::printf("readyok\n");
        *consumed = true;
        return INTERRUPT_NONE;
    }
    // the loop still sees "stop": it ends a search that finished by itself
    if (std::strcmp(word, "stop") == 0 || std::strcmp(word, QUIT_WORD) == 0) return INTERRUPT_MOVE_NOW;
    return INTERRUPT_NONE;
}

void setUciInput() {
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.uci = true;
}

// Raises the interrupt a line asks for; the caller holds the lock. False
// when the line was answered and must not be queued.
static bool offerToSearch(const char* line) {
    if (!queue.thinking) return true;
    bool consumed = false;
    int kind = queue.uci ? uciInterruptOfLine(line, &consumed) : interruptOfLine(line, queue.analysis, &consumed);
    if (kind > searchInterrupt.load()) searchInterrupt.store(kind);
    return !consumed;
}

// 1 when the line's first word is "uci".
static bool isUciLine(const char* line) {
    char word[8];
    firstWord(line, word, sizeof word);
    return std::strcmp(word, "uci") == 0;
}

// A UCI line is taken whole: the pieces of a long one are joined (and what
// lies beyond UCI_LINE_SIZE is dropped). 0 at the end of input.
static int readWholeLine(FILE* in, std::string* whole) {
    char piece[LINE_BUFFER_SIZE];
    whole->clear();
    while (readInputLine(in, piece)) {
        if (whole->size() + std::strlen(piece) < size_t(UCI_LINE_SIZE) - 1) *whole += piece;
        if (!whole->empty() && whole->back() == '\n') return 1;
    }
    return !whole->empty();
}

static void readerLoop(FILE* in) {
    char line[LINE_BUFFER_SIZE];
    bool first = true;
    std::string whole;
    for (;;) {
        bool uci;
        {
            std::lock_guard<std::mutex> hold(queue.lock);
            uci = queue.uci;
        }
        if (uci) {
            if (!readWholeLine(in, &whole)) break;
        } else {
            if (!readInputLine(in, line)) break;
            whole = line;
        }
        std::lock_guard<std::mutex> hold(queue.lock);
        // the command loop switches on the same first word
        if (first && whole.find_first_not_of(" \n") != std::string::npos) {
            first = false;
            if (isUciLine(whole.c_str())) queue.uci = true;
        }
        if (offerToSearch(whole.c_str())) queue.lines.push_back(whole);
        queue.arrived.notify_one();
    }
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.ended = true;
    if (queue.thinking && searchInterrupt.load() == INTERRUPT_NONE)
        searchInterrupt.store(INTERRUPT_MOVE_NOW);   // the end of input is a quit
    queue.arrived.notify_one();
}

void startInputReader(FILE* in) {
    // the thread lives until the process ends, blocked in its read at the end
    std::thread(readerLoop, in).detach();
}

int nextInputLine(char* buffer, int size) {
    std::unique_lock<std::mutex> hold(queue.lock);
    for (;;) {
        if (terminationRequested()) return 0;
        if (!queue.lines.empty()) {
            std::snprintf(buffer, size_t(size), "%s", queue.lines.front().c_str());
            queue.lines.pop_front();
            return 1;
        }
        if (queue.ended) return 0;
        queue.arrived.wait_for(hold, std::chrono::milliseconds(TERMINATION_POLL_MS));
    }
}

void beginThinking(bool analysis) {
    std::lock_guard<std::mutex> hold(queue.lock);
    searchInterrupt.store(INTERRUPT_NONE);
    statusRequested.store(false);
    queue.thinking = true;
    queue.analysis = analysis;
    // a line that came while the engine was getting ready counts as well
    for (auto it = queue.lines.begin(); it != queue.lines.end();) {
        if (offerToSearch(it->c_str())) ++it;
        else it = queue.lines.erase(it);
    }
    if (queue.ended && searchInterrupt.load() == INTERRUPT_NONE) searchInterrupt.store(INTERRUPT_MOVE_NOW);
}

void endThinking() {
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.thinking = false;
    queue.analysis = false;
}
