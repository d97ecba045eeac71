// Frames drawn only where they changed: unchanged frames are left alone,
// changed places are redrawn, and every presented frame equals the frame
// drawn whole (the engine's frame check draws each one whole a second time
// and compares them pixel by pixel).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "EngineFixtures.h"
#include "KEngineState.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KPTK.h"
#include "TempFolder.h"

using fixtures::Pixel;
using fixtures::Rgba;
using fixtures::framePixel;
using fixtures::near;

namespace {

class EngineFrames : public ::testing::Test {
protected:
    void SetUp() override { ktest::setFrameCheck(true); }
    void TearDown() override {
        ktest::setFrameCheck(false);
        owned.clear();
    }

    // A picture loaded from pixels written into the data folder.
    KGraphic* load(KGraphic* into, const char* name, int w, int h, const std::vector<Rgba>& px) {
        fixtures::writePng(folder + "/" + name, w, h, px);
        into->setColorKey(true, 255, 0, 255);
        into->loadPicture(KMiscTools::makeFilePath(name), true, true, false, 0, nullptr);
        return into;
    }
    KGraphic* load(const char* name, int w, int h, const std::vector<Rgba>& px) {
        owned.emplace_back(KPTK::createKGraphic());
        return load(owned.back().get(), name, w, h, px);
    }
    // A picture of one colour.
    KGraphic* filled(const char* name, int w, int h, Rgba c) {
        return load(name, w, h, std::vector<Rgba>(static_cast<size_t>(w) * h, c));
    }
    // An opaque 640 by 480 pattern in which every pixel differs from its neighbours.
    KGraphic* pattern() {
        std::vector<Rgba> px(640 * 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                px[y * 640 + x] = {uint8_t(x * 7 + y), uint8_t(y * 5 ^ x), uint8_t(x * y), 255};
        return load("pattern.png", 640, 480, px);
    }
    // A sprite with a solid middle, a half-transparent ring and clear corners.
    KGraphic* sprite() {
        std::vector<Rgba> px(20 * 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int d = std::max(std::abs(2 * x - 19), std::abs(2 * y - 19));
                px[y * 20 + x] = d < 10 ? Rgba{250, 20, 20, 255} : d < 16 ? Rgba{20, 20, 250, 128} : Rgba{0, 0, 0, 0};
            }
        return load("sprite.png", 20, 20, px);
    }

    DataFolder data;
    const std::string& folder = data.path;
    std::vector<std::unique_ptr<KGraphic>> owned;
};

TEST_F(EngineFrames, AMovedSpriteIsRedrawnAroundItAndARepeatedFrameNotAtAll) {
    fixtures::HeadlessWindow win;
    KGraphic* back = pattern();
    KGraphic* s = sprite();
    auto frame = [&](int x) {
        back->blitRect(0, 0, 640, 480, 0, 0);
        s->blitAlphaRect(0, 0, 20, 20, short(x), 100);
        win.flip();
    };
    frame(100);
    const Pixel under = framePixel(106, 110); // the sprite's solid middle
    EXPECT_TRUE(near(under, 250, 20, 20, 0)) << under;
    frame(100);
    ktest::FrameStats st = ktest::frameStats();
    EXPECT_EQ(st.whole, 1);
    EXPECT_EQ(st.unchanged, 1);

    frame(110); // the pattern shows again where the sprite was
    st = ktest::frameStats();
    EXPECT_EQ(st.partial, 1);
    EXPECT_GT(st.pixelsRedrawn, 0);
    EXPECT_LE(st.pixelsRedrawn, 3 * 16 * 3 * 16);
    EXPECT_FALSE(near(framePixel(106, 110), 250, 20, 20, 0)) << framePixel(106, 110);
    EXPECT_TRUE(near(framePixel(120, 110), 250, 20, 20, 0));
    frame(110);
    frame(110);
    st = ktest::frameStats();
    EXPECT_EQ(st.unchanged, 3);
    EXPECT_EQ(st.partial, 1);
    EXPECT_EQ(st.mismatched, 0) << "first at frame " << st.firstMismatch;
}

// Nothing opaque below: each frame blends over the one before, so the same
// operations change the pixels again and must be drawn again; cells that no
// operation touches and cells under opaque drawing stay as they are.
TEST_F(EngineFrames, TranslucentDrawingOverTheFrameBeforeIsDrawnEveryFrame) {
    fixtures::HeadlessWindow win;
    KGraphic* g = filled("any.png", 1, 1, {0, 0, 0, 255});
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        g->drawRect(0, 0, 32, 32, 1, 1, 1, 0.5f);
        g->drawRect(100, 100, 164, 163.5f, 0, 1, 0, 1); // not along the cells
        win.flip();
        seen.push_back(framePixel(5, 5).r);
    }
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i + 1;
    const ktest::FrameStats st = ktest::frameStats();
    EXPECT_EQ(st.whole, 1);
    EXPECT_EQ(st.partial, 4);
    EXPECT_EQ(st.pixelsRedrawn, 4 * 32 * 32); // only the translucent square
    EXPECT_EQ(st.mismatched, 0) << "first at frame " << st.firstMismatch;
}

TEST_F(EngineFrames, APictureThatChangesIsDrawnWithThePixelsItHadWhenAskedFor) {
    fixtures::HeadlessWindow win;
    KGraphic* g = filled("red.png", 8, 8, {255, 0, 0, 255});
    g->blitRect(0, 0, 8, 8, 0, 0);
    win.flip();
    EXPECT_TRUE(near(framePixel(3, 3), 255, 0, 0, 0));
    // The same operation on new pixels.
    load(g, "blue.png", 8, 8, std::vector<Rgba>(64, {0, 0, 255, 255}));
    g->blitRect(0, 0, 8, 8, 0, 0);
    win.flip();
    EXPECT_TRUE(near(framePixel(3, 3), 0, 0, 255, 0)) << framePixel(3, 3);
    // Changed within a frame: what was drawn before keeps the old pixels,
    // also from a picture freed or deleted before the frame is presented.
    g->blitRect(0, 0, 8, 8, 20, 0);
    load(g, "red.png", 8, 8, std::vector<Rgba>(64, {255, 0, 0, 255}));
    g->blitRect(0, 0, 8, 8, 40, 0);
    g->freePicture();
    g->blitRect(0, 0, 8, 8, 60, 0);
    KGraphic* gone = KPTK::createKGraphic();
    load(gone, "green.png", 8, 8, std::vector<Rgba>(64, {0, 255, 0, 255}));
    gone->blitRect(0, 0, 8, 8, 80, 0);
    delete gone;
    win.flip();
    EXPECT_TRUE(near(framePixel(23, 3), 0, 0, 255, 0)) << framePixel(23, 3);
    EXPECT_TRUE(near(framePixel(43, 3), 255, 0, 0, 0)) << framePixel(43, 3);
    EXPECT_TRUE(near(framePixel(63, 3), 0, 0, 0, 0)) << framePixel(63, 3); // empty: draws nothing
    EXPECT_TRUE(near(framePixel(83, 3), 0, 255, 0, 0)) << framePixel(83, 3);
    EXPECT_EQ(ktest::frameStats().mismatched, 0) << "first at frame " << ktest::frameStats().firstMismatch;
}

// The next frame is compared with the last one after a picture of the last
// one has gone: the comparison reads no picture (the sanitizer build would
// see a freed one read).
TEST_F(EngineFrames, AFrameAfterAPictureWasDeletedIsComparedWithoutIt) {
    fixtures::HeadlessWindow win;
    KGraphic* stays = filled("red.png", 8, 8, {255, 0, 0, 255});
    KGraphic* gone = KPTK::createKGraphic();
    load(gone, "green.png", 8, 8, std::vector<Rgba>(64, {0, 255, 0, 255}));
    stays->blitRect(0, 0, 8, 8, 0, 0);
    gone->blitRect(0, 0, 8, 8, 40, 0);
    win.flip();
    stays->blitRect(0, 0, 8, 8, 0, 0);
    gone->blitRect(0, 0, 8, 8, 40, 0);
    win.flip(); // unchanged
    delete gone;
    stays->blitRect(0, 0, 8, 8, 0, 0);
    stays->blitRect(0, 0, 8, 8, 100, 0);
    win.flip();
    EXPECT_TRUE(near(framePixel(103, 3), 255, 0, 0, 0)) << framePixel(103, 3);
    const ktest::FrameStats st = ktest::frameStats();
    EXPECT_EQ(st.unchanged, 1);
    EXPECT_EQ(st.partial, 1);
    EXPECT_EQ(st.mismatched, 0) << "first at frame " << st.firstMismatch;
}

// A frame drawn whole (here: a picture changed while it was drawn) leaves the
// frame after it nothing of the frames before it to go by.
TEST_F(EngineFrames, AFrameAfterOneDrawnWholeRedrawsWhatThatOneHad) {
    fixtures::HeadlessWindow win;
    KGraphic* back = pattern();
    KGraphic* s = sprite();
    const std::vector<Rgba> green(16 * 16, {0, 255, 0, 255});
    KGraphic* marker = load("green.png", 16, 16, green);
    auto board = [&](int x) {
        back->blitRect(0, 0, 640, 480, 0, 0);
        s->blitAlphaRect(0, 0, 20, 20, short(x), 100);
    };
    for (int x = 100; x < 130; x += 10) {
        board(x);
        win.flip();
    }
    board(400);
    marker->blitRect(0, 0, 16, 16, 500, 300);
    load(marker, "green.png", 16, 16, green); // while the frame still reads it
    win.flip();
    EXPECT_TRUE(near(framePixel(505, 305), 0, 255, 0, 0)) << framePixel(505, 305);
    board(400);
    win.flip();
    EXPECT_FALSE(near(framePixel(505, 305), 0, 255, 0, 0)) << framePixel(505, 305);
    const ktest::FrameStats st = ktest::frameStats();
    EXPECT_EQ(st.whole, 2);
    EXPECT_EQ(st.mismatched, 0) << "first at frame " << st.firstMismatch;
}

// The check itself: a pixel left wrong by the engine shows as a mismatch.
TEST_F(EngineFrames, TheFrameCheckSeesAPixelLeftWrong) {
    fixtures::HeadlessWindow win;
    KGraphic* g = filled("red.png", 8, 8, {255, 0, 0, 255});
    g->blitRect(0, 0, 8, 8, 0, 0);
    win.flip();
    SDL_Surface* shown = kengine::state().shown;
    static_cast<Uint32*>(shown->pixels)[300 * shown->pitch / 4 + 300] = 0x123456; // behind the engine's back
    g->blitRect(0, 0, 8, 8, 0, 0);
    win.flip();
    EXPECT_EQ(ktest::frameStats().unchanged, 1);
    EXPECT_EQ(ktest::frameStats().mismatched, 1);
    EXPECT_EQ(ktest::frameStats().firstMismatch, 2);
}

// Scenes of every kind of operation (opaque and blended blits, tints, flips,
// fractional sources, turned and zoomed blits, stretches, translucent
// rectangles), now and then without a background, some holding still, some
// moving, some appearing and going: every frame equals the frame drawn whole.
TEST_F(EngineFrames, RandomScenesLookAsIfDrawnWhole) {
    fixtures::HeadlessWindow win;
    KGraphic* back = pattern();
    KGraphic* s = sprite();
    std::vector<Rgba> atlas(64 * 64);
    for (int i = 0; i < 64 * 64; ++i)
        atlas[i] = {uint8_t(i * 13), uint8_t(i / 64 * 4), uint8_t(i % 64 * 4), uint8_t(i % 7 == 0 ? 0 : i % 3 ? 255 : 90)};
    KGraphic* a = load("atlas.png", 64, 64, atlas);

    struct Piece {
        int kind;
        float sx, sy, w, h, x, y, angle, zoom, blend;
        bool fx, fy;
        float r, g, b, alpha;
    };
    std::mt19937 rng(12345);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto newPiece = [&]() {
        Piece p;
        p.kind = whole(0, 5);
        p.sx = float(whole(0, 40)), p.sy = float(whole(0, 40));
        p.w = float(whole(1, 24)), p.h = float(whole(1, 24));
        if (whole(0, 3) == 0)
            p.sx += 0.5f, p.w += 0.25f; // a fractional source
        p.x = float(whole(-30, 650)), p.y = float(whole(-30, 490));
        p.angle = whole(0, 1) ? 0 : uni(-180, 180);
        p.zoom = uni(0.5f, 3);
        p.blend = uni(0.2f, 1);
        p.fx = whole(0, 1), p.fy = whole(0, 1);
        p.r = whole(0, 1) ? 1 : uni(0, 1), p.g = 1, p.b = uni(0.5f, 1), p.alpha = whole(0, 1) ? 1 : uni(0, 1);
        return p;
    };
    auto draw = [&](const Piece& p) {
        KGraphic* pic = p.kind == 5 ? s : a;
        pic->setBlitColor(p.r, p.g, p.b, p.alpha);
        const short x = short(p.x), y = short(p.y);
        switch (p.kind) {
        case 0:
            pic->blitRect(p.sx, p.sy, p.sx + p.w, p.sy + p.h, x, y, p.fx, p.fy);
            break;
        case 1:
        case 5:
            pic->blitAlphaRect(p.sx, p.sy, p.sx + p.w, p.sy + p.h, x, y, p.fx, p.fy);
            break;
        case 2:
            pic->blitAlphaRectFx(p.sx, p.sy, p.sx + p.w, p.sy + p.h, x, y, p.angle, p.zoom, p.blend, p.fx, p.fy, 3, -2);
            break;
        case 3:
            pic->stretchAlphaRect(p.sx, p.sy, p.sx + p.w, p.sy + p.h, p.x, p.y, p.x + p.w * p.zoom, p.y + p.h * 2,
                                  p.blend, p.angle, p.fx, p.fy, 0, 0);
            break;
        case 4:
            pic->drawRect(p.x, p.y, p.x + p.w * 3, p.y + p.h, p.r, p.b, 0.3f, p.blend);
            break;
        }
        pic->setBlitColor(1, 1, 1, 1);
    };

    std::vector<Piece> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(newPiece());
    bool withBack = true;
    for (int f = 0; f < 400; ++f) {
        const bool still = f % 20 >= 15; // a few frames in a row without change
        if (!still) {
            for (Piece& p : pieces)
                if (whole(0, 9) == 0)
                    p.x += float(whole(-3, 3)), p.y += float(whole(-3, 3)), p.blend = uni(0.2f, 1);
            if (whole(0, 9) == 0)
                pieces[whole(0, int(pieces.size()) - 1)] = newPiece();
            if (whole(0, 14) == 0)
                pieces.insert(pieces.begin() + whole(0, int(pieces.size())), newPiece());
            if (whole(0, 14) == 0 && pieces.size() > 10)
                pieces.erase(pieces.begin() + whole(0, int(pieces.size()) - 1));
            if (whole(0, 24) == 0)
                withBack = !withBack;
        }
        if (withBack)
            back->blitRect(0, 0, 640, 480, 0, 0);
        for (const Piece& p : pieces)
            draw(p);
        win.flip();
    }
    const ktest::FrameStats st = ktest::frameStats();
    EXPECT_EQ(st.mismatched, 0) << "first at frame " << st.firstMismatch;
    EXPECT_GT(st.partial, 100);
    EXPECT_GT(st.unchanged, 20);
    EXPECT_LT(st.pixelsRedrawn, long(st.partial) * 640 * 480 / 2);
}

} // namespace
