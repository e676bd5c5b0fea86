// engine_process.cpp: starting the engine binary through files and pipes.
#include "support/engine_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a chess engine as a child process in a temporary folder and hands its exit status and
// output back to tests. Every start goes through execEngine in the forked child, which sets up
// streams, environment, limits and user before it becomes the engine. A scripted run reads its
// input from a file and is waited for at once; a live engine reads from a pipe that stays open
// until it is finished or killed. In both cases output goes to files in the folder, so waiting for
// an answer means rereading a file until the text turns up.
const char* const BANNER =
    "#*******  CHESS ENGINE (WinBoard) ******\n"
    "# name        zorvik  \n"
    "# version     1.0  \n"
    "# author      the zorvik authors  \n"
    "# site        -  \n"
    "# mail        -  \n"
    "# data        2024  \n"
    "#***************************************\n"
    "# \n";

// afterFeatures searches for this text as one block, so it must match the engine's output byte for
// byte, including order and defaults.
const char* const FEATURES =
    "feature setboard=1\n"
    "feature ping=1 setboard=1 analyze=1 colors=0 usermove=1 time=1 reuse=1 sigint=0 sigterm=0 "
    "playother=1 pause=1 nps=1 draw=1 name=1 smp=1 memory=1 exclude=1 variants=\"normal,fischerandom\" egt=\"syzygy\" "
    "myname=\"zorvik 1.0\"\n"
    "feature option=\"OwnBook -check 1\"\n"
    "feature option=\"Learning -check 1\"\n"
    "feature option=\"Clear Learning -button\"\n"
    "feature option=\"Skill Level -spin 20 0 20\"\n"
    "feature option=\"UCI_LimitStrength -check 0\"\n"
    "feature option=\"UCI_Elo -spin 1500 1000 2000\"\n"
    "feature option=\"MultiPV -spin 1 1 256\"\n"
    "feature option=\"Move Overhead -spin 30 0 5000\"\n"
    "feature option=\"Clear Hash -button\"\n"
    "feature option=\"Search -combo *classic /// modern\"\n"
    "feature option=\"SyzygyPath -path <empty>\"\n"
    "feature option=\"SyzygyProbeDepth -spin 1 1 100\"\n"
    "feature option=\"Syzygy50MoveRule -check 1\"\n"
    "feature done=1\n";

// Bounds the wait for a process to end and also each step of talkToEngine; every wait starts its
// own count.
static constexpr int RUN_LIMIT_MS = 120000;   // a run that takes longer has hung

// The executable under test and the program that starts it ("" to run it
// directly).
static std::string testedEngine() {
    // A variable that is set but empty counts as unset.
    const char* other = std::getenv("ZORVIK_TEST_ENGINE");
    return other && *other ? other : ZORVIK_BINARY;
}

static std::string engineLauncher() {
    const char* launcher = std::getenv("ZORVIK_TEST_LAUNCHER");
    return launcher && *launcher ? launcher : "";
}

EngineFolder::EngineFolder() {
    char name[] = "/tmp/zorvik-engine-XXXXXX";
    char* made = mkdtemp(name);
    // mkdtemp fills in the X's in place, hence the writable array. If it fails, the shared /tmp
    // stands in, and the destructor has to recognise that.
    dir = made ? made : "/tmp";
    if (engineLauncher().empty()) {
        link = dir + "/zorvik";
        // A relative target would be resolved from the link's own folder, so the engine path has
        // to be absolute here.
        if (symlink(testedEngine().c_str(), link.c_str()) != 0) ADD_FAILURE() << "cannot link the binary";
        return;
    }
    // the program takes its folder from its own full path: a hard link (or a
    // copy) is a file of this folder, whatever wine makes of symbolic links
    link = dir + "/zorvik.exe";
    std::error_code ec;
    std::filesystem::create_hard_link(testedEngine(), link, ec);
    // A hard link cannot cross file systems, so a copy is the second try. copy_file resets ec, so
    // the check below reports only when both have failed.
    if (ec) std::filesystem::copy_file(testedEngine(), link, ec);
    if (ec) ADD_FAILURE() << "cannot place " << testedEngine() << " in " << dir;
}

std::string EngineFolder::enginePath(const std::string& name) const {
    if (engineLauncher().empty()) return path(name);
    // wine's drive Z: is the Linux root
    std::string windows = "Z:" + path(name);
    // With a launcher, /tmp/zorvik-engine-ab12cd/a.txt becomes Z:\tmp\zorvik-engine-ab12cd\a.txt.
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

EngineFolder::~EngineFolder() {
    std::error_code ec;
    // After a failed mkdtemp dir is /tmp itself, which must not be deleted. The error code keeps
    // remove_all from throwing out of the destructor.
    if (dir != "/tmp") std::filesystem::remove_all(dir, ec);
}

bool EngineFolder::exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

int EngineFolder::temporaryLearnFiles() const {
    const std::string head = "zorvik.lrn.", tail = ".tmp";
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        // The size test comes first: it keeps the subtraction below from wrapping on short names
        // and demands at least one character in the middle. zorvik.lrn.7.tmp (16 characters)
        // counts, zorvik.lrn..tmp (15) does not.
        if (name.size() > head.size() + tail.size() && name.rfind(head, 0) == 0 &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            n++;
    }
    return n;
}

// A file that does not exist reads as "", so the wait functions can poll before the child has
// created its output.
std::string EngineFolder::read(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void EngineFolder::write(const std::string& name, const std::string& text) const {
    std::ofstream f(path(name), std::ios::binary);
    f << text;
}

// The process id separates test programs running side by side, the atomic counter the calls within
// one: process 4711 gets zorvik-test-4711-0, then zorvik-test-4711-1.
std::string uniqueInstanceName() {
    static std::atomic<int> counter{0};
    return "zorvik-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// In the child: standard streams from the given descriptors, then the engine.
[[noreturn]] static void execEngine(const EngineFolder& folder, const std::string& instance, int in,
                                    const std::string& outName, const std::string& errName,
                                    const StartOptions& options = StartOptions()) {
    // Opened before the change of user below, so the streams work even if that user may not write
    // in the folder.
    int out = open(folder.path(outName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(folder.path(errName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit, not exit: the child is a copy of the test program and must not flush its buffers or
    // run its exit handlers. The parent sees 127 as the exit status.
    if (in < 0 || out < 0 || err < 0 || chdir(options.workDir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setenv("ZORVIK_INSTANCE_NAME", instance.c_str(), 1);
    setenv("HOME", (options.home.empty() ? folder.path("home") : options.home).c_str(), 1);
    if (options.dataHome == "-")
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", (options.dataHome.empty() ? folder.path("data") : options.dataHome).c_str(), 1);
    // Must precede execlp, which searches the PATH of the current environment when a name has no
    // slash.
    if (!options.path.empty()) setenv("PATH", options.path.c_str(), 1);
    if (options.fileSizeLimit > 0) {
        // An ignored signal stays ignored across exec, so this holds in the engine too. The limit
        // also covers the files behind stdout and stderr.
        std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails instead of killing
        rlimit limit = {rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    // Group before user: once root is given up, the group can no longer be changed. Without root
    // the option has no effect.
    if (options.asOtherUser && geteuid() == 0 && (setgid(OTHER_USER_ID) != 0 || setuid(OTHER_USER_ID) != 0))
        _exit(127);
    const std::string command = options.command.empty() ? folder.link : options.command;
    // the Windows build runs through its launcher (wine) with the same folders
    std::string launcher = engineLauncher();
    if (!launcher.empty())
        execlp(launcher.c_str(), launcher.c_str(), command.c_str(), (char*)nullptr);
    else
        execlp(command.c_str(), command.c_str(), (char*)nullptr);
    // Reached only when execlp fails, since a successful call does not return.
    _exit(127);
}

// Polls without blocking so the limit can be enforced. The result is the exit status, or -1 if the
// process died from a signal, could not be waited for or ran out of time.
static int waitWithLimit(pid_t pid) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(RUN_LIMIT_MS)) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

static EngineRun runEngine(const EngineFolder& folder, const std::string& input, const std::string& instance,
                           const StartOptions& options) {
    // The input is complete on disk before the fork, so the engine meets the end of input by
    // itself and the parent only has to wait.
    folder.write("stdin.txt", input);
    pid_t pid = fork();
    if (pid == 0) execEngine(folder, instance, open(folder.path("stdin.txt").c_str(), O_RDONLY), "stdout.txt",
                             "stderr.txt", options);
    EngineRun run;
    run.status = pid > 0 ? waitWithLimit(pid) : -1;
    run.out = folder.read("stdout.txt");
    run.err = folder.read("stderr.txt");
    // Removed once read, so the folder keeps just what the engine and the test put there.
    std::remove(folder.path("stdin.txt").c_str());
    std::remove(folder.path("stdout.txt").c_str());
    std::remove(folder.path("stderr.txt").c_str());
    return run;
}

EngineRun runEngineProcess(const EngineFolder& folder, const std::string& input, const std::string& instance) {
    return runEngine(folder, input, instance, StartOptions());
}

EngineRun runEngineWith(const EngineFolder& folder, const std::string& input, const StartOptions& options) {
    return runEngine(folder, input, uniqueInstanceName(), options);
}

LiveEngine startEngineProcess(const EngineFolder& folder, const std::string& instance, const std::string& outName) {
    LiveEngine e;
    int fds[2];
    // On failure both fields stay -1, which finishEngineProcess and killEngineProcess accept.
    if (pipe(fds) != 0) return e;
    pid_t pid = fork();
    if (pid == 0) {
        // If the child kept its copy of the write end, it would never see the end of input after
        // the parent closes its own.
        close(fds[1]);
        execEngine(folder, instance, fds[0], outName, outName + ".err");
    }
    close(fds[0]);
    e.pid = pid;
    e.input = fds[1];
    return e;
}

int finishEngineProcess(LiveEngine& e) {
    // Closing comes before waiting: an engine still reading would otherwise sit there until the
    // limit. Setting input to -1 keeps a second call from closing a descriptor number reused
    // since.
    if (e.input >= 0) close(e.input);
    e.input = -1;
    return e.pid > 0 ? waitWithLimit(e.pid) : -1;
}

void killEngineProcess(LiveEngine& e) {
    // The test matters: kill with pid -1 would signal every process this user may signal.
    if (e.pid > 0) {
        kill(e.pid, SIGKILL);
        int status = 0;
        waitpid(e.pid, &status, 0);
    }
    if (e.input >= 0) close(e.input);
    e.pid = -1;
    e.input = -1;
}

bool waitForText(const EngineFolder& folder, const std::string& name, const std::string& text, int ms) {
    for (int waited = 0; waited < ms; waited += 5) {
        if (folder.read(name).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A thinking line: depth, score, time, nodes, then the principal variation.
static bool isThinkingLine(const std::string& line) {
    // The whole line must match, and only the second field may hold a minus. "12  -34  150
    // 123456 e2e4" fits, with fields at least 2, 4, 4 and 10 characters wide, padding included.
    static const std::regex thinking("^[ 0-9]{2,} [ 0-9-]{4,} [ 0-9]{4,} [ 0-9]{10,} .*$");
    return std::regex_match(line, thinking);
}

std::string afterFeatures(const std::string& out) {
    size_t at = out.find(FEATURES);
    if (at == std::string::npos) return "<no feature lines>";
    std::string rest = out.substr(at + std::string(FEATURES).size()), kept;
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find('\n', start);
        end = end == std::string::npos ? rest.size() : end + 1;
        std::string line = rest.substr(start, end - start);
        // The pattern's dot does not match a newline, so it is cut off for the test; kept lines
        // retain theirs.
        std::string bare = line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
        if (!isThinkingLine(bare)) kept += line;
        start = end;
    }
    return kept;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // A final newline adds no empty line, but empty lines inside the text are kept: "a\n\nb\n"
        // gives "a", "" and "b".
        start = end + 1;
    }
    return lines;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes behind each match, so "aa" is found twice in "aaaa", at 0 and 2. It moves
    // on by the length of what, which therefore must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) n++;
    return n;
}

bool waitForCount(const EngineFolder& folder, const std::string& name, const std::string& text, int count,
                  int ms) {
    for (int waited = 0; waited < ms; waited += 2) {
        if (countOf(folder.read(name), text) >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// A pipe may take only part of the text; done marks where the next write goes on. An error ends
// the sending without a report.
void sendToEngine(const LiveEngine& e, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(e.input, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

EngineRun talkToEngine(const EngineFolder& folder, const std::vector<Step>& steps, const std::string& instance) {
    LiveEngine e = startEngineProcess(folder, instance, "talk.txt");
    for (const Step& s : steps) {
        sendToEngine(e, s.input);
        // A missing answer is recorded as a failure but the talk goes on, so the engine is still
        // shut down and its output collected. An empty waitFor sends the next step at once.
        if (!s.waitFor.empty() && !waitForCount(folder, "talk.txt", s.waitFor, s.count, RUN_LIMIT_MS))
            ADD_FAILURE() << "no " << s.waitFor << " after " << s.input;
    }
    EngineRun run;
    run.status = finishEngineProcess(e);
    run.out = folder.read("talk.txt");
    run.err = folder.read("talk.txt.err");
    std::remove(folder.path("talk.txt").c_str());
    std::remove(folder.path("talk.txt.err").c_str());
    return run;
}

EngineSession::EngineSession(const std::string& greeting, const std::string& ready) {
    engine = startEngineProcess(folder, uniqueInstanceName(), "out.txt");
    send(greeting);
    // EXPECT rather than ASSERT, which cannot be used in a constructor: without the ready text the
    // test is marked failed but continues with this session.
    EXPECT_TRUE(waitForText(folder, "out.txt", ready, 20000));
}
