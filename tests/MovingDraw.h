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
#include "TempFolder.h"
#include "recording.h"
#include "engine_fixtures.h"

// The data folder of the whole program, made on first use.
inline const std::string& testFolder() {
    static DataFolder folder("tandrel_moving");
    static bool headless = (ktest::setHeadless(true), true);
    (void)headless;
    return folder.path;
}

// A mono 16-bit WAV of ms milliseconds.
inline void writeWav(const std::string& name, int ms) {
    testfs::writeFile(testFolder() + "/" + name, fixtures::squareWav(ms));
}

// A grey PNG of w by h pixels: a picture that loads.
inline void writePng(const std::string& name, int w, int h) { fixtures::writeGrey(testFolder() + "/" + name, w, h); }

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
    return rec::callsOn(ktest::recorded(), picture);
}

// Runs f with recording on and returns the draws from picture.
template <class F> std::vector<ktest::DrawCall> record(const std::string& picture, F f) {
    return rec::callsOn(rec::recordCalls(f), picture);
}
