// platform_linux.cpp: the operating-system calls on Linux: the tick counter
// and the clock, the second-instance probe, the console set-up, the signals,
// the file calls of a safe save and the folder questions.
#include "board/platform.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// variables

static int instanceSocket = -1;   // held open for the life of the process: it is the marker
// raised by SIGTERM; process-wide, since a signal handler can reach no
// record of the engine's; read by whichever thread searches (a ponder
// search runs beside the main thread), so an atomic, which is lock-free and
// so safe in a signal handler
static std::atomic<int> terminationFlag{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// functions

uint32_t tickCount() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec / 1000000);
    return uint32_t(ms);  // wraps like a 32-bit tick counter; the poll handles the wrap
}

int64_t clockNow() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + int64_t(ts.tv_nsec / 1000000);
}

// An abstract-namespace unix socket is the named object: bind succeeds only
// for the first copy, and the kernel drops the name when that copy ends,
// even when it is killed.
int secondInstanceRunning() {
    sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const char* name = std::getenv("ZORVIK_INSTANCE_NAME");
    int room = int(sizeof addr.sun_path) - 1;   // sun_path[0] stays 0: abstract name
    int len;
    if (name && *name)
        len = std::snprintf(addr.sun_path + 1, size_t(room), "%s", name);
    else
        len = std::snprintf(addr.sun_path + 1, size_t(room), "zorvik-instance-%u", unsigned(getuid()));
    if (len < 0) len = 0;
    if (len > room - 1) len = room - 1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;   // no probe possible: behave as the only copy
    socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(len));
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), size) == 0) {
        instanceSocket = fd;
        return 0;
    }
    int err = errno;
    close(fd);
    return err == EADDRINUSE;
}

void ignoreInterfaceSignals() {
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

static void onTermination(int) { terminationFlag.store(1); }

void installTerminationHandler() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;   // reads and writes in progress go on
    sigaction(SIGTERM, &action, nullptr);
}

int terminationRequested() { return terminationFlag.load() != 0; }

void makeStreamsUnbuffered() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stdin, nullptr, _IONBF, 0);
}

std::string executablePath(const char* argv0) { return argv0 ? argv0 : ""; }

void endProcess(int status) { std::exit(status); }

// A table of several megabytes spread over 4 KB pages misses the
// translation cache on almost every probe; on 2 MB pages it mostly hits.
// The advice is only a wish: without huge pages the table still works.
void* allocateLargeTable(size_t bytes) {
    constexpr size_t HUGE_PAGE = size_t(2) << 20;
    void* table = nullptr;
    if (bytes >= HUGE_PAGE) {
        size_t rounded = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
        if (posix_memalign(&table, HUGE_PAGE, rounded) != 0) return nullptr;
        madvise(table, rounded, MADV_HUGEPAGE);
    } else {
        table = std::malloc(bytes ? bytes : 1);
        if (!table) return nullptr;
    }
    std::memset(table, 0, bytes);
    return table;
}

void freeLargeTable(void* table) { std::free(table); }

FILE* createNewFile(const char* path) { return std::fopen(path, "wbx"); }

// The permission bits only: a set-user-id bit is never passed on.
// A failure leaves the default mode and errno as it was: the save goes on.
void keepFileMode(FILE* file, const char* path) {
    int error = errno;
    struct stat st;
    if (stat(path, &st) == 0) fchmod(fileno(file), st.st_mode & 0777);
    errno = error;
}

unsigned processId() { return unsigned(getpid()); }

int syncFile(FILE* file) {
    if (std::fflush(file) != 0) return 0;
    int fd = fileno(file);
    while (fsync(fd) != 0)
        if (errno != EINTR) return 0;
    return 1;
}

// POSIX rename replaces an existing target atomically.
int replaceFile(const char* from, const char* to) { return std::rename(from, to) == 0; }

int pathExists(const char* path) {
    struct stat st;
    return path && path[0] && lstat(path, &st) == 0;
}

int folderIsWritable(const char* dir) {
    const char* folder = dir && dir[0] ? dir : ".";
    struct stat st;
    if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    return access(folder, W_OK | X_OK) == 0;
}

int sameFolder(const char* a, const char* b) {
    struct stat sa, sb;
    if (!a || !b || stat(a[0] ? a : ".", &sa) != 0 || stat(b[0] ? b : ".", &sb) != 0) return 0;
    return S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int makeFolders(const char* dir) {
    char path[4096];
    int n = std::snprintf(path, sizeof path, "%s", dir ? dir : "");
    if (n <= 0 || n >= int(sizeof path)) {
        errno = ENAMETOOLONG;
        return 0;
    }
    // each folder on the way down, then the folder itself
    for (char* p = path + 1; ; p++) {
        if (*p != '/' && *p != 0) continue;
        char kept = *p;
        *p = 0;
        if (mkdir(path, 0700) != 0 && errno != EEXIST) return 0;
        *p = kept;
        if (!kept) break;
    }
    struct stat st;
    if (stat(path, &st) != 0) return 0;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return 0;
    }
    return 1;
}
