#pragma once
// What the fuzz targets share: a headless engine whose data folder is a fresh
// folder in memory, into which each input is written under the name its
// loader reads.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CGame.h"
#include "KEngineShared.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"
#include "KWindow.h"

// The sanitizer's allocation hooks (GCC and clang ship no common header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                          void (*onFree)(const volatile void*));

namespace fuzz {

inline std::atomic<size_t>& allowance() {
    static std::atomic<size_t> bytes{SIZE_MAX};
    return bytes;
}

inline void onMalloc(const volatile void*, size_t n) {
    if (n > allowance().load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "==fuzz== one allocation of %zu bytes, more than the %zu this input allows\n", n,
                     allowance().load());
        std::abort();
    }
}
inline void onFree(const volatile void*) {}

// While it lives, a single allocation of more than `bytes` is a finding: the
// loaders allocate at most a stated multiple of the bytes they were given.
struct Allowance {
    explicit Allowance(size_t bytes) {
        static const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
        (void)installed;
        allowance() = bytes;
    }
    ~Allowance() { allowance() = SIZE_MAX; }
    Allowance(const Allowance&) = delete;
    Allowance& operator=(const Allowance&) = delete;
};

// Room for the libraries' own working buffers (zlib's window, minizip's and
// SDL's buffers) on top of any multiple.
const size_t kSlack = 256 * 1024;

inline const std::string& folder() {
    // Never destroyed: the exit handler that removes the folder runs after
    // every static object is gone.
    static const std::string& path = *[] {
        struct stat st;
        std::string base = stat("/dev/shm", &st) == 0 && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string* made = new std::string(base + "/tandrel_fuzz_XXXXXX");
        if (!mkdtemp(&(*made)[0]))
            abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        ktest::setHeadless(true);
        ktest::setDataFolder(*made);
        return made;
    }();
    return path;
}

// Writes the input as `name` in the data folder; returns the path the game
// would build for it.
inline std::string put(const char* name, const uint8_t* data, size_t size) {
    folder();
    std::string path = KMiscTools::makeFilePath(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

// One game whose pictures stay empty: the game's drawing code runs in full
// while the blits it makes copy no pixels (the picture target covers those).
inline CGame* game() {
    static CGame* g = [] {
        folder();
        CGame* made = new CGame();
        made->graphic.images.loadImages();
        made->text.game = made;
        made->playfield.game = made;
        return made;
    }();
    return g;
}

// The headless window that pictures are drawn into.
inline void window() {
    static KWindow* w = [] {
        folder();
        KWindow* made = new KWindow;
        made->createGameWindow(640, 480, -1, true, "Tandrel", 0);
        return made;
    }();
    (void)w;
}

} // namespace fuzz
