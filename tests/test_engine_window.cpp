// Where the game area lies in a full-screen window and how window pixels map
// to game pixels; the headless window's frames and hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "EngineFixtures.h"
#include "KEngineShared.h"
#include "KEngineState.h"
#include "KInput.h"

namespace {

TEST(EngineWindow, FullScreenKeepsTheGameAreaLetterboxed) {
    struct Case {
        int w, h;
        kengine::Viewport v;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},      // windowed: the whole window
        {1024, 768, {0, 0, 1024, 768}},    // 4:3 fills it
        {1920, 1080, {240, 0, 1440, 1080}}, // bars left and right
        {1280, 1024, {0, 32, 1280, 960}},  // bars above and below
        {800, 480, {80, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        kengine::Viewport v = kengine::letterbox(640, 480, c.w, c.h);
        EXPECT_EQ(v.x, c.v.x);
        EXPECT_EQ(v.y, c.v.y);
        EXPECT_EQ(v.w, c.v.w);
        EXPECT_EQ(v.h, c.v.h);
    }
}

TEST(EngineWindow, WindowPixelsToGamePixelsAreNotClamped) {
    struct Case {
        int pos, offset, size, game, expected;
    } cases[] = {
        {0, 0, 640, 640, 0},       {639, 0, 640, 640, 639},    {700, 0, 640, 640, 700},
        {-1, 0, 640, 640, -1},     {-25, 0, 480, 480, -25},    // over the title bar
        {240, 240, 1440, 640, 0},  {1679, 240, 1440, 640, 639}, {1680, 240, 1440, 640, 640},
        {0, 240, 1440, 640, -107}, {239, 240, 1440, 640, -1},   // on the black bar
        {1079, 0, 1080, 480, 479},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kengine::windowToGame(c.pos, c.offset, c.size, c.game), c.expected)
            << c.pos << " in " << c.offset << "+" << c.size;
}

// mousePointerTo places the system pointer where the window reads back the
// same game pixel, also in a scaled full screen (else a pointer held in
// place by the game drifts a pixel each time).
TEST(EngineWindow, PointerMovedToAGamePixelReadsItBack) {
    struct Case {
        int offset, size, game;
    } cases[] = {{0, 640, 640}, {240, 1440, 640}, {0, 1080, 480}, {0, 960, 640}, {32, 960, 480}, {0, 1000, 640}};
    for (const Case& c : cases)
        for (int x = -40; x <= c.game + 40; ++x)
            ASSERT_EQ(kengine::windowToGame(kengine::gameToWindow(x, c.offset, c.size, c.game), c.offset, c.size, c.game), x)
                << x << " in " << c.offset << "+" << c.size;
}

TEST(EngineWindow, HeadlessFramesCountAndHooksSeeEachFrame) {
    fixtures::HeadlessWindow win;
    std::vector<int> seen;
    ktest::setFrameHook([&](int frame) {
        seen.push_back(frame);
        ktest::setKey(K_VK_Q, frame == 2); // the next frame's input
    });
    EXPECT_EQ(ktest::framesPresented(), 0);
    win.flip();
    EXPECT_FALSE(KInput::isPressed(K_VK_Q));
    win.flip();
    EXPECT_TRUE(KInput::isPressed(K_VK_Q));
    win.flip();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ktest::framesPresented(), 3);
    EXPECT_TRUE(win.window.hasFocus());
    // Events are read while presenting; headless never waits for the clock.
    ktest::setFrameHook(nullptr);
    const Uint64 start = SDL_GetTicks64();
    for (int i = 0; i < 120; ++i)
        win.flip();
    EXPECT_LT(SDL_GetTicks64() - start, 1000u);
}

// The system pointer follows the game's hide and show, also when the game
// hides it before its first frame (that is applied with the first frame).
TEST(EngineWindow, TheSystemPointerIsHiddenAndShownAsAsked) {
    fixtures::HeadlessWindow win;
    KInput::hidePointer();
    win.flip();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    KInput::showPointer();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    KInput::hidePointer();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    KInput::showPointer();
}

TEST(EngineWindow, ANewWindowStartsWithoutAQuitRequest) {
    {
        fixtures::HeadlessWindow first;
        ktest::requestQuit();
        EXPECT_TRUE(first.window.isQuit());
    }
    fixtures::HeadlessWindow second;
    EXPECT_FALSE(second.window.isQuit());
    EXPECT_TRUE(second.window.toggleFullScreen(true)); // no display: nothing to switch, no harm
    second.flip();
    EXPECT_EQ(ktest::framesPresented(), 1);
}

TEST(EngineWindow, LeavingFullScreenForABrowserReturnsLater) {
    ktest::setHeadless(true);
    ktest::resetEngine();
    KWindow w;
    w.createGameWindow(640, 480, -1, false, "Tandrel", 0);
    EXPECT_TRUE(ktest::windowFullScreen());
    // The browser takes the focus: back once the game is active again.
    kengine::leaveFullscreenForBrowser();
    EXPECT_FALSE(ktest::windowFullScreen());
    w.flipBackBuffer(true);
    EXPECT_FALSE(ktest::windowFullScreen());
    ktest::setPauseHook([](int wait) {
        if (wait == 2)
            ktest::setFocus(true);
    });
    ktest::setFocus(false);
    w.flipBackBuffer(true);
    EXPECT_TRUE(ktest::windowFullScreen());
    // No browser showed up: back after two seconds of frames.
    kengine::leaveFullscreenForBrowser();
    int frames = 0;
    while (!ktest::windowFullScreen() && frames < 1000) {
        w.flipBackBuffer(true);
        ++frames;
    }
    EXPECT_EQ(frames, 121);
    // A windowed game stays windowed.
    w.toggleFullScreen(false);
    kengine::leaveFullscreenForBrowser();
    for (int i = 0; i < 200; ++i)
        w.flipBackBuffer(true);
    EXPECT_FALSE(ktest::windowFullScreen());
}

// Restores an environment variable when the test is done.
struct EnvVar {
    std::string name, old;
    bool had;
    EnvVar(const char* n, const char* value) : name(n) {
        const char* v = std::getenv(n);
        had = v != nullptr;
        old = v ? v : "";
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~EnvVar() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(EngineWindow, WithoutADisplayTheRunEndsInsteadOfPlayingOnInvisibly) {
    ktest::setHeadless(false);
    EnvVar headless("TANDREL_HEADLESS", nullptr), display("DISPLAY", ":987"), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    ktest::resetEngine();
    {
        KWindow w;
        w.createGameWindow(640, 480, -1, true, "Tandrel", 0);
        EXPECT_TRUE(w.isQuit());
        w.flipBackBuffer(true); // still safe to present
        EXPECT_TRUE(w.isQuit());
    }
    ktest::setHeadless(true);
}

} // namespace
