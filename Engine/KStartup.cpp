// Start-up helpers. Timings for the benchmark: with TANDREL_STARTUP_TRACE
// set, every step of the engine's start-up is written to standard error with
// the monotonic clock, so a launcher that read the same clock before starting
// the game can tell what each step cost and when the first frame was shown;
// the process's processor time so far follows each step.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "KEngineState.h"

namespace {

bool tracing() {
    static const bool on = [] {
        const char* env = std::getenv("TANDREL_STARTUP_TRACE");
        return env && *env && *env != '0';
    }();
    return on;
}

} // namespace

void kengine::traceStartup(const char* step) {
    if (!tracing())
        return;
    timespec ts, cpu;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "tandrel-startup %lld.%06ld %s (cpu %.1f ms)\n", static_cast<long long>(ts.tv_sec),
                 ts.tv_nsec / 1000, step, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
}

void kengine::oneAllocatorArena() {
#if defined(__GLIBC__)
    // glibc gives each thread that allocates a heap of its own, which keeps
    // what it once held; the engine's few threads share the main one.
    static const bool once = mallopt(M_ARENA_MAX, 1) != 0;
    (void)once;
#endif
}

void kengine::releaseFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
