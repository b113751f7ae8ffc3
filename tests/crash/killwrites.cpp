// Preloaded into the crash writer: counts the calls that put data or names on the disk and, on
// the call numbered INKHAVEN_KILL_AT, kills the process with SIGKILL, just before the call
// takes effect (INKHAVEN_KILL_WHEN=before, the default) or just after it returned (after). With
// INKHAVEN_COUNT_FILE set, the number of calls made is written there when the process ends, so
// a test can aim at each of them in turn.
// <unistd.h> is left out on purpose: the wrappers declare those functions themselves.
#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> calls{0};

long killAt() {
    static const long at = [] {
        const char* text = std::getenv("INKHAVEN_KILL_AT");
        return text ? std::atol(text) : 0L;
    }();
    return at;
}

bool killAfter() {
    static const bool after = [] {
        const char* text = std::getenv("INKHAVEN_KILL_WHEN");
        return text && std::strcmp(text, "after") == 0;
    }();
    return after;
}

// Numbers the call; kills before it when it is the one aimed at. Answers its number.
long enter() {
    const long number = ++calls;
    if (number == killAt() && !killAfter())
        raise(SIGKILL);
    return number;
}

template <typename Result> Result leave(long number, Result result) {
    if (number == killAt() && killAfter())
        raise(SIGKILL);
    return result;
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

struct CountReport {
    ~CountReport() {
        const char* path = std::getenv("INKHAVEN_COUNT_FILE");
        if (!path)
            return;
        if (FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%ld\n", calls.load());
            std::fclose(file);
        }
    }
} countReport;

} // namespace

#define INKHAVEN_WRAP(result, name, params, args)                                                                      \
    extern "C" result name params noexcept {                                                                           \
        using Real = result(*) params;                                                                                 \
        static const Real real = next<Real>(#name);                                                                    \
        const long number = enter();                                                                                   \
        return leave(number, real args);                                                                               \
    }

INKHAVEN_WRAP(ssize_t, write, (int fd, const void* buffer, size_t size), (fd, buffer, size))
INKHAVEN_WRAP(ssize_t, pwrite, (int fd, const void* buffer, size_t size, off_t offset), (fd, buffer, size, offset))
INKHAVEN_WRAP(ssize_t, pwrite64, (int fd, const void* buffer, size_t size, off64_t offset), (fd, buffer, size, offset))
INKHAVEN_WRAP(ssize_t, copy_file_range,
              (int fromFd, off64_t* fromOffset, int toFd, off64_t* toOffset, size_t size, unsigned flags),
              (fromFd, fromOffset, toFd, toOffset, size, flags))
INKHAVEN_WRAP(int, fsync, (int fd), (fd))
INKHAVEN_WRAP(int, fdatasync, (int fd), (fd))
INKHAVEN_WRAP(int, ftruncate, (int fd, off_t size), (fd, size))
INKHAVEN_WRAP(int, ftruncate64, (int fd, off64_t size), (fd, size))
INKHAVEN_WRAP(int, rename, (const char* from, const char* to), (from, to))
INKHAVEN_WRAP(int, renameat, (int fromDir, const char* from, int toDir, const char* to), (fromDir, from, toDir, to))
INKHAVEN_WRAP(int, link, (const char* from, const char* to), (from, to))
INKHAVEN_WRAP(int, unlink, (const char* path), (path))
