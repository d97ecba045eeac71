#pragma once
// Pictures and sounds for the tests of moving things, on the small boards of
// BoardFixture.h: a window and the eight (empty) pictures in a temporary data
// folder, whose draws are recorded, long test samples so that a started sound
// can be seen playing, and known random sequences.
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "CGraphic.h"
#include "EngineFixtures.h"
#include "KGraphic.h"
#include "KTest.h"
#include "Recording.h"
#include "TempFolder.h"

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

// A seed after which the first rand() % mod is want (the game never seeds;
// tests do, to replay a known sequence).
inline unsigned seedGiving(int mod, int want) {
    for (unsigned s = 1;; s++) {
        std::srand(s);
        if (std::rand() % mod == want) {
            std::srand(s);
            return s;
        }
    }
}
