#pragma once
// Damaged copies of good files: fixed edits and a seeded mutation stream, so
// that every failing case can be replayed by its number.
#include <minizip/zip.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace badfiles {

using Bytes = std::vector<unsigned char>;

// xorshift64: the same cases on every run and every machine.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 16);
    }
    size_t below(size_t n) { return n ? next() % n : 0; }
};

// Case counts of the mutation loops; TANDREL_FUZZ_SCALE=n runs n times as
// many (new cases, as the stream goes on) for a longer hunt by hand.
inline int scaled(int n) {
    const char* s = std::getenv("TANDREL_FUZZ_SCALE");
    int k = s ? std::atoi(s) : 1;
    return n * (k > 0 ? k : 1);
}

inline void put32le(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void put16le(Bytes& b, size_t at, uint16_t v) {
    for (int i = 0; i < 2 && at + i < b.size(); ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void put32be(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * (3 - i)));
}
inline uint32_t get32le(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

// Writes a ZIP archive of the given entries (name, contents) at `level`
// (0: stored); zip64 entries when asked.
inline bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                     int level, bool zip64 = false) {
    zipFile z = zipOpen64(path.c_str(), 0);
    if (!z)
        return false;
    for (const auto& e : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(z, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, level ? Z_DEFLATED : 0,
                              level, zip64 ? 1 : 0);
        zipWriteInFileInZip(z, e.second.data(), static_cast<unsigned>(e.second.size()));
        zipCloseFileInZip(z);
    }
    return zipClose(z, nullptr) == ZIP_OK;
}

// A mono 16-bit WAV file of `frames` frames at `rate`: a square wave.
inline Bytes wav16(int rate, int frames) {
    Bytes b(44 + 2 * size_t(frames));
    const char* riff = "RIFF....WAVEfmt ";
    for (int i = 0; i < 16; ++i)
        b[size_t(i)] = static_cast<unsigned char>(riff[i]);
    put32le(b, 4, 36 + 2 * uint32_t(frames));
    put32le(b, 16, 16);
    put16le(b, 20, 1);
    put16le(b, 22, 1);
    put32le(b, 24, uint32_t(rate));
    put32le(b, 28, uint32_t(rate) * 2);
    put16le(b, 32, 2);
    put16le(b, 34, 16);
    const char* data = "data";
    for (int i = 0; i < 4; ++i)
        b[size_t(36 + i)] = static_cast<unsigned char>(data[i]);
    put32le(b, 40, 2 * uint32_t(frames));
    for (int i = 0; i < frames; ++i)
        put16le(b, 44 + 2 * size_t(i), static_cast<uint16_t>((i / 40) % 2 ? 4000 : -4000));
    return b;
}

inline Bytes truncated(const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + (n < b.size() ? n : b.size())); }

// One random kind of damage: a cut, a few changed bytes, a clobbered 32-bit
// field, a run of 0xFF or a removed stretch.
inline Bytes mutate(const Bytes& in, Rng& r) {
    Bytes b = in;
    if (b.empty())
        return b;
    static const uint32_t fields[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0u, 0x00010000u, 0xFFFFu};
    switch (r.below(6)) {
    case 0:
        b.resize(r.below(b.size()));
        break;
    case 1:
    case 2:
        for (size_t k = 1 + r.below(4); k > 0; --k)
            b[r.below(b.size())] = static_cast<unsigned char>(r.next());
        break;
    case 3: {
        // Header fields are more interesting than pixel data: favour the start.
        size_t at = r.below(2) ? r.below(b.size() < 128 ? b.size() : 128) : r.below(b.size());
        uint32_t v = fields[r.below(sizeof(fields) / sizeof(fields[0]))];
        for (int i = 0; i < 4 && at + i < b.size(); ++i)
            b[at + i] = static_cast<unsigned char>(v >> (8 * i));
        break;
    }
    case 4: {
        size_t at = r.below(b.size()), n = 1 + r.below(64);
        for (size_t i = at; i < at + n && i < b.size(); ++i)
            b[i] = 0xFF;
        break;
    }
    default: {
        size_t at = r.below(b.size()), n = 1 + r.below(256);
        b.erase(b.begin() + at, b.begin() + (at + n < b.size() ? at + n : b.size()));
        break;
    }
    }
    return b;
}

inline void write(const std::string& path, const Bytes& bytes) { testfs::writeFile(path, bytes); }
inline Bytes read(const std::string& path) { return testfs::readBytes(path); }

// The process's peak resident memory in MiB: a damaged header that makes a
// loader allocate (and fill) what it claims shows up here.
inline long peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Under AddressSanitizer freed memory stays in quarantine and every block has
// redzones, so peak memory says nothing there; the normal build checks it.
#if defined(__SANITIZE_ADDRESS__)
inline bool measuresMemory() { return false; }
#else
inline bool measuresMemory() { return true; }
#endif

} // namespace badfiles
