// engine_process.h: runs the real engine binary in a temporary folder of its
// own, with a scripted input, and collects its output and files.
//
// The binary is the one this build made, unless ZORVIK_TEST_ENGINE names
// another executable; ZORVIK_TEST_LAUNCHER then names the program that starts
// it. tools/windows-test.sh runs the protocol tests that way against
// zorvik.exe, with wine as the launcher.
#pragma once

#include <chrono>
#include <string>
#include <vector>
#include <sys/types.h>

// A temporary folder holding a link to the engine binary; the engine's four
// files land next to that link. Removed with everything in it at the end.
struct EngineFolder {
    std::string dir;    // the folder, without a trailing slash
    std::string link;   // dir + "/zorvik" (or "/zorvik.exe" for another engine)
    EngineFolder();
    ~EngineFolder();
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // The path of a file in the folder as the engine prints it: the same as
    // path(name), or under wine its Windows form (Z:\tmp\...\name).
    std::string enginePath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The temporary files of learn-file saves in the folder (zorvik.lrn.*.tmp).
    int temporaryLearnFiles() const;
    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& text) const;
};

struct EngineRun {
    std::string out;   // standard output
    std::string err;   // standard error
    int status;        // exit status, -1 when it had to be killed
};

// A second-instance name no other test run uses.
std::string uniqueInstanceName();

// How the engine is started. By default through the folder's link, in "/",
// with HOME and XDG_DATA_HOME naming folders inside the temporary folder
// (home/ and data/, not made), so no run ever writes into the real home.
struct StartOptions {
    std::string command;              // argv[0]; "" = the folder's link; a bare name is found through path
    std::string path;                 // PATH for a bare command name
    std::string workDir = "/";
    std::string home;                 // "" = folder/home
    std::string dataHome;             // "" = folder/data; "-" = unset
    long fileSizeLimit = 0;           // RLIMIT_FSIZE in bytes (a full disk), 0 = none
    bool asOtherUser = false;         // when run by root: as the user nobody, to whom modes apply
};
// The user a root test run switches to with asOtherUser.
constexpr unsigned OTHER_USER_ID = 65534;

// Runs the engine to its end on the given input; the working directory is
// "/" so only the path of the link tells the engine where its files are.
EngineRun runEngineProcess(const EngineFolder& folder, const std::string& input,
                           const std::string& instance = uniqueInstanceName());
EngineRun runEngineWith(const EngineFolder& folder, const std::string& input, const StartOptions& options);

// An engine left running with its input held open.
struct LiveEngine {
    pid_t pid = -1;
    int input = -1;
};
LiveEngine startEngineProcess(const EngineFolder& folder, const std::string& instance,
                              const std::string& outName);
// Closes the input (the end of input quits) and waits; the exit status.
int finishEngineProcess(LiveEngine& e);
// Kills a live engine outright (SIGKILL) and waits for its end.
void killEngineProcess(LiveEngine& e);
// Waits until the named file holds text, for at most the given milliseconds.
bool waitForText(const EngineFolder& folder, const std::string& name, const std::string& text, int ms);
// Waits until the named file holds text at least count times.
bool waitForCount(const EngineFolder& folder, const std::string& name, const std::string& text, int count,
                  int ms);
// Sends text to a live engine's input.
void sendToEngine(const LiveEngine& e, const std::string& text);

// One turn of a conversation: lines to send, then (with waitFor set) a wait
// until the output holds waitFor `count` times in all.
struct Step {
    std::string input;
    std::string waitFor;
    int count = 1;
};
// Talks to the engine step by step as an interface does, waiting for its
// answers, then closes its input and waits for its end.
EngineRun talkToEngine(const EngineFolder& folder, const std::vector<Step>& steps,
                       const std::string& instance = uniqueInstanceName());

// The lines of a text, each without its newline.
std::vector<std::string> linesOf(const std::string& text);
// How often `what` occurs in text (occurrences that do not overlap).
int countOf(const std::string& text, const std::string& what);

// What the engine prints first.
extern const char* const BANNER;
extern const char* const FEATURES;
// The output after the two feature lines, without the thinking lines.
std::string afterFeatures(const std::string& out);

// A live engine in its own folder, talked to line by line: `greeting` is its
// first input, and the session is open once the output holds `ready`.
struct EngineSession {
    EngineFolder folder;
    LiveEngine engine;
    EngineSession(const std::string& greeting, const std::string& ready);
    void send(const std::string& text) { sendToEngine(engine, text); }
    std::string out() const { return folder.read("out.txt"); }
    bool waitFor(const std::string& text, int count = 1, int ms = 30000) {
        return waitForCount(folder, "out.txt", text, count, ms);
    }
    // Sends text and waits (at most ms) for the count-th `what`; the ms it took, -1 if it never came.
    long long millisUntil(const std::string& text, const std::string& what, int count = 1, int ms = 30000) {
        auto start = std::chrono::steady_clock::now();
        send(text);
        if (!waitFor(what, count, ms)) return -1;
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
    int finish() { return finishEngineProcess(engine); }
};
