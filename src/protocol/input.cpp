// input.cpp: the reader thread and its queue of lines. Only the reader
// thread touches the input stream; the queue and the thinking flags are
// shared with the command loop under one mutex.
#include "protocol/input.h"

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
    std::deque<InputLine> lines;
    bool ended = false;       // the input stream reached its end
    bool thinking = false;    // a search runs
    bool analysis = false;    // ... and it is an analysis
    bool uci = false;         // the lines are UCI commands
    bool pondering = false;   // ... and the search is a ponder search ("go ponder")
};

// variables

// shared by the reader thread and the command loop; process-wide, as the
// process has one input stream and one reader of it; never destroyed, since
// the reader may still be waiting for input while the process ends
static InputQueue& queue = *new InputQueue;

// functions

// What a refused line keeps: the start of its text, up to the first NUL.
static void cutToExcerpt(std::string* text) {
    size_t nul = text->find('\0');
    if (nul != std::string::npos) text->resize(nul);
    if (text->size() > LINE_EXCERPT_LENGTH) text->resize(LINE_EXCERPT_LENGTH);
}

const char* refusalReason(int refusal) {
    return refusal == LINE_TOO_LONG ? "line too long" : "NUL byte in line";
}

int readInputLine(FILE* in, InputLine* line) {
    line->text.clear();
    line->refusal = LINE_TAKEN;
    bool any = false;
    int c;
    while ((c = std::getc(in)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (c == 0) line->refusal |= LINE_HAS_NUL;
        // past the limit the rest is read and dropped: the line is refused whole
        if (line->text.size() < MAX_LINE_LENGTH) line->text.push_back(char(c));
        else line->refusal |= LINE_TOO_LONG;
    }
    if (!any) return 0;
    if (line->refusal) {
        // a line both too long and holding a NUL is named by its length
        if (line->refusal & LINE_TOO_LONG) line->refusal = LINE_TOO_LONG;
        cutToExcerpt(&line->text);
        return 1;
    }
    if (!line->text.empty() && line->text.back() == '\r') line->text.pop_back();   // "quit\r\n" is "quit"
    return 1;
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

int uciInterruptOfLine(const char* line, bool pondering, bool* consumed) {
    char word[16];
    firstWord(line, word, sizeof word);
    *consumed = false;
    if (pondering && std::strcmp(word, "ponderhit") == 0) {
        // the clock of the move starts now, not when the loop gets to the line
        ponderHit(clockNow());
        *consumed = true;
        return INTERRUPT_NONE;
    }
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

// "pause" and "resume" of the WinBoard protocol take effect at once, search
// or no search: a paused search waits at its next clock poll, and a search
// started while paused waits before it begins. True when the line was one.
static bool pauseOrResume(const char* line) {
    char word[16];
    firstWord(line, word, sizeof word);
    bool pause = std::strcmp(word, "pause") == 0, resume = std::strcmp(word, "resume") == 0;
    if (pause || resume) searchPaused.store(pause);
    return pause || resume;
}

// Raises the interrupt a line asks for; the caller holds the lock. False
// when the line was answered and must not be queued.
static bool offerToSearch(const char* line) {
    if (!queue.uci && pauseOrResume(line)) return false;
    if (!queue.thinking) return true;
    // once the search is being dropped, every later line is the loop's: a
    // "." after "edit" leaves the edit mode, it asks for no status line
    if (searchInterrupt.load() == INTERRUPT_ABORT) return true;
    bool consumed = false;
    int kind = queue.uci ? uciInterruptOfLine(line, queue.pondering, &consumed) : interruptOfLine(line, queue.analysis, &consumed);
    if (kind > searchInterrupt.load()) searchInterrupt.store(kind);
    return !consumed;
}

bool isUciCommand(const char* line) {
    char word[8];
    firstWord(line, word, sizeof word);
    return std::strcmp(word, "uci") == 0;
}

static void readerLoop(FILE* in) {
    bool first = true;
    InputLine line;
    while (readInputLine(in, &line)) {
        line.arrived = clockNow();
        std::lock_guard<std::mutex> hold(queue.lock);
        bool taken = line.refusal == LINE_TAKEN;
        // the command loop switches on the same first word
        if (first && taken && line.text.find_first_not_of(" \n\t") != std::string::npos) {
            first = false;
            if (isUciCommand(line.text.c_str())) queue.uci = true;
        }
        // a refused line waits for the loop, which tells the interface
        if (!taken || offerToSearch(line.text.c_str())) queue.lines.push_back(line);
        queue.arrived.notify_one();
    }
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.ended = true;
    if (queue.thinking && searchInterrupt.load() == INTERRUPT_NONE)
        searchInterrupt.store(INTERRUPT_MOVE_NOW);   // the end of input is a quit
    queue.arrived.notify_all();
}

void startInputReader(FILE* in) {
    {
        // a new stream starts afresh (only once the reader of the last one has ended)
        std::lock_guard<std::mutex> hold(queue.lock);
        queue.lines.clear();
        queue.ended = queue.thinking = queue.analysis = queue.uci = queue.pondering = false;
    }
    searchPaused.store(false);
    // the thread lives until its stream ends; on standard input that may be
    // when the process ends, blocked in its read
    std::thread(readerLoop, in).detach();
}

void awaitInputEnd() {
    std::unique_lock<std::mutex> hold(queue.lock);
    while (!queue.ended) queue.arrived.wait(hold);
}

int nextInputLine(InputLine* line) {
    std::unique_lock<std::mutex> hold(queue.lock);
    for (;;) {
        if (terminationRequested()) return 0;
        if (!queue.lines.empty()) {
            *line = std::move(queue.lines.front());
            queue.lines.pop_front();
            return 1;
        }
        if (queue.ended) return 0;
        queue.arrived.wait_for(hold, std::chrono::milliseconds(TERMINATION_POLL_MS));
    }
}

void beginThinking(bool analysis, bool pondering) {
    std::lock_guard<std::mutex> hold(queue.lock);
    searchInterrupt.store(INTERRUPT_NONE);
    statusRequested.store(false);
    queue.thinking = true;
    queue.analysis = analysis;
    queue.pondering = pondering;
    // a line that came while the engine was getting ready counts as well
    for (auto it = queue.lines.begin(); it != queue.lines.end();) {
        if (it->refusal != LINE_TAKEN || offerToSearch(it->text.c_str())) ++it;
        else it = queue.lines.erase(it);
    }
    if (queue.ended && searchInterrupt.load() == INTERRUPT_NONE) searchInterrupt.store(INTERRUPT_MOVE_NOW);
}

void endThinking() {
    std::lock_guard<std::mutex> hold(queue.lock);
    queue.thinking = false;
    queue.analysis = false;
    queue.pondering = false;
}
