// platform_windows.cpp: the operating-system calls on Windows: the tick
// counter and the clock, the second-instance probe, the console set-up, the
// console events, the executable's path, the end of the process and the
// file calls of a safe save.
#include "board/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// constants

static const char INSTANCE_NAME[] = "dummy";        // the named object every copy creates
static constexpr DWORD INSTANCE_BYTES = 1024;       // its size, backed by the paging file
static constexpr int INSTANCE_NAME_SIZE = 256;
static constexpr DWORD MODULE_PATH_SIZE = 4096;
static constexpr int REPLACE_TRIES = 10;           // a replace held up by another copy's open file
static constexpr DWORD REPLACE_PAUSE_MS = 20;

// variables

// raised by the console's close, logoff or shutdown; process-wide, since the
// console handler can reach no record of the engine's
static volatile LONG terminationFlag = 0;
static volatile LONG endsInOrder = 0;           // installTerminationHandler was called
static bool consoleHandlerInstalled = false;

// functions

uint32_t tickCount() {
    // the system's millisecond tick since start; it wraps after 49.7 days,
    // which the clock poll handles as on Linux
    return uint32_t(GetTickCount());
}

// The performance counter: the tick count moves in steps of about 16 ms,
// more than a short clock holds.
int64_t clockNow() {
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return int64_t(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    int64_t ticks = int64_t(now.QuadPart);
    // whole seconds and the rest apart, so the product cannot overflow
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

// A named file mapping backed by the paging file: the first copy creates it,
// every later one opens the same object and hears ERROR_ALREADY_EXISTS. The
// handle is never closed, so the object lives while any copy runs; Windows
// closes it when the process ends, also when it is killed.
int secondInstanceRunning() {
    char name[INSTANCE_NAME_SIZE];
    const char* given = std::getenv("ZORVIK_INSTANCE_NAME");
    if (given && *given)
        std::snprintf(name, sizeof name, "%s-%s", INSTANCE_NAME, given);
    else
        std::snprintf(name, sizeof name, "%s", INSTANCE_NAME);
    // a backslash would name a namespace of the object manager
    for (char* p = name; *p; p++)
        if (*p == '\\') *p = '_';
    SetLastError(ERROR_SUCCESS);
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, INSTANCE_BYTES, name);
    DWORD error = GetLastError();
    if (!mapping) return 0;   // no probe possible: behave as the only copy
    return error == ERROR_ALREADY_EXISTS;
}

void makeStreamsUnbuffered() {
    // binary mode: "\n" goes out as it is and "\r\n" comes in as it is (the
    // line reader drops the CR), and a Ctrl-Z byte is no end of input
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stdin, nullptr, _IONBF, 0);
}

// Windows calls this on a thread of its own. Ctrl-C and Ctrl-Break are
// ignored like SIGINT. The console closing, logoff and shutdown ask for an
// orderly end; since Windows ends the process as soon as the handler returns
// from a close event, the handler never returns: the main thread saves the
// learn file and the game record and ends the process itself.
static BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        if (!endsInOrder) return FALSE;
        InterlockedExchange(&terminationFlag, 1);
        for (;;) Sleep(INFINITE);
    default:
        return FALSE;
    }
}

static void installConsoleHandler() {
    if (consoleHandlerInstalled) return;
    consoleHandlerInstalled = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != 0;
}

void ignoreInterfaceSignals() {
    // there is no SIGPIPE: a write to a closed pipe only fails
    installConsoleHandler();
}

void installTerminationHandler() {
    InterlockedExchange(&endsInOrder, 1);
    installConsoleHandler();
}

int terminationRequested() { return terminationFlag != 0; }

std::string executablePath(const char* argv0) {
    char path[MODULE_PATH_SIZE];
    DWORD n = GetModuleFileNameA(nullptr, path, MODULE_PATH_SIZE);
    if (n == 0 || n >= MODULE_PATH_SIZE) return argv0 ? argv0 : "";   // failed, or cut
    return std::string(path, n);
}

// Microsoft's C runtime flushes and closes every stream under its lock at
// exit, and the input reader thread holds the lock of standard input while it
// waits for a line that may never come (after "quit" the interface keeps the
// pipe open): exit could wait for ever. The engine's files are closed and the
// console streams unbuffered by now, so the process ends at once.
// Large pages need a privilege ordinary users lack: plain zeroed memory.
void* allocateLargeTable(size_t bytes) { return std::calloc(bytes ? bytes : 1, 1); }

void freeLargeTable(void* table) { std::free(table); }

void endProcess(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), UINT(status));
    ExitProcess(UINT(status));
}

FILE* createNewFile(const char* path) {
    int fd = _open(path, _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    FILE* f = _fdopen(fd, "wb");
    if (!f) _close(fd);
    return f;
}

void keepFileMode(FILE*, const char*) {}

unsigned processId() { return unsigned(GetCurrentProcessId()); }

int syncFile(FILE* file) {
    if (std::fflush(file) != 0) return 0;
    return _commit(_fileno(file)) == 0;   // sets errno itself
}

// The system's error of a failed file call as the errno the caller reports.
static int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return EIO;
    }
}

// MoveFileEx with MOVEFILE_REPLACE_EXISTING swaps the target in one step.
// It is refused while another process holds the target open without
// delete sharing (a copy of the engine reading it at start-up, a virus
// scanner) or renames onto it at the same moment: such a hold lasts
// moments, so the replace is tried a few times before it counts as failed.
// The old file stays whole all the while.
int replaceFile(const char* from, const char* to) {
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < REPLACE_TRIES; attempt++) {
        if (attempt > 0) Sleep(REPLACE_PAUSE_MS);
        if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 1;
        error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) break;
    }
    errno = errnoOf(error);
    return 0;
}

int pathExists(const char* path) {
    return path && path[0] && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Access rights on Windows are the folder's lists, not a mode: the sure
// answer is to make (and at once drop) a file there.
int folderIsWritable(const char* dir) {
    const char* folder = dir && dir[0] ? dir : ".";
    DWORD attributes = GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    char probe[MAX_PATH];
    if (GetTempFileNameA(folder, "zvk", 0, probe) == 0) return 0;
    DeleteFileA(probe);
    return 1;
}

// The folder's volume and file index, which every spelling of it shares.
static bool folderIdentity(const char* path, BY_HANDLE_FILE_INFORMATION* info) {
    HANDLE h = CreateFileA(path && path[0] ? path : ".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, info) != 0;
    CloseHandle(h);
    return ok && (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

int sameFolder(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION x, y;
    if (!folderIdentity(a, &x) || !folderIdentity(b, &y)) return 0;
    return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

int makeFolders(const char* dir) {
    char path[MODULE_PATH_SIZE];
    int n = std::snprintf(path, sizeof path, "%s", dir ? dir : "");
    if (n <= 0 || n >= int(sizeof path)) return 0;
    // each folder on the way down (either separator), then the folder itself
    for (char* p = path + 1;; p++) {
        if (*p != '/' && *p != '\\' && *p != 0) continue;
        char kept = *p;
        *p = 0;
        if (p[-1] != ':' && !CreateDirectoryA(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return 0;
        *p = kept;
        if (!kept) break;
    }
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
