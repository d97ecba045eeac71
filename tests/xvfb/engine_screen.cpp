// The engine in a real X window (run under Xvfb): what the window shows after
// frames sent in parts equals the frame drawn, and input (and a termination
// signal) still arrives while the game sits idle and no longer pumps the
// desktop's events every frame.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixtures.h"
#include "KGraphic.h"
#include "KInput.h"
#include "KMiscTools.h"
#include "KPTK.h"
#include "KEngineState.h"
#include "KTest.h"
#include "TempFolder.h"

// Last: Xlib's macros (None, Bool, ...) would clash with the names above.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using fixtures::Rgba;

namespace {

class EngineScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ktest::setHeadless(false);
        ktest::resetEngine();
        if (!window.createGameWindow(640, 480, -1, true, "Tandrel", 0))
            GTEST_SKIP() << "no X display";
        for (Uint32 id = 1; id < 100 && !sdl; ++id)
            sdl = SDL_GetWindowFromID(id);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!sdl || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
            GTEST_SKIP() << "not an X11 window";
        dpy = info.info.x11.display;
        xwin = info.info.x11.window;
    }
    void TearDown() override {
        owned.clear();
        ktest::setHeadless(true);
        ktest::resetEngine();
    }

    KGraphic* load(const char* name, int w, int h, const std::vector<Rgba>& px) {
        fixtures::writePng(folder + "/" + name, w, h, px);
        owned.emplace_back(KPTK::createKGraphic());
        owned.back()->loadPicture(KMiscTools::makeFilePath(name), true, true, false, 0, nullptr);
        return owned.back().get();
    }

    // The pointer where the game parks it during keyboard play, just outside
    // the window, and some frames after.
    void parkPointerOutside() {
        for (int f = 0; f < 10; ++f)
            window.flipBackBuffer(true);
        KInput::mousePointerTo(640, 480);
        for (int f = 0; f < 30; ++f)
            window.flipBackBuffer(true);
    }

    // Pixels of the window that differ from the engine's frame (colour only).
    long differingPixels() {
        kengine::waitForDesktopPresents(); // small parts go over a connection of their own
        XSync(dpy, False);
        XImage* im = XGetImage(dpy, xwin, 0, 0, 640, 480, AllPlanes, ZPixmap);
        if (!im)
            return -1;
        long differ = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const unsigned long p = XGetPixel(im, x, y);
                unsigned char r = 0, g = 0, b = 0;
                ktest::framePixel(x, y, r, g, b);
                differ += ((p >> 16) & 255) != r || ((p >> 8) & 255) != g || (p & 255) != b;
            }
        XDestroyImage(im);
        return differ;
    }

    DataFolder data;
    const std::string& folder = data.path;
    std::vector<std::unique_ptr<KGraphic>> owned;
    KWindow window;
    SDL_Window* sdl = nullptr;
    Display* dpy = nullptr;
    ::Window xwin = 0;
};

// A patterned background with a sprite that moves, a small one that blends
// over itself and, now and then, a large translucent wash: small changes go
// out over the engine's own connection (often enough to fill both halves of
// its shared memory in turn), large ones through SDL.
TEST_F(EngineScreen, TheWindowShowsEveryFrameSentInParts) {
    std::vector<Rgba> back(640 * 480), spr(24 * 24);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            back[y * 640 + x] = {uint8_t(x * 7 + y), uint8_t(y * 5 ^ x), uint8_t(x * y), 255};
    for (int i = 0; i < 24 * 24; ++i)
        spr[i] = i % 24 < 12 ? Rgba{250, 30, 30, 255} : Rgba{30, 30, 250, 120};
    KGraphic* b = load("back.png", 640, 480, back);
    KGraphic* s = load("sprite.png", 24, 24, spr);
    for (int f = 0; f < 90; ++f) {
        b->blitRect(0, 0, 640, 480, 0, 0);
        s->blitAlphaRect(0, 0, 24, 24, short(50 + 3 * f), short(60 + f));
        if (f % 30 >= 25)
            b->blitAlphaRectFx(0, 0, 640, 480, 0, 0, 0, 1, 0.3f, true);
        window.flipBackBuffer(true);
        ASSERT_EQ(differingPixels(), 0) << "frame " << f;
    }
    const ktest::FrameStats st = ktest::frameStats();
    EXPECT_GT(st.partial, 60);
    // Unwatched, the presenter itself waits for the server before it fills
    // a half again.
    for (int f = 0; f < 120; ++f) {
        b->blitRect(0, 0, 640, 480, 0, 0);
        s->blitAlphaRect(0, 0, 24, 24, short(400 - 3 * f), short(100 + 2 * f));
        window.flipBackBuffer(true);
    }
    EXPECT_EQ(differingPixels(), 0);
}

// Idle frames read nothing from the desktop while it sends nothing; a key
// sent then is seen within two frames all the same.
TEST_F(EngineScreen, AKeySentWhileIdleArrives) {
    for (int f = 0; f < 90; ++f)
        window.flipBackBuffer(true);
    ASSERT_FALSE(KInput::isPressed(K_VK_RIGHT));
    // From a connection of its own, as another program's input would come.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XKeyEvent key = {};
    key.type = KeyPress;
    key.display = other;
    key.window = xwin;
    key.root = DefaultRootWindow(other);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(other, XStringToKeysym("Right"));
    XSendEvent(other, xwin, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    XCloseDisplay(other);
    SDL_Delay(50);
    bool seen = false;
    for (int f = 0; f < 2 && !seen; ++f) {
        window.flipBackBuffer(true);
        seen = KInput::isPressed(K_VK_RIGHT);
    }
    EXPECT_TRUE(seen);
}

// Parked outside the window, the pointer is read from the desktop again
// before long even when nothing tells the game it moved (another program
// warped it).
TEST_F(EngineScreen, APointerMovedOutsideTheWindowIsReadAgain) {
    parkPointerOutside();
    ASSERT_EQ(KInput::getMouseX(), 640);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XWarpPointer(other, None, xwin, 0, 0, 0, 0, 700, 520);
    XCloseDisplay(other);
    SDL_Delay(50);
    for (int f = 0; f < 40; ++f)
        window.flipBackBuffer(true);
    EXPECT_EQ(KInput::getMouseX(), 700);
    EXPECT_EQ(KInput::getMouseY(), 520);
}

// A connection opened while SDL's video starts asks at once for the names
// SDL will ask for one at a time: Xlib then knows them without a request
// (a round trip each). Those opened at other times ask for nothing more.
TEST_F(EngineScreen, SdlsAtomNamesAreAskedForAtOnceAsItsConnectionOpens) {
    kengine::askSdlAtomsAtOnce(true);
    Display* starting = XOpenDisplay(nullptr);
    kengine::askSdlAtomsAtOnce(false);
    ASSERT_NE(starting, nullptr);
    for (const char* name : {"WM_PROTOCOLS", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_PING", "XdndAware"}) {
        const unsigned long before = NextRequest(starting);
        EXPECT_NE(XInternAtom(starting, name, True), 0u) << name;
        EXPECT_EQ(NextRequest(starting), before) << name << " was asked for on its own";
    }
    XCloseDisplay(starting);
    Display* later = XOpenDisplay(nullptr);
    ASSERT_NE(later, nullptr);
    const unsigned long before = NextRequest(later);
    XInternAtom(later, "XdndAware", True);
    EXPECT_EQ(NextRequest(later), before + 1);
    XCloseDisplay(later);
}

// Parked outside the window with nothing arriving, the pointer is asked for
// now and then only, not every frame.
TEST_F(EngineScreen, AnIdlePointerOutsideTheWindowIsAskedForNowAndThen) {
    parkPointerOutside();
    const unsigned long before = NextRequest(dpy);
    for (int f = 0; f < 300; ++f)
        window.flipBackBuffer(true);
    EXPECT_LE(NextRequest(dpy) - before, 300 / 30 + 5u);
}

// Keys held while the pointer is parked outside the window ask nothing of the
// desktop (a held key repeats some 25 times a second); other news that may
// tell of it are still heard at once.
TEST_F(EngineScreen, KeysWithThePointerParkedOutsideAskForNoPointer) {
    parkPointerOutside();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XKeyEvent key = {};
    key.display = other;
    key.window = xwin;
    key.root = DefaultRootWindow(other);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(other, XStringToKeysym("Right"));
    const unsigned long before = NextRequest(dpy);
    int pressed = 0;
    for (int k = 0; k < 20; ++k) {
        key.type = k % 2 ? KeyRelease : KeyPress;
        XSendEvent(other, xwin, True, KeyPressMask | KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
        XFlush(other);
        SDL_Delay(10);
        for (int f = 0; f < 3; ++f) {
            window.flipBackBuffer(true);
            pressed += KInput::isPressed(K_VK_RIGHT);
        }
    }
    EXPECT_GE(pressed, 10); // the keys arrived
    EXPECT_LE(NextRequest(dpy) - before, 60 / 30 + 2u);

    // The window moved away under the parked pointer is news of the pointer:
    // where it lies in the window is read at once. Three times, some frames
    // apart: not where a periodic look happens to fall.
    int wx = 0, wy = 0;
    ::Window child;
    XTranslateCoordinates(dpy, xwin, DefaultRootWindow(dpy), 0, 0, &wx, &wy, &child);
    for (int i = 1; i <= 3; ++i) {
        XMoveWindow(other, xwin, wx - 10 * i, wy - 5 * i);
        XFlush(other);
        SDL_Delay(50);
        for (int f = 0; f < 2; ++f)
            window.flipBackBuffer(true);
        EXPECT_EQ(KInput::getMouseX(), 640 + 10 * i) << i;
        EXPECT_EQ(KInput::getMouseY(), 480 + 5 * i) << i;
    }
    XCloseDisplay(other);
}

// The game reads each move of the system pointer at once; the desktop gets
// the frame's last one, in one warp, when the frame is presented.
TEST_F(EngineScreen, AFramesMovesOfTheSystemPointerGoOutAsOneWarp) {
    for (int f = 0; f < 10; ++f)
        window.flipBackBuffer(true);
    const unsigned long before = NextRequest(dpy);
    KInput::mousePointerTo(100, 100);
    EXPECT_EQ(KInput::getMouseX(), 100);
    KInput::mousePointerTo(200, 150);
    KInput::mousePointerTo(300, 250);
    EXPECT_EQ(KInput::getMouseX(), 300);
    EXPECT_EQ(KInput::getMouseY(), 250);
    EXPECT_EQ(NextRequest(dpy), before); // nothing sent yet
    window.flipBackBuffer(true);
    const unsigned long sent = NextRequest(dpy) - before;
    EXPECT_LE(sent, 5u); // one warp (three requests) and a look at the pointer; three warps take nine
    ::Window root, child;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    ASSERT_TRUE(XQueryPointer(dpy, xwin, &root, &child, &rx, &ry, &wx, &wy, &mask));
    EXPECT_EQ(wx, 300);
    EXPECT_EQ(wy, 250);
    for (int f = 0; f < 5; ++f)
        window.flipBackBuffer(true);
    EXPECT_EQ(KInput::getMouseX(), 300); // the motion it brings agrees
    EXPECT_EQ(KInput::getMouseY(), 250);
}

// A termination signal while the game sleeps between frames ends it with
// the next frame, not at the next pump SDL would get anyway.
TEST_F(EngineScreen, ASignalDuringTheSleepEndsTheGameAtOnce) {
    for (int f = 0; f < 10; ++f)
        window.flipBackBuffer(true);
    ASSERT_FALSE(window.isQuit());
    const pthread_t game = pthread_self();
    std::thread sender([game] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pthread_kill(game, SIGTERM);
    });
    int frames = 0;
    while (!window.isQuit() && frames < 30) {
        window.flipBackBuffer(true);
        ++frames;
    }
    sender.join();
    EXPECT_TRUE(window.isQuit());
    EXPECT_LE(frames, 2);
}

} // namespace
