// The engine's pictures: decoding, colour key, blit colour, recording and
// what every blit really draws into a headless frame.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "EngineFixtures.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KPTK.h"
#include "KResource.h"
#include "KWindow.h"
#include "TempFolder.h"

using fixtures::Pixel;
using fixtures::Rgba;
using fixtures::framePixel;
using fixtures::near;

namespace {

// In alpha order the last number is opacity, so all five are opaque. kMagenta has the same colour
// that load() sets as colour key.
const Rgba kRed = {255, 0, 0, 255}, kBlue = {0, 0, 255, 255}, kGreen = {0, 255, 0, 255};
const Rgba kMagenta = {255, 0, 255, 255}, kWhite = {255, 255, 255, 255};

// Most tests draw into a window of their own, present the frame with flip() and then read single
// pixels back. The recording is shared between tests, hence it is emptied and stopped before each
// and stopped again after.
class EngineGraphic : public ::testing::Test {
protected:
    void SetUp() override {
        ktest::clearRecording();
        ktest::stopRecording();
    }
    void TearDown() override { ktest::stopRecording(); }

    // A picture loaded from pixels written into the data folder.
    KGraphic* load(const char* name, int w, int h, const std::vector<Rgba>& px, bool key = true,
                   bool hasAlpha = true) {
        fixtures::writePng(folder + "/" + name, w, h, px);
        KGraphic* g = KPTK::createKGraphic();
        // The fixture owns the picture from here on, so the returned pointer stays valid until the
        // test has ended, also after a window local to the test has gone.
        owned.emplace_back(g);
        if (key)
            g->setColorKey(true, 255, 0, 255);
        g->loadPicture(KMiscTools::makeFilePath(name), true, hasAlpha, false, 0, nullptr);
        return g;
    }
    // Fills the screen with white through an opaque picture.
    void whiteScreen() {
        // Created at first use and kept for the rest of the test, so later calls only draw.
        if (!white)
            white = load("white.png", 640, 480, std::vector<Rgba>(640 * 480, kWhite));
        white->blitRect(0, 0, 640, 480, 0, 0);
    }

    // Members are destroyed in reverse order, so the pictures in owned go before the folder their
    // files were written to.
    DataFolder data;
    const std::string& folder = data.path;
    std::vector<std::unique_ptr<KGraphic>> owned;
    KGraphic* white = nullptr;
};

TEST_F(EngineGraphic, ColourKeyAndAlphaDecideTransparency) {
    fixtures::HeadlessWindow win;
    // One pixel each for opaque, colour key, half transparent and opaque again. Over white, green
    // at alpha 128 keeps about half of the white's red and blue, which gives (127, 255, 127).
    const std::vector<Rgba> px = {kRed, kMagenta, {0, 255, 0, 128}, kBlue};
    KGraphic* keyed = load("keyed.png", 4, 1, px, true, true);
    KGraphic* opaque = load("opaque.png", 4, 1, px, false, false);
    EXPECT_EQ(keyed->getWidth(), 4);
    EXPECT_EQ(keyed->getHeight(), 1);
    // The name is that of the file, without its folder.
    EXPECT_STREQ(keyed->getName(), "keyed.png");

    whiteScreen();
    keyed->blitAlphaRect(0, 0, 4, 1, 10, 10);
    opaque->blitAlphaRect(0, 0, 4, 1, 10, 20);
    win.flip();
    EXPECT_TRUE(near(framePixel(10, 10), 255, 0, 0));
    EXPECT_TRUE(near(framePixel(11, 10), 255, 255, 255)) << framePixel(11, 10); // key: transparent
    EXPECT_TRUE(near(framePixel(12, 10), 127, 255, 127)) << framePixel(12, 10); // half alpha
    EXPECT_TRUE(near(framePixel(13, 10), 0, 0, 255));
    // Without alpha every pixel is opaque, magenta included.
    EXPECT_TRUE(near(framePixel(11, 20), 255, 0, 255)) << framePixel(11, 20);
    // The alpha of 128 in the file is ignored here, so the green arrives unmixed.
    EXPECT_TRUE(near(framePixel(12, 20), 0, 255, 0)) << framePixel(12, 20);
}

// A 16-bit RGBA PNG of one row, written byte by byte, with no colour-space
// chunk: its values are plain colours, not linear light.
std::vector<unsigned char> png16(const std::vector<std::array<uint16_t, 4>>& row) {
    // PNG stores its numbers with the highest byte first.
    auto be32 = [](std::vector<unsigned char>& v, uint32_t x) {
        for (int i = 3; i >= 0; --i)
            v.push_back(static_cast<unsigned char>(x >> (8 * i)));
    };
    // A chunk is length, type, data and CRC. The length counts the data alone, while the CRC
    // covers type and data but not the length.
    auto chunk = [&](std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& d) {
        be32(out, static_cast<uint32_t>(d.size()));
        std::vector<unsigned char> td(type, type + 4);
        td.insert(td.end(), d.begin(), d.end());
        out.insert(out.end(), td.begin(), td.end());
        be32(out, static_cast<uint32_t>(crc32(0, td.data(), static_cast<uInt>(td.size()))));
    };
    // Each PNG row starts with a byte that names its filter; 0 means the samples follow
    // unfiltered.
    std::vector<unsigned char> raw = {0};
    for (const auto& px : row)
        for (uint16_t c : px)
            raw.push_back(c >> 8), raw.push_back(c & 0xFF);
    // compress needs room for the worst case. It takes the capacity in zlen and puts the real size
    // there, to which the buffer is then cut.
    std::vector<unsigned char> z(compressBound(raw.size()));
    uLongf zlen = z.size();
    compress(z.data(), &zlen, raw.data(), raw.size());
    z.resize(zlen);
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    be32(ihdr, static_cast<uint32_t>(row.size()));
    be32(ihdr, 1);
    // 16 bits a sample, colour type 6 (RGBA), then compression, filter and interlace methods, all
    // 0.
    ihdr.insert(ihdr.end(), {16, 6, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

TEST_F(EngineGraphic, SixteenBitPicturesKeepTheirColours) {
    fixtures::HeadlessWindow win;
    // Repeated bytes make the 8-bit value plain: 0x8080 becomes 0x80 = 128, 0x4040 becomes 64 and
    // 0xC0C0 becomes 192. The third pixel is the colour key at 16 bits and must still be
    // recognised.
    fixtures::writeBytes(folder + "/deep.png", png16({{0x8080, 0x4040, 0xC0C0, 0xFFFF},
                                                      {0xFFFF, 0, 0, 0x8080},
                                                      {0xFFFF, 0, 0xFFFF, 0xFFFF},
                                                      {0x1234, 0x5678, 0x9ABC, 0}}));
    KGraphic* g = KPTK::createKGraphic();
    owned.emplace_back(g);
    g->setColorKey(true, 255, 0, 255);
    ASSERT_TRUE(g->loadPicture(KMiscTools::makeFilePath("deep.png"), true, true, false, 0, nullptr));
    whiteScreen();
    g->blitAlphaRect(0, 0, 4, 1, 10, 10);
    win.flip();
    EXPECT_TRUE(near(framePixel(10, 10), 128, 64, 192, 1)) << framePixel(10, 10);
    EXPECT_TRUE(near(framePixel(11, 10), 255, 127, 127, 2)) << framePixel(11, 10); // half alpha
    EXPECT_TRUE(near(framePixel(12, 10), 255, 255, 255, 0)) << framePixel(12, 10); // colour key
    EXPECT_TRUE(near(framePixel(13, 10), 255, 255, 255, 0)) << framePixel(13, 10); // transparent
}

TEST_F(EngineGraphic, BlitRectReplacesEvenTransparentPixels) {
    fixtures::HeadlessWindow win;
    KGraphic* g = load("p.png", 2, 1, {{0, 255, 0, 128}, kBlue});
    whiteScreen();
    g->blitRect(0, 0, 2, 1, 5, 5);
    win.flip();
    // Mixed with the white below, this would be (127, 255, 127); blitRect ignores the alpha of 128
    // and writes the plain green.
    EXPECT_TRUE(near(framePixel(5, 5), 0, 255, 0)) << framePixel(5, 5);
    EXPECT_TRUE(near(framePixel(6, 5), 0, 0, 255));
    EXPECT_TRUE(near(framePixel(7, 5), 255, 255, 255)); // nothing beyond the source
}

TEST_F(EngineGraphic, BadFilesGiveEmptyPicturesThatDrawNothing) {
    fixtures::HeadlessWindow win;
    fixtures::writeFilled(folder + "/good.png", 8, 8, kRed);
    std::vector<unsigned char> good = fixtures::readBytes(folder + "/good.png");
    ASSERT_GT(good.size(), 40u);
    std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    // The first 40 bytes stay as they are, among them the signature and the whole header chunk, so
    // the size can still be read and decoding has to fail later on.
    std::vector<unsigned char> corrupt = good;
    for (size_t i = 40; i < corrupt.size(); ++i)
        corrupt[i] ^= 0x5A;
    // A valid header that claims a picture of 100000 by 100000 pixels.
    std::vector<unsigned char> huge(good.begin(), good.begin() + 33);
    // Width and height follow 8 bytes of signature and 8 of chunk length and type, so they lie at
    // 16 and 20. 0x000186A0 is 100000. The 33 bytes kept above are the signature and the 25 bytes
    // of the header chunk, without any picture data.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        // False for the one case in which no file may exist at all; an empty file is a case of its
        // own.
        bool write;
    } cases[] = {
        {"missing.png", {}, false},
        {"empty.png", {}, true},
        {"truncated.png", truncated, true},
        {"corrupt.png", corrupt, true},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, true},
        {"huge.png", huge, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.write)
            fixtures::writeBytes(folder + "/" + c.name, c.bytes);
        // A new object for each case, so nothing of an earlier load can be left in it.
        KGraphic g;
        g.setColorKey(true, 255, 0, 255);
        EXPECT_FALSE(g.loadPicture(KMiscTools::makeFilePath(c.name), true, true, false, 0, nullptr));
        EXPECT_EQ(g.getWidth(), 0);
        EXPECT_EQ(g.getHeight(), 0);
        // Drawn before the recording is started and emptied, so that the count below holds just
        // the four calls on the bad picture.
        whiteScreen();
        ktest::startRecording();
        ktest::clearRecording();
        g.blitRect(0, 0, 8, 8, 0, 0);
        g.blitAlphaRect(0, 0, 8, 8, 0, 0);
        g.blitAlphaRectFx(0, 0, 8, 8, 0, 0, 45, 2, 1);
        g.stretchAlphaRect(0, 0, 8, 8, 0, 0, 20, 20);
        ktest::stopRecording();
        EXPECT_EQ(ktest::recorded().size(), 4u); // recorded, even though empty
        // The picture keeps its name although loading failed.
        EXPECT_EQ(ktest::recorded()[0].name, c.name);
        win.flip();
        // All four operations would cover this pixel if they drew anything.
        EXPECT_TRUE(near(framePixel(2, 2), 255, 255, 255));
    }
}

TEST_F(EngineGraphic, AbsurdNumbersDrawNothingAndDoNotCrash) {
    fixtures::HeadlessWindow win;
    KGraphic* g = load("p.png", 4, 4, std::vector<Rgba>(16, kRed));
    const float nan = std::nanf(""), inf = INFINITY;
    // Not a number, both infinities, and finite values far beyond what an int can hold.
    const float bad[] = {nan, inf, -inf, 1e30f, -1e30f};
    whiteScreen();
    for (float b : bad) {
        SCOPED_TRACE(b);
        g->blitRect(b, 0, 4, 4, 0, 0);
        g->blitAlphaRect(0, 0, b, b, 0, 0);
        g->blitAlphaRect(b, b, b, b, 0, 0);
        g->blitAlphaRectFx(0, 0, 4, 4, 0, 0, b, 1, 1);
        g->blitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, b, 1);
        g->blitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 1, 1, false, false, b, b);
        g->stretchAlphaRect(0, 0, 4, 4, b, 0, 10, 10);
        g->stretchAlphaRect(0, 0, b, 4, 0, 0, 10, 10, b, b);
        // With a finite value the rectangle would reach from 10 to one far side: for -1e30 that
        // blackens everything up to (10, 10), including the pixel at (5, 5) that must stay white.
        if (!std::isfinite(b)) // a huge rectangle is still a rectangle
            g->drawRect(b, b, 10, 10, 0, 0, 0, 1);
    }
    g->drawRect(-1e30f, -1e30f, 2, 2, 0, 0, 0, 1);
    // Sources outside the picture read nothing beyond it.
    g->blitAlphaRect(-10, -10, 20, 20, 100, 100);
    g->stretchAlphaRect(-2.5f, -2.5f, 6.5f, 6.5f, 200, 200, 218, 218);
    win.flip();
    EXPECT_TRUE(near(framePixel(1, 1), 0, 0, 0));
    EXPECT_TRUE(near(framePixel(5, 5), 255, 255, 255)) << framePixel(5, 5);
    EXPECT_TRUE(near(framePixel(111, 111), 255, 0, 0));
    EXPECT_TRUE(near(framePixel(109, 109), 255, 255, 255));
    EXPECT_TRUE(near(framePixel(114, 114), 255, 255, 255));
}

TEST_F(EngineGraphic, FreedPictureKeepsItsObjectAndDrawsNothing) {
    fixtures::HeadlessWindow win;
    KGraphic* g = load("p.png", 4, 4, std::vector<Rgba>(16, kRed));
    g->freePicture();
    // Freeing sets the size back to 0, but the object can still be asked and drawn with.
    EXPECT_EQ(g->getWidth(), 0);
    whiteScreen();
    g->blitAlphaRect(0, 0, 4, 4, 0, 0);
    win.flip();
    EXPECT_TRUE(near(framePixel(1, 1), 255, 255, 255));
}

TEST_F(EngineGraphic, BlitColourIsClampedStickyAndTints) {
    fixtures::HeadlessWindow win;
    KGraphic* g = load("w.png", 4, 4, std::vector<Rgba>(16, kWhite));
    // Values outside 0 to 1 are clamped: this becomes (1, 0, 0.5, 1), as the recorded calls show.
    g->setBlitColor(2, -1, 0.5f, 1.5f);
    ktest::startRecording();
    whiteScreen();
    // Drops the blit of the white screen, which was recorded too; the five calls expected below
    // are those that follow.
    ktest::clearRecording();
    g->blitAlphaRect(0, 0, 4, 4, 0, 0);
    g->blitAlphaRect(0, 0, 4, 4, 8, 0); // still in force
    g->drawRect(20, 0, 24, 4, 0, 0, 0, 1); // not tinted by it
    g->setBlitColor(1, 1, 1, 0.5f);
    g->blitAlphaRect(0, 0, 4, 4, 30, 0);
    g->setBlitColor(0, 0, 0, 1);
    g->blitRect(0, 0, 4, 4, 40, 0); // the opaque blit is tinted too
    ktest::stopRecording();
    const auto& calls = ktest::recorded();
    ASSERT_EQ(calls.size(), 5u);
    // Both blits made under the first colour were recorded with the clamped values, the second
    // without the colour being set again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(calls[i].r, 1);
        EXPECT_FLOAT_EQ(calls[i].g, 0);
        EXPECT_FLOAT_EQ(calls[i].b, 0.5f);
        EXPECT_FLOAT_EQ(calls[i].a, 1);
    }
    win.flip();
    // White times (1, 0, 0.5) gives 255, 0 and 127.5, which is taken as 128.
    EXPECT_TRUE(near(framePixel(1, 1), 255, 0, 128)) << framePixel(1, 1);
    EXPECT_TRUE(near(framePixel(9, 1), 255, 0, 128));
    EXPECT_TRUE(near(framePixel(21, 1), 0, 0, 0));
    EXPECT_TRUE(near(framePixel(31, 1), 255, 255, 255)); // white at half over white
    EXPECT_TRUE(near(framePixel(41, 1), 0, 0, 0));
}

TEST_F(EngineGraphic, DrawRectBlendsAndSkipsNonPositiveAlpha) {
    fixtures::HeadlessWindow win;
    // drawRect takes its colour and opacity from its arguments, so it works on a picture that was
    // never loaded.
    KGraphic g; // no pixels needed
    whiteScreen();
    ktest::startRecording();
    ktest::clearRecording();
    g.drawRect(10, 10, 20, 20, 0, 0, 0, 0.5f);
    g.drawRect(30, 10, 40, 20, 0, 0, 0, 0);
    g.drawRect(50, 10, 60, 20, 0, 0, 0, -1);
    // The corners are put in order, so this covers 70 to 80 across and 10 to 20 down.
    g.drawRect(80, 20, 70, 10, 1, 0, 0, 1); // corners given the other way round
    ktest::stopRecording();
    // The two calls with an alpha of 0 or less are recorded as well, though they draw nothing.
    ASSERT_EQ(ktest::recorded().size(), 4u);
    const ktest::DrawCall& c = ktest::recorded()[0];
    EXPECT_EQ(c.op, ktest::Op::DrawRect);
    // A rectangle has no source, and its corners are recorded in the fields that hold the source
    // for blits.
    EXPECT_FLOAT_EQ(c.sx1, 10);
    EXPECT_FLOAT_EQ(c.sy2, 20);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    win.flip();
    EXPECT_TRUE(near(framePixel(15, 15), 128, 128, 128, 3)) << framePixel(15, 15);
    EXPECT_TRUE(near(framePixel(9, 15), 255, 255, 255));
    EXPECT_TRUE(near(framePixel(20, 15), 255, 255, 255)); // right edge excluded
    EXPECT_TRUE(near(framePixel(35, 15), 255, 255, 255));
    EXPECT_TRUE(near(framePixel(55, 15), 255, 255, 255));
    EXPECT_TRUE(near(framePixel(75, 15), 255, 0, 0));
}

TEST_F(EngineGraphic, FlipsMirrorInsideTheDestination) {
    fixtures::HeadlessWindow win;
    // Rows are red, blue over green, white. Mirrored sideways the top row reads blue, red;
    // mirrored top to bottom the left column reads green, red.
    KGraphic* g = load("p.png", 2, 2, {kRed, kBlue, kGreen, kWhite});
    whiteScreen();
    g->blitAlphaRect(0, 0, 2, 2, 10, 10, true, false);
    g->blitAlphaRect(0, 0, 2, 2, 20, 10, false, true);
    win.flip();
    EXPECT_TRUE(near(framePixel(10, 10), 0, 0, 255));
    EXPECT_TRUE(near(framePixel(11, 10), 255, 0, 0));
    EXPECT_TRUE(near(framePixel(20, 10), 0, 255, 0));
    EXPECT_TRUE(near(framePixel(20, 11), 255, 0, 0));
}

// A 32 by 32 picture: left half red, right half blue.
std::vector<Rgba> halves() {
    std::vector<Rgba> px(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * 32 + x] = x < 16 ? kRed : kBlue;
    return px;
}

TEST_F(EngineGraphic, FxTurnsCounterClockwiseAndZoomsAboutTheCentre) {
    fixtures::HeadlessWindow win;
    KGraphic* g = load("h.png", 32, 32, halves());
    whiteScreen();
    // Two unlike halves make a turn visible: counter-clockwise by 90 degrees, the right side goes
    // to the top and the left to the bottom. The later checks read one pixel near each end.
    g->blitAlphaRectFx(0, 0, 32, 32, 100, 100, 90, 1, 1);  // blue half turned to the top
    g->blitAlphaRectFx(0, 0, 32, 32, 200, 100, 0, 2, 1);   // 64 by 64 about (216, 116)
    g->blitAlphaRectFx(0, 0, 32, 32, 300, 100, 0, 1, 1, false, false, 10, 0); // zoom 1: cx moves nothing
    // The centre is the destination's middle (416, 116) plus (16, 16). Zoom 2 doubles each
    // distance from it, so the left edge goes from 400 to 432 - 2 * 32 = 368 while the right edge
    // at 432 stays in place.
    g->blitAlphaRectFx(0, 0, 32, 32, 400, 100, 0, 2, 1, false, false, 16, 16); // about (432, 132)
    g->blitAlphaRectFx(0, 0, 32, 32, 100, 200, 0, 1, 0.5f); // half blended
    g->blitAlphaRectFx(0, 0, 32, 32, 200, 200, 0, 0, 1);   // zoom 0: nothing
    g->blitAlphaRectFx(0, 0, 32, 32, 300, 200, 0, 1, 0);   // blend 0: nothing
    g->blitAlphaRectFx(0, 0, 32, 32, 400, 200, 180, 1, 1, true, false); // flipped, then half a turn
    win.flip();
    EXPECT_TRUE(near(framePixel(116, 104), 0, 0, 255)) << framePixel(116, 104);
    EXPECT_TRUE(near(framePixel(116, 127), 255, 0, 0)) << framePixel(116, 127);
    // The 32 pixels at 200 grow to 64 about (216, 116) and cover 184 to 248 across and 84 to 148
    // down. This pixel and the next lie just inside opposite corners, and (182, 82) lies just
    // outside.
    EXPECT_TRUE(near(framePixel(185, 86), 255, 0, 0)) << framePixel(185, 86);
    EXPECT_TRUE(near(framePixel(246, 146), 0, 0, 255)) << framePixel(246, 146);
    EXPECT_TRUE(near(framePixel(182, 82), 255, 255, 255)); // outside the zoomed square
    // Had cx shifted the unzoomed blit by 10, this pixel would still be white.
    EXPECT_TRUE(near(framePixel(301, 101), 255, 0, 0));
    // Zoomed about (432, 132): the square (368, 68)-(432, 132).
    EXPECT_TRUE(near(framePixel(369, 69), 255, 0, 0)) << framePixel(369, 69);
    EXPECT_TRUE(near(framePixel(431, 131), 0, 0, 255)) << framePixel(431, 131);
    EXPECT_TRUE(near(framePixel(433, 120), 255, 255, 255));
    EXPECT_TRUE(near(framePixel(104, 216), 255, 127, 127, 3)) << framePixel(104, 216);
    EXPECT_TRUE(near(framePixel(216, 216), 255, 255, 255));
    EXPECT_TRUE(near(framePixel(316, 216), 255, 255, 255));
    // Mirrored (blue left) and turned 180 degrees: red is on the left again.
    EXPECT_TRUE(near(framePixel(404, 216), 255, 0, 0)) << framePixel(404, 216);
    EXPECT_TRUE(near(framePixel(427, 216), 0, 0, 255)) << framePixel(427, 216);
}

// An Fx blit neither turned nor scaled is drawn as a plain copy: the very
// pixels the general mapping of turned blits draws, flipped or not, tinted,
// at any opacity, turned about any centre, cut by the screen's edges or the
// picture's.
TEST_F(EngineGraphic, UnturnedFxBlitsDrawWhatTheGeneralMappingDraws) {
    fixtures::HeadlessWindow win;
    std::vector<Rgba> px(24 * 20);
    // Multipliers without a common pattern give neighbours unlike colours, and alphas from clear
    // to opaque, so a source taken one pixel off shows up.
    for (int i = 0; i < 24 * 20; ++i)
        px[i] = {uint8_t(i * 7), uint8_t(i * 13), uint8_t(255 - i), uint8_t(i * 37 % 256)};
    KGraphic* pic = load("fx.png", 24, 20, px, false, true);
    struct Case {
        float sx1, sy1, sx2, sy2;
        short dx, dy;
        float blend, cx, cy;
        bool flipX, flipY;
        float r, g, b, a;
    };
    // In order: plain; mirrored about a moved centre; cut at the left and top; cut at the right
    // and bottom; a source larger than the picture; a single pixel; and a blend of 0.002, about
    // half a step of 255, where both ways must round alike.
    const Case cases[] = {
        {0, 0, 24, 20, 100, 100, 1, 0, 0, false, false, 1, 1, 1, 1},
        {3, 2, 19, 17, 50, 60, 0.5f, 7, -3, true, false, 1, 1, 1, 1},
        {0, 0, 24, 20, -7, -5, 0.8f, 0, 0, false, true, 1, 0.5f, 0.2f, 1},
        {4, 4, 20, 16, 630, 472, 1, 0, 0, true, true, 1, 1, 1, 0.6f},
        {-6, -3, 30, 25, 200, 200, 0.3f, 0, 0, false, false, 1, 1, 1, 1},
        {5, 5, 6, 6, 10, 10, 1, 0, 0, false, false, 1, 1, 1, 1},
        {0, 0, 24, 20, 300, 300, 0.002f, 0, 0, true, false, 1, 1, 1, 1},
    };
    for (size_t k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
        const Case& c = cases[k];
        // Index 0 holds the pixels of the normal path, index 1 those of the general mapping.
        std::vector<std::array<int, 3>> drawn[2];
        for (int general = 0; general < 2; ++general) {
            ktest::setGeneralBlits(general == 1);
            whiteScreen(); // a frame without it first, so that its place is drawn anew
            win.flip();
            whiteScreen();
            pic->setBlitColor(c.r, c.g, c.b, c.a);
            // Angle 0 and zoom 1 are what makes the blit a candidate for the plain copy.
            pic->blitAlphaRectFx(c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, 0, 1, c.blend, c.flipX, c.flipY, c.cx, c.cy);
            win.flip();
            // Reads the destination with a margin of at least 8 pixels on every side, clamped to
            // the screen, so a pixel drawn outside the rectangle counts as a difference too. The
            // largest case is 36 by 28.
            for (int y = std::max(0, c.dy - 8); y < std::min(480, c.dy + 36); ++y)
                for (int x = std::max(0, c.dx - 8); x < std::min(640, c.dx + 40); ++x) {
                    const Pixel p = framePixel(x, y);
                    drawn[general].push_back({p.r, p.g, p.b});
                }
        }
        EXPECT_EQ(drawn[0], drawn[1]) << "case " << k;
        // Two blits that both drew nothing would compare equal, so at least one pixel must differ
        // from the white below.
        bool touched = false;
        for (const auto& p : drawn[0])
            touched = touched || p != std::array<int, 3>{255, 255, 255};
        EXPECT_TRUE(touched) << "case " << k << " drew nothing";
    }
}

TEST_F(EngineGraphic, StretchTakesFractionalSourcesWithNearestSampling) {
    fixtures::HeadlessWindow win;
    // Four columns of distinct colours, two rows.
    const Rgba c0 = {10, 20, 30, 255}, c1 = {200, 0, 0, 255}, c2 = {0, 200, 0, 255}, c3 = {0, 0, 200, 255};
    // Both rows are the same, so the row that is sampled has no influence on the result.
    KGraphic* g = load("cols.png", 4, 2, {c0, c1, c2, c3, c0, c1, c2, c3});
    whiteScreen();
    // Half of column 1, all of 2, half of 3 onto 40 pixels: 10, 20, 10.
    g->stretchAlphaRect(1.5f, 0, 3.5f, 1, 100, 100, 140, 110);
    // Two whole columns onto 40 pixels: no mixing at the seam.
    g->stretchAlphaRect(0, 0, 2, 1, 100, 120, 140, 130);
    // Turned by 90 degrees about its centre (120, 150): column 0 at the bottom.
    g->stretchAlphaRect(0, 0, 2, 1, 100, 140, 140, 160, 1, 90);
    // Blend 0 draws nothing.
    g->stretchAlphaRect(0, 0, 4, 1, 200, 100, 240, 110, 0);
    win.flip();
    // Two source columns over 40 pixels make 20 pixels a column. The middle of pixel 104 maps to
    // 1.5 + 4.5 / 20 = 1.725, column 1; 112 maps to 2.125 and 127 to 2.875, both column 2; 135
    // maps to 3.275, column 3.
    EXPECT_TRUE(near(framePixel(104, 105), 200, 0, 0)) << framePixel(104, 105);
    EXPECT_TRUE(near(framePixel(112, 105), 0, 200, 0)) << framePixel(112, 105);
    EXPECT_TRUE(near(framePixel(127, 105), 0, 200, 0)) << framePixel(127, 105);
    EXPECT_TRUE(near(framePixel(135, 105), 0, 0, 200)) << framePixel(135, 105);
    // The seam between the two columns: 19.5 / 20 = 0.975 is still column 0 and 20.5 / 20 = 1.025
    // is already column 1, each in its pure colour.
    EXPECT_TRUE(near(framePixel(119, 125), 10, 20, 30)) << framePixel(119, 125);
    EXPECT_TRUE(near(framePixel(120, 125), 200, 0, 0)) << framePixel(120, 125);
    // Turned, the 40 by 20 rectangle covers 110 to 130 across and 130 to 170 down, so it does not
    // touch the stretch above it. The left column ends up in the lower half and the right one in
    // the upper.
    EXPECT_TRUE(near(framePixel(120, 165), 10, 20, 30)) << framePixel(120, 165);
    EXPECT_TRUE(near(framePixel(120, 135), 200, 0, 0)) << framePixel(120, 135);
    EXPECT_TRUE(near(framePixel(220, 105), 255, 255, 255));
}

// Columns of a source rectangle that lie beyond the picture draw nothing, in
// every blit alike: a turned or stretched one does not smear the edge column.
TEST_F(EngineGraphic, SourceBeyondThePictureDrawsNothingInEveryBlit) {
    fixtures::HeadlessWindow win;
    KGraphic* g = load("r.png", 32, 32, std::vector<Rgba>(32 * 32, kRed));
    whiteScreen();
    // Source columns 16 to 31 exist and 32 to 47 do not, so red must end after 16 pixels, at 116.
    // The Fx blit at 200 has the same limits.
    g->blitAlphaRect(16, 0, 48, 32, 100, 100);
    g->blitAlphaRectFx(16, 0, 48, 32, 200, 100, 0, 1, 0.999f);
    g->blitAlphaRectFx(16, 0, 48, 32, 200, 200, 180, 1, 1); // turned: the picture's part on the right
    g->stretchAlphaRect(16, 0, 48, 32, 300, 100, 364, 132); // twice as wide
    // The source is 31.5 wide and drawn at its own size, so the picture's edge falls on 400 + 15.5
    // = 415.5. Pixel 415 is cut by that edge and is left out of the checks.
    g->stretchAlphaRect(16.5f, 0, 48, 32, 400, 100, 431.5f, 132);
    win.flip();
    // Each group of four takes the first and last pixel, or one close to them, of the red part and
    // of the empty part.
    struct {
        int x, y;
        bool red;
    } cases[] = {{100, 110, true}, {115, 110, true}, {116, 110, false}, {131, 110, false},
                 {200, 110, true}, {215, 110, true}, {216, 110, false}, {231, 110, false},
                 {200, 210, false}, {215, 210, false}, {216, 210, true}, {231, 210, true},
                 {300, 110, true}, {331, 110, true}, {332, 110, false}, {363, 110, false},
                 {400, 110, true}, {414, 110, true}, {416, 110, false}, {430, 110, false}};
    for (auto& c : cases) {
        const Pixel p = framePixel(c.x, c.y);
        EXPECT_TRUE(c.red ? near(p, 255, 0, 0) : near(p, 255, 255, 255)) << c.x << "," << c.y << ": " << p;
    }
}

TEST_F(EngineGraphic, RecordsEveryOperationWithItsArguments) {
    KGraphic* g = load("tiles.png", 8, 8, std::vector<Rgba>(64, kRed)); // no window: recorded only
    g->setBlitColor(0.25f, 0.5f, 0.75f, 1);
    ktest::startRecording();
    ktest::clearRecording();
    g->blitRect(1, 2, 5, 6, 10, 20, true, false);
    g->blitAlphaRect(0, 0, 8, 8, -3, 4);
    g->blitAlphaRectFx(0, 0, 4, 2, 7, 9, 30, 1.5f, 0.25f, false, true, 2, 3);
    // The source lies far outside the 8 by 8 picture. Recording keeps the numbers as they were
    // passed, fractions included, without cutting them to the picture.
    g->stretchAlphaRect(151.25f, 208, 176, 219.5f, 1, 2, 30, 40, 0.5f, 45, true, true, 4, 5);
    ktest::stopRecording();
    g->blitRect(0, 0, 1, 1, 0, 0); // not recorded
    const auto& calls = ktest::recorded();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, ktest::Op::BlitRect);
    // Calls can be told apart by the object itself as well as by its name.
    EXPECT_EQ(calls[0].picture, g);
    EXPECT_EQ(calls[0].name, "tiles.png");
    EXPECT_FLOAT_EQ(calls[0].sx1, 1);
    EXPECT_FLOAT_EQ(calls[0].sy2, 6);
    EXPECT_FLOAT_EQ(calls[0].dx1, 10);
    EXPECT_FLOAT_EQ(calls[0].dy1, 20);
    // Blits are given just a corner, so the far one is worked out from the source's size: 10 + (5
    // - 1) = 14 and 20 + (6 - 2) = 24.
    EXPECT_FLOAT_EQ(calls[0].dx2, 14);
    EXPECT_FLOAT_EQ(calls[0].dy2, 24);
    EXPECT_TRUE(calls[0].flipX);
    EXPECT_FALSE(calls[0].flipY);
    EXPECT_FLOAT_EQ(calls[0].r, 0.25f);
    EXPECT_FLOAT_EQ(calls[0].b, 0.75f);
    EXPECT_EQ(calls[1].op, ktest::Op::BlitAlphaRect);
    EXPECT_FLOAT_EQ(calls[1].dx1, -3);
    // Operations without zoom and blend are recorded with the neutral value 1 for both.
    EXPECT_FLOAT_EQ(calls[1].zoom, 1);
    EXPECT_FLOAT_EQ(calls[1].blend, 1);
    EXPECT_EQ(calls[2].op, ktest::Op::BlitAlphaRectFx);
    // 7 + 4 and 9 + 2: the recorded rectangle is the one before zooming, and the zoom of 1.5
    // stands beside it.
    EXPECT_FLOAT_EQ(calls[2].dx2, 11);
    EXPECT_FLOAT_EQ(calls[2].dy2, 11);
    EXPECT_FLOAT_EQ(calls[2].angle, 30);
    EXPECT_FLOAT_EQ(calls[2].zoom, 1.5f);
    EXPECT_FLOAT_EQ(calls[2].blend, 0.25f);
    EXPECT_TRUE(calls[2].flipY);
    EXPECT_FLOAT_EQ(calls[2].cx, 2);
    EXPECT_FLOAT_EQ(calls[2].cy, 3);
    EXPECT_EQ(calls[3].op, ktest::Op::StretchAlphaRect);
    EXPECT_FLOAT_EQ(calls[3].sx1, 151.25f);
    EXPECT_FLOAT_EQ(calls[3].sy2, 219.5f);
    // A stretch is given both corners of its destination, and they are recorded unchanged.
    EXPECT_FLOAT_EQ(calls[3].dx2, 30);
    EXPECT_FLOAT_EQ(calls[3].dy2, 40);
    EXPECT_FLOAT_EQ(calls[3].angle, 45);
    EXPECT_FLOAT_EQ(calls[3].blend, 0.5f);
    EXPECT_FLOAT_EQ(calls[3].cy, 5);
}

TEST_F(EngineGraphic, SavedFrameIsThePresentedPicture) {
    // Frames presented by earlier tests would still be there to save, so the engine is reset
    // before the refusal is checked.
    ktest::resetEngine();
    EXPECT_FALSE(ktest::saveFrame(folder + "/none.png")) << "no frame presented yet";
    fixtures::HeadlessWindow win;
    whiteScreen();
    KGraphic* g = load("r.png", 10, 10, std::vector<Rgba>(100, kRed));
    g->blitRect(0, 0, 10, 10, 630, 470);
    win.flip();
    const std::string out = folder + "/frame.png";
    ASSERT_TRUE(ktest::saveFrame(out));
    KGraphic back; // read it back through the engine
    // The path is passed as it is, since out already contains the folder.
    ASSERT_TRUE(back.loadPicture(out.c_str(), true, true, false, 0, nullptr));
    EXPECT_EQ(back.getWidth(), 640);
    EXPECT_EQ(back.getHeight(), 480);
    win.flip(); // a second window draws the saved frame
    whiteScreen();
    // Copies the last 20 by 20 pixels to the corner at the origin. The red square began at (630,
    // 470), so it now begins at (10, 10), and the pixel at (9, 9) before it is white.
    back.blitRect(620, 460, 640, 480, 0, 0);
    win.flip();
    EXPECT_TRUE(near(framePixel(9, 9), 255, 255, 255));
    EXPECT_TRUE(near(framePixel(10, 10), 255, 0, 0));
    EXPECT_TRUE(near(framePixel(19, 19), 255, 0, 0));
}

TEST_F(EngineGraphic, PicturesOutliveAWindowAndDrawInTheNext) {
    KGraphic* g = load("r.png", 4, 4, std::vector<Rgba>(16, kRed));
    {
        fixtures::HeadlessWindow first;
        g->blitRect(0, 0, 4, 4, 0, 0);
        first.flip();
    }
    // The first window is gone by now and the picture is not loaded again. It is drawn at another
    // place than before, so (0, 0) must show the white and nothing of the first window's frame.
    fixtures::HeadlessWindow second;
    whiteScreen();
    g->blitRect(0, 0, 4, 4, 2, 2);
    second.flip();
    EXPECT_TRUE(near(framePixel(3, 3), 255, 0, 0));
    EXPECT_TRUE(near(framePixel(0, 0), 255, 255, 255));
}

} // namespace

namespace {

// The outcome of one load in a form that can be compared: success, pixels and size together. Two
// failures are equal only if they also leave the same pixels and size behind.
struct Decoded {
    bool ok = false;
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    bool operator==(const Decoded& o) const { return ok == o.ok && argb == o.argb && w == o.w && h == o.h; }
};

// Loads into a picture of its own each time, so equal results cannot come from an object that was
// reused. The pixels are fetched after a failure as well.
Decoded loadNamed(const char* name) {
    KGraphic g;
    g.setColorKey(true, 255, 0, 255);
    Decoded d;
    d.ok = g.loadPicture(KMiscTools::makeFilePath(name), true, true, false, 0, nullptr);
    ktest::picturePixels(&g, d.argb, d.w, d.h);
    return d;
}

} // namespace

// Pictures of the archives decode while the window opens; what a load then
// takes is what decoding it on the spot gives: the same pixels, the same
// failures, names without regard to case, loose files and a second load too.
TEST_F(EngineGraphic, PicturesDecodedAheadMatchThoseDecodedOnLoad) {
    std::vector<Rgba> px;
    // Every seventh pixel, starting with the first, has the key colour; the others have alphas
    // that run through many values.
    for (int i = 0; i < 37 * 23; ++i)
        px.push_back(i % 7 ? Rgba{uint8_t(i), uint8_t(i * 3), uint8_t(i * 5), uint8_t(i * 11)} : kMagenta);
    ASSERT_TRUE(fixtures::writePng(folder + "/a.png", 37, 23, px));
    ASSERT_TRUE(fixtures::writeFilled(folder + "/loose.png", 5, 3, kBlue));
    std::vector<unsigned char> good = fixtures::readBytes(folder + "/a.png");
    std::vector<unsigned char> cut(good.begin(), good.begin() + good.size() / 2);
    {
        zipFile z = zipOpen64((folder + "/files.pak").c_str(), 0);
        ASSERT_NE(z, nullptr);
        // The entry is stored as A.png and asked for as a.png, and the second entry holds half a
        // file, so that decoding it fails.
        for (auto& e : {std::make_pair("A.png", &good), std::make_pair("cut.png", &cut)}) {
            zip_fileinfo info{};
            ASSERT_EQ(zipOpenNewFileInZip64(z, e.first, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK);
            zipWriteInFileInZip(z, e.second->data(), static_cast<unsigned>(e.second->size()));
            zipCloseFileInZip(z);
        }
        zipClose(z, nullptr);
    }
    const char* names[] = {"a.png", "cut.png", "loose.png", "missing.png"};
    ktest::setHeadless(true);
    ktest::resetEngine();
    // The archive has to be known before the window is opened, or there would be nothing to decode
    // ahead.
    ASSERT_EQ(KResource::addArchive(KMiscTools::makeFilePath("files.pak"), 0, ""), 0);
    // The first round runs before any window is created and gives the results to compare with.
    std::vector<Decoded> onLoad;
    for (const char* n : names)
        onLoad.push_back(loadNamed(n));
    ASSERT_TRUE(onLoad[0].ok && onLoad[2].ok);
    EXPECT_FALSE(onLoad[1].ok || onLoad[3].ok);
    // The first pixel has the key colour: its alpha becomes 0 while red and blue stay at 255.
    EXPECT_EQ(onLoad[0].argb[0], 0x00FF00FFu); // the colour key applies

    KWindow window;
    window.createGameWindow(640, 480, -1, true, "Tandrel", 0);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(loadNamed(names[i]) == onLoad[i]) << names[i];
    // By now the picture has been loaded once since the window opened; asking again, in another
    // case, must give the same pixels.
    EXPECT_TRUE(loadNamed("A.PNG") == onLoad[0]) << "loaded again";
}
