// Files that claim far more than they hold: no loader allocates more than a
// small multiple of the bytes it was given. Every allocation request of this
// program is watched, since peak memory hides a buffer whose pages are never
// touched.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BadFilesFixture.h"
#include "EngineFixtures.h"
#include "KEngineShared.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KPTK.h"
#include "KResource.h"
#include "KSound.h"
#include "TempFolder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WATCH_THROUGH_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define WATCH_THROUGH_SANITIZER 1
#endif

namespace {

std::atomic<size_t> g_largest{0};

void note(size_t n) {
    size_t seen = g_largest.load(std::memory_order_relaxed);
    while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
}

} // namespace

#ifdef WATCH_THROUGH_SANITIZER
// The sanitizer owns malloc; it reports each allocation to a hook instead
// (declared here: GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                          void (*onFree)(const volatile void*));
namespace {
void onMalloc(const volatile void*, size_t n) { note(n); }
void onFree(const volatile void*) {}
const int g_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
} // namespace
#else
// Every request reaches glibc's allocator through these (operator new, SDL,
// libpng, zlib and minizip call malloc); free needs no wrapper.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);

void* malloc(size_t n) {
    note(n);
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t size) {
    size_t n = 0;
    note(__builtin_mul_overflow(count, size, &n) ? SIZE_MAX : n);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t n) {
    note(n);
    return __libc_realloc(p, n);
}
}
#endif

namespace {

using badfiles::Bytes;

const size_t kMiB = 1024 * 1024;

// The largest single request made while `load` runs.
size_t largestDuring(const std::function<void()>& load) {
    g_largest = 0;
    load();
    return g_largest.load();
}

Bytes fixture(const std::string& name) { return badfiles::read(std::string(TANDREL_SOURCE_DIR) + "/tests/fixtures/" + name); }

class LoaderAllocations : public ::testing::Test {
protected:
    void SetUp() override {
        ktest::setHeadless(true);
        kengine::clearArchives();
        warm.reset(new KSound); // whatever is made once for all sounds is not counted
    }
    void TearDown() override { kengine::clearArchives(); }

    // Loads `bytes` as a sample; whether it loaded, and the largest request.
    bool loadSample(const Bytes& bytes, size_t& largest) {
        badfiles::write(data.file("s.wav"), bytes);
        bool ok = false;
        largest = largestDuring([&] {
            KSound s;
            ok = s.loadSample(KMiscTools::makeFilePath("s.wav"), 100, false, 1);
        });
        return ok;
    }

    DataFolder data;
    std::unique_ptr<KSound> warm;
};

// Two samples of a few dozen bytes whose data chunks claim 1.9 and 4 GB.
TEST_F(LoaderAllocations, ClaimingSamplesAreRefusedWithoutAllocating) {
    for (const char* name : {"wav-oom-min.wav", "wav-claims-4GiB.wav"}) {
        Bytes bytes = fixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        size_t largest = 0;
        EXPECT_FALSE(loadSample(bytes, largest)) << name;
        EXPECT_LT(largest, 64 * kMiB) << name;
    }
}

using badfiles::wav16;

// The mixer holds float stereo at the device's rate: at most 128 times the
// file. An overlong data chunk still plays what is there; a sample that would
// grow past that bound, or whose rate or channels would swell the resampler's
// buffers, is refused.
TEST_F(LoaderAllocations, SamplesGrowAtMostAStatedMultiple) {
    Bytes good = wav16(22050, 13230); // 600 ms
    Bytes overlong = good;
    badfiles::put32le(overlong, 40, 0xFFFFFFF0u);
    Bytes oddChunkFirst = good; // a 3-byte chunk and its pad byte before the format
    oddChunkFirst.insert(oddChunkFirst.begin() + 12, {'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3, 0});
    Bytes crawling = wav16(1, 22); // 22 s from 88 bytes
    Bytes oneFrame = wav16(513, 1); // the resampler's buffer grows with the rate ratio
    Bytes manyChannels = wav16(374784, 44); // ... and with the channels
    badfiles::put16le(manyChannels, 22, 188);
    struct Case {
        const char* name;
        Bytes bytes;
        bool loads;
    } cases[] = {
        {"600 ms", good, true},
        {"data length 2^32-16", overlong, true},
        {"odd chunk before the format", oddChunkFirst, true},
        {"22 samples at 1 Hz", crawling, false},
        {"one sample at 513 Hz", oneFrame, false},
        {"188 channels at 375 kHz", manyChannels, false},
    };
    for (const Case& c : cases) {
        size_t largest = 0;
        EXPECT_EQ(loadSample(c.bytes, largest), c.loads) << c.name;
        EXPECT_LE(largest, 128 * c.bytes.size()) << c.name;
    }
}

// Archive entries whose directory claims more than their bytes can inflate
// to are left out rather than allocated.
TEST_F(LoaderAllocations, ArchiveEntriesAreTakenAtMostAtTheirInflatedSize) {
    const std::string text(3000, 'a');
    std::string path = data.file("make.zip");
    ASSERT_TRUE(badfiles::writeZip(path, {{"a.txt", text}}, 9));
    Bytes good = badfiles::read(path);
    ASSERT_GT(good.size(), 22u);
    size_t cd = badfiles::get32le(good, good.size() - 22 + 16); // no archive comment
    ASSERT_EQ(badfiles::get32le(good, cd), 0x02014b50u);

    struct Case {
        const char* name;
        uint32_t claimed; // uncompressed size in the directory and the local header
        bool reads;
    } cases[] = {
        {"true size", 3000, true},
        {"16 MB", 16u << 20, false},
        {"250 MB", 250u << 20, false},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        badfiles::put32le(b, cd + 24, c.claimed);
        badfiles::put32le(b, 22, c.claimed);
        badfiles::write(data.file("files.pak"), b);
        kengine::clearArchives();
        bool read = false;
        size_t largest = largestDuring([&] {
            ASSERT_EQ(KResource::addArchive(KMiscTools::makeFilePath("files.pak"), 0, ""), 0) << c.name;
            unsigned char* buf = nullptr;
            unsigned long size = 0;
            read = KResource::loadResource(KMiscTools::makeFilePath("a.txt"), buf, size);
            delete[] buf;
        });
        EXPECT_EQ(read, c.reads) << c.name;
        // zlib's window and minizip's read buffer come on top of the entry.
        EXPECT_LT(largest, 1032 * b.size() + 64 * 1024) << c.name;
    }
}

// Picture headers claiming more pixels than their files can fill are
// refused before the pixels are made: one claiming 8192 by 8192 in a few
// hundred bytes, and a 16-bit grey one claiming 4096 by 4096 in a file just
// large enough for deflate to hold its rows (but not the picture it decodes to).
TEST_F(LoaderAllocations, PictureHeadersClaimingMoreThanTheirFileAllocateLittle) {
    fixtures::HeadlessWindow window;
    struct Case {
        const char* name;
        uint32_t side;
        unsigned char depth, type; // 0: as the written file has them
        size_t padding;            // zero bytes after the end
        size_t limit;
    } cases[] = {
        {"8192 by 8192", 8192, 0, 0, 0, 1 * kMiB},
        {"16-bit 4096 by 4096", 4096, 16, 0, 34 * 1024, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(fixtures::writeGrey(data.file("p.png"), 20, 20));
        Bytes png = badfiles::read(data.file("p.png"));
        ASSERT_GT(png.size(), 33u);
        badfiles::put32be(png, 16, c.side);
        badfiles::put32be(png, 20, c.side);
        if (c.depth) {
            png[24] = c.depth;
            png[25] = c.type;
        }
        badfiles::put32be(png, 29, static_cast<uint32_t>(crc32(0, &png[12], 17)));
        png.resize(png.size() + c.padding, 0);
        badfiles::write(data.file("p.png"), png);
        KGraphic* pic = KPTK::createKGraphic();
        bool ok = true;
        size_t largest =
            largestDuring([&] { ok = pic->loadPicture(KMiscTools::makeFilePath("p.png"), true, true, false, 0, nullptr); });
        EXPECT_FALSE(ok) << c.name;
        // At most deflate's ratio to the file, and a few megabytes for any picture.
        EXPECT_LT(largest, c.limit ? c.limit : 1032 * png.size() + 4 * kMiB) << c.name;
        delete pic;
    }
}

} // namespace
