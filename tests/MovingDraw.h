#pragma once
// Pictures and sounds for the tests of moving things: a window and the eight
// (empty) pictures in a temporary data folder, whose draws are recorded, and
// long test samples so that a started sound can be seen playing.
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "CGraphic.h"
#include "KGraphic.h"
#include "KTest.h"

inline const std::string& testFolder() {
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/tandrel_moving_XXXXXX";
        dir = mkdtemp(tmpl);
        ktest::setHeadless(true);
        ktest::setDataFolder(dir);
    }
    return dir;
}

// A mono 16-bit WAV of ms milliseconds.
inline void writeWav(const std::string& name, int ms) {
    const int rate = 22050, n = rate * ms / 1000;
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); };
    std::string data;
    for (int i = 0; i < n; ++i)
        data += u16(static_cast<uint16_t>((i / 50) % 2 ? 3000 : -3000));
    std::ofstream f(testFolder() + "/" + name, std::ios::binary);
    f << "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
             u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

// An opaque grey PNG of w by h pixels: a picture that loads.
inline void writePng(const std::string& name, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 128);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&img, (testFolder() + "/" + name).c_str(), 0, px.data(), 0, nullptr);
}

// The pictures with pixels: "tiles.png" and "doors.png"; the others stay empty.
inline void writeTestPictures() {
    writePng("tiles.png", 416, 400);
    writePng("doors.png", 384, 256);
}

inline CGraphic* testGraphic() {
    static CGraphic* g = nullptr;
    if (!g) {
        writeTestPictures();
        g = new CGraphic();
        g->init(false);
    }
    return g;
}

// The recorded draws from one picture.
inline std::vector<ktest::DrawCall> drawsOn(const std::string& picture) {
    std::vector<ktest::DrawCall> out;
    for (const ktest::DrawCall& c : ktest::recorded())
        if (c.name == picture)
            out.push_back(c);
    return out;
}

// Runs f with recording on and returns the draws from picture.
template <class F> std::vector<ktest::DrawCall> record(const std::string& picture, F f) {
    ktest::clearRecording();
    ktest::startRecording();
    f();
    ktest::stopRecording();
    return drawsOn(picture);
}
