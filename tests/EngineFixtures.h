#pragma once
// Small pictures and sounds and a headless window for the engine's and the
// game's drawing and sound tests.
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "KTest.h"
#include "TempFolder.h"
#include "KWindow.h"

namespace fixtures {

struct Rgba {
    uint8_t r, g, b, a;
};

inline bool writePng(const std::string& path, int w, int h, const std::vector<Rgba>& px) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// A picture of one colour.
inline bool writeFilled(const std::string& path, int w, int h, Rgba c) {
    return writePng(path, w, h, std::vector<Rgba>(static_cast<size_t>(w) * h, c));
}

// A picture of grey, half-transparent pixels: one that loads.
inline bool writeGrey(const std::string& path, int w, int h) { return writeFilled(path, w, h, {128, 128, 128, 128}); }

// A mono PCM WAV file around the given sample bytes.
inline std::string wavFile(int rate, int bits, const std::string& pcm) {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); };
    const int frameBytes = bits / 8;
    return "RIFF" + u32(36 + static_cast<uint32_t>(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * frameBytes) + u16(frameBytes) + u16(bits) + "data" +
           u32(static_cast<uint32_t>(pcm.size())) + pcm;
}

// A mono 16-bit WAV of `ms` milliseconds of a quiet square wave.
inline std::string squareWav(int ms) {
    const int rate = 22050, n = rate * ms / 1000;
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); };
    std::string data;
    for (int i = 0; i < n; ++i)
        data += u16(static_cast<uint16_t>((i / 50) % 2 ? 3000 : -3000));
    return wavFile(rate, 16, data);
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    testfs::writeFile(path, bytes);
}
inline std::vector<unsigned char> readBytes(const std::string& path) { return testfs::readBytes(path); }

struct Pixel {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

inline Pixel framePixel(int x, int y) {
    unsigned char r = 0, g = 0, b = 0;
    if (!ktest::framePixel(x, y, r, g, b))
        return {-1, -1, -1};
    return {r, g, b};
}

inline bool near(Pixel p, int r, int g, int b, int tolerance = 2) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// A headless 640 by 480 window that lives for one test.
struct HeadlessWindow {
    KWindow window;
    HeadlessWindow() {
        ktest::setHeadless(true);
        ktest::resetEngine();
        window.createGameWindow(640, 480, -1, true, "Tandrel", 0);
    }
    void flip() { window.flipBackBuffer(true); }
};

} // namespace fixtures
