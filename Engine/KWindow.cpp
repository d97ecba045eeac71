#include "KWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include "KEngineShared.h"
#include "KEngineState.h"
#include "KFrame.h"
#include "KInput.h"
#include "KTest.h"

using Clock = std::chrono::steady_clock;

struct KWindowImpl {
    SDL_Window* window = nullptr; // none when headless
    std::thread faultingIn;       // the window surface's pages, until the first present
    bool videoInit = false;
    bool headless = false;
    bool fullscreen = false;
    int gameW = 640, gameH = 480;
    long fps = 60;
    bool paced = false;
    Clock::time_point nextFrame;
    // Left for a browser (launchURL): back to full screen once focus returns.
    bool returnToFullscreen = false;
    bool lostFocusSinceLeaving = false;
    int framesSinceLeaving = 0;
    // The window shows nothing of ours yet, was uncovered or changed size:
    // the next frame is sent to it whole, changed or not.
    bool presentWhole = true;
    kengine::Presented presented;
    std::vector<SDL_Rect> rects;
    // Frames since SDL last pumped the desktop's events, and since the
    // pointer was last read from the desktop.
    int framesSincePump = 0;
    int framesSinceQuery = 0;
    bool pointerKnown = false;
    // Counts what may change SDL's view of the window (a pump of its events,
    // a window operation, a warp of the pointer). The window's size and
    // surface, the pointer's focus and SDL's event queue are read from SDL
    // only when it moved on since they were last read.
    unsigned sdlChanges = 1;
    unsigned surfaceRead = 0, focusRead = 0, queueRead = 0;
    SDL_Surface* windowSurface = nullptr;
    bool pointerInside = false;
    // Where the game last moved the system pointer (game pixels), not yet
    // sent to the desktop: sent once before events are next read, so that
    // a frame's moves cost one warp and the first frame waits for none.
    bool warpPending = false;
    long warpX = 0, warpY = 0;
};

namespace {

using kengine::state;

// SDL scancode to the engine's physical key index (a key, not a character).
int keyIndex(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return K_VK_A + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return K_VK_0 + 1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return K_VK_F1 + (sc - SDL_SCANCODE_F1);
    switch (sc) {
    case SDL_SCANCODE_0: return K_VK_0;
    case SDL_SCANCODE_LEFT: return K_VK_LEFT;
    case SDL_SCANCODE_UP: return K_VK_UP;
    case SDL_SCANCODE_DOWN: return K_VK_DOWN;
    case SDL_SCANCODE_RIGHT: return K_VK_RIGHT;
    case SDL_SCANCODE_SPACE: return K_VK_SPACE;
    case SDL_SCANCODE_LSHIFT: return K_VK_L_SHIFT;
    case SDL_SCANCODE_RSHIFT: return K_VK_R_SHIFT;
    case SDL_SCANCODE_RETURN: return K_VK_RETURN;
    case SDL_SCANCODE_RCTRL: return K_VK_R_CONTROL;
    case SDL_SCANCODE_LCTRL: return K_VK_L_CONTROL;
    case SDL_SCANCODE_BACKSPACE: return K_VK_BACK;
    case SDL_SCANCODE_TAB: return K_VK_TAB;
    case SDL_SCANCODE_ESCAPE: return K_VK_ESCAPE;
    case SDL_SCANCODE_DELETE: return K_VK_DEL;
    case SDL_SCANCODE_PAGEUP: return K_VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return K_VK_NEXT;
    case SDL_SCANCODE_END: return K_VK_END;
    case SDL_SCANCODE_HOME: return K_VK_HOME;
    default: return -1;
    }
}

void updateViewport(KWindowImpl* p) {
    int w = p->gameW, h = p->gameH;
    if (p->window)
        SDL_GetWindowSize(p->window, &w, &h);
    state().viewport = kengine::letterbox(p->gameW, p->gameH, w, h);
}

void setPointerFromWindow(int x, int y) {
    const kengine::Viewport& v = state().viewport;
    KWindowImpl* p = state().window ? state().window->impl() : nullptr;
    const int gw = p ? p->gameW : 640, gh = p ? p->gameH : 480;
    state().input.mouseX = kengine::windowToGame(x, v.x, v.w, gw);
    state().input.mouseY = kengine::windowToGame(y, v.y, v.h, gh);
}

void handleEvent(KWindowImpl* p, const SDL_Event& e) {
    kengine::InputState& in = state().input;
    switch (e.type) {
    case SDL_QUIT:
        state().quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            state().quit = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            state().focused = false;
            if (p->returnToFullscreen)
                p->lostFocusSinceLeaving = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!state().focused)
                kengine::releaseInput(); // keys let go of while away stay not stuck
            state().focused = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateViewport(p);
            // SDL makes the window's surface anew: what it held is gone.
            if (state().shown != state().screen)
                state().shown = nullptr;
            p->presentWhole = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            p->presentWhole = true;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int k = keyIndex(e.key.keysym.scancode);
        if (k >= 0) {
            in.keys[k] = e.type == SDL_KEYDOWN;
            in.keyLatch[k] |= e.type == SDL_KEYDOWN;
        }
        break;
    }
    case SDL_MOUSEMOTION:
        setPointerFromWindow(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        setPointerFromWindow(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) {
            in.left = down;
            in.leftLatch |= down;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            in.right = down;
            in.rightLatch |= down;
        }
        break;
    }
    default:
        break;
    }
}

// Reads the events from the system once, then takes them from SDL's queue
// (polling would ask the system again for every event).
void pumpSdl(KWindowImpl* p) {
    SDL_PumpEvents();
    kengine::desktopEventsRead();
    p->framesSincePump = 0;
    ++p->sdlChanges;
}

void readQueue(KWindowImpl* p) {
    if (p->queueRead == p->sdlChanges)
        return; // nothing put into it since
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handleEvent(p, e);
    p->queueRead = p->sdlChanges;
}

void sendPendingWarp(KWindowImpl* p) {
    if (!p->warpPending)
        return;
    p->warpPending = false;
    if (!p->window)
        return;
    const kengine::Viewport& v = state().viewport;
    const int wx = kengine::gameToWindow(p->warpX, v.x, v.w, p->gameW);
    const int wy = kengine::gameToWindow(p->warpY, v.y, v.h, p->gameH);
    SDL_WarpMouseInWindow(p->window, wx, wy);
    p->pointerKnown = false;
    ++p->sdlChanges; // SDL queued the motion and may have moved the focus
}

void pumpEvents(KWindowImpl* p) {
    sendPendingWarp(p);
    pumpSdl(p);
    readQueue(p);
}

// SDL keeps a few timers of its own in its pump (a change of focus it holds
// back for a moment after a change of video mode, the screen saver it keeps
// away): it is pumped at least this often while the desktop sends nothing.
// A signal wakes the frame's sleep and is pumped at once.
const int kIdlePumpFrames = 60;
// The pointer outside the window is read again this often while nothing
// arrives, in case another program moved it.
const int kQuietFrames = 30;

// SDL reports no motion over the window's decorations: read the pointer and
// the buttons from the desktop, so the title bar gives a negative y and a
// held button is seen there too. While the pointer is inside the window and
// no button is held, SDL's own events tell all of it, and the desktop is not
// asked (a round trip to the X server); nor is it while nothing that could
// tell of the pointer arrived from the desktop since it was last asked (keys
// held while the game parks the pointer outside the window tell nothing).
void pollGlobalPointer(KWindowImpl* p, bool always = false) {
    if (!p->window || !state().focused)
        return;
    const kengine::InputState& in = state().input;
    if (p->focusRead != p->sdlChanges) {
        p->pointerInside = SDL_GetMouseFocus() == p->window;
        p->focusRead = p->sdlChanges;
    }
    if (!always && !in.left && !in.right && p->pointerInside)
        return;
    if (!always && p->pointerKnown && ++p->framesSinceQuery < kQuietFrames)
        return;
    int x = 0, y = 0;
    bool left = false, right = false;
    if (!kengine::queryDesktopPointer(p->window, x, y, left, right))
        return;
    p->pointerKnown = true;
    p->framesSinceQuery = 0;
    setPointerFromWindow(x, y);
    state().input.left = left;
    state().input.right = right;
}

// Events are pumped from the desktop only when it sent something (or now and
// then for SDL's timers), and SDL's queue is read when something may have
// put events into it.
void processEvents(KWindowImpl* p) {
    sendPendingWarp(p);
    kengine::InputState& in = state().input;
    in.leftLatch = in.rightLatch = false;
    for (bool& k : in.keyLatch)
        k = false;
    const bool news = !p->window || kengine::desktopEventsWaiting(p->window);
    if (news && p->pointerKnown && kengine::pointerNewsWaiting(p->window))
        p->pointerKnown = false;
    if (news || ++p->framesSincePump >= kIdlePumpFrames)
        pumpSdl(p);
    readQueue(p);
    pollGlobalPointer(p);
}

SDL_Surface* ensureScreen() {
    kengine::EngineState& s = state();
    if (!s.screen) {
        s.screen = SDL_CreateRGBSurfaceWithFormat(0, s.areaW, s.areaH, 32, SDL_PIXELFORMAT_RGB888);
        if (s.screen) {
            SDL_SetSurfaceBlendMode(s.screen, SDL_BLENDMODE_NONE);
            SDL_FillRect(s.screen, nullptr, 0);
        }
    }
    return s.screen;
}

void copyPixels(const SDL_Surface* from, SDL_Surface* to) {
    for (int y = 0; y < to->h; ++y)
        std::memcpy(static_cast<unsigned char*>(to->pixels) + y * to->pitch,
                    static_cast<const unsigned char*>(from->pixels) + y * from->pitch, to->w * 4);
}

// The surface that holds the frame: the window's own when it shows the game
// area unscaled and in our pixel format (no copy on the way to the screen),
// else a buffer of the game area that presenting scales into the window.
SDL_Surface* frameSurface(KWindowImpl* p) {
    kengine::EngineState& s = state();
    SDL_Surface* target = nullptr;
    if (p->window) {
        if (p->surfaceRead != p->sdlChanges) {
            updateViewport(p);
            p->windowSurface = SDL_GetWindowSurface(p->window);
            p->surfaceRead = p->sdlChanges;
        }
        SDL_Surface* ws = p->windowSurface;
        const kengine::Viewport& v = s.viewport;
        if (ws && ws->w == p->gameW && ws->h == p->gameH && v.x == 0 && v.y == 0 && v.w == p->gameW &&
            v.h == p->gameH && ws->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(ws))
            target = ws;
    }
    if (!target)
        target = ensureScreen();
    if (target != s.shown) {
        if (target && s.shown && s.shown == s.screen)
            copyPixels(s.screen, target);
        else
            s.frameLost = true;
        s.shown = target;
    }
    if (target != s.screen && s.screen) {
        SDL_FreeSurface(s.screen); // not needed while the window's surface holds the frame
        s.screen = nullptr;
    }
    return target;
}

// Before the window's surface is made anew (full screen on or off), its
// frame moves into the game-area buffer.
void keepFrameAside() {
    kengine::EngineState& s = state();
    if (!s.shown || s.shown == s.screen)
        return;
    if (ensureScreen())
        copyPixels(s.shown, s.screen);
    s.shown = s.screen;
}

kengine::Target targetOf(SDL_Surface* sf) {
    kengine::Target t;
    t.px = static_cast<Uint32*>(sf->pixels);
    t.w = sf->w;
    t.h = sf->h;
    t.pitch = sf->pitch / 4;
    t.cx1 = t.w;
    t.cy1 = t.h;
    return t;
}

// The window surface's pages are faulted in by the kernel on a thread of
// their own while the pictures load: drawing the first frame into the fresh
// surface took some 300 page faults otherwise (1.8 ms measured).
void startFaultingIn(KWindowImpl* p, SDL_Surface* sf) {
#if defined(MADV_POPULATE_WRITE)
    if (!sf || p->headless || p->faultingIn.joinable())
        return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = reinterpret_cast<uintptr_t>(sf->pixels) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(sf->pixels) + static_cast<size_t>(sf->pitch) * sf->h;
    try {
        p->faultingIn = std::thread([begin, end] {
            // Older kernels refuse the advice: the faults then come with the first frame.
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
        });
    } catch (const std::system_error&) {
    }
#else
    (void)p, (void)sf;
#endif
}

void finishFaultingIn(KWindowImpl* p) {
    if (p->faultingIn.joinable())
        p->faultingIn.join();
}

// SDL sends the window surface to the screen (the rectangles given, else all
// of it), after what the desktop's own path sent before.
void presentWithSdl(KWindowImpl* p, const SDL_Rect* rects = nullptr, int count = 0) {
    kengine::waitForDesktopPresents();
    if (rects)
        SDL_UpdateWindowSurfaceRects(p->window, rects, count);
    else
        SDL_UpdateWindowSurface(p->window);
}

// Draws what changed in the frame and sends that to the window.
void present(KWindowImpl* p) {
    kengine::EngineState& s = state();
    SDL_Surface* target = frameSurface(p);
    if (!target) {
        kengine::forgetFrames();
        return;
    }
    kengine::Presented& out = p->presented;
    finishFaultingIn(p);
    kengine::finishFrame(targetOf(target), out);
    s.frameShown = true;
    if (!p->window)
        return;
    const bool all = out.all || p->presentWhole;
    if (!all && out.rects.empty())
        return;
    p->presentWhole = false;
    if (target != s.screen) {
        if (all) {
            presentWithSdl(p);
            return;
        }
        p->rects.clear();
        for (const kengine::Rect& r : out.rects)
            p->rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
        // Small changes go out without waiting on the desktop; larger ones
        // through SDL, which waits for the server to read them.
        const int count = static_cast<int>(p->rects.size());
        if (!kengine::presentRectsToDesktop(p->window, target, p->rects.data(), count))
            presentWithSdl(p, p->rects.data(), count);
        return;
    }
    SDL_Surface* screen = s.screen;
    SDL_Surface* ws = SDL_GetWindowSurface(p->window);
    if (!ws)
        return;
    const kengine::Viewport& v = s.viewport;
    SDL_Rect dst = {v.x, v.y, v.w, v.h};
    if (v.w == screen->w && v.h == screen->h && v.x == 0 && v.y == 0 && ws->w == v.w && ws->h == v.h) {
        SDL_BlitSurface(screen, nullptr, ws, nullptr);
    } else {
        SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
        SDL_BlitScaled(screen, nullptr, ws, &dst); // nearest sampling
    }
    presentWithSdl(p);
}

// Blocks while the window is in the background; returns once it is the
// active window again (or a quit was asked for), with every input released.
void pauseWhileInBackground(KWindowImpl* p) {
    kengine::EngineState& s = state();
    if (s.focused || s.quit)
        return;
    ++s.pausedFlips;
    if (p->returnToFullscreen)
        p->lostFocusSinceLeaving = true;
    if (p->headless) {
        for (int wait = 0; !s.focused && !s.quit; ++wait) {
            if (!s.pauseHook || wait >= 1000000) {
                s.focused = true;
                break;
            }
            s.pauseHook(wait);
        }
    } else {
        while (!s.focused && !s.quit) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100))
                handleEvent(p, e);
            ++p->sdlChanges;
        }
    }
    kengine::releaseInput();
    p->paced = false; // no burst of frames to catch up
}

// A signal wakes the sleep: SDL turns it into a quit event when pumped.
void sleepUntil(KWindowImpl* p, Clock::time_point until) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    const timespec t = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR)
        pumpSdl(p);
}

// Waits until a frame period has passed since the previous frame; the
// remainder carries over so the average rate is the cap.
void pace(KWindowImpl* p) {
    if (p->headless || p->fps <= 0)
        return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / p->fps));
    const auto now = Clock::now();
    if (!p->paced) {
        p->paced = true;
        p->nextFrame = now + period;
        return;
    }
    if (now < p->nextFrame)
        sleepUntil(p, p->nextFrame);
    p->nextFrame += period;
    // Far behind (a slow frame, a drag of the window): start afresh rather
    // than rush several frames.
    if (now > p->nextFrame + period)
        p->nextFrame = now + period;
}

// Full screen covers the window's display; a window is centred on it.
void placeOnDesktop(KWindowImpl* p) {
    SDL_Rect d;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(p->window)), &d) != 0)
        return;
    if (p->fullscreen)
        kengine::placeWithoutWindowManager(p->window, d.x, d.y, d.w, d.h);
    else
        kengine::placeWithoutWindowManager(p->window, d.x + (d.w - p->gameW) / 2, d.y + (d.h - p->gameH) / 2, p->gameW,
                                           p->gameH);
}

void setFullscreen(KWindowImpl* p, bool on) {
    p->fullscreen = on;
    if (!p->window)
        return;
    keepFrameAside();
    p->presentWhole = true;
    SDL_SetWindowFullscreen(p->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on)
        SDL_SetWindowSize(p->window, p->gameW, p->gameH);
    placeOnDesktop(p);
    pumpEvents(p);
    updateViewport(p);
}

void leaveFullscreenForBrowser() {
    KWindow* w = state().window;
    if (!w || !w->impl()->fullscreen)
        return;
    KWindowImpl* p = w->impl();
    setFullscreen(p, false);
    p->returnToFullscreen = true;
    p->lostFocusSinceLeaving = false;
    p->framesSinceLeaving = 0;
}

// After leaving full screen for a browser: back once the user returns to the
// game, or after two seconds when the browser never took the focus.
void maybeReturnToFullscreen(KWindowImpl* p) {
    if (!p->returnToFullscreen)
        return;
    ++p->framesSinceLeaving;
    const bool back = p->lostFocusSinceLeaving ? state().focused : p->framesSinceLeaving > 2 * 60;
    if (back) {
        p->returnToFullscreen = false;
        setFullscreen(p, true);
    }
}

// One environment variable set for a while, then put back as it was.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value, bool onlyWhenUnset) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old)
            m_old = old;
        m_set = !(onlyWhenUnset && m_had);
        if (m_set)
            setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (!m_set)
            return;
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;
    const char* m_name;
    std::string m_old;
    bool m_had = false, m_set = false;
};

// Starting SDL's video on X11 opens Xlib's input method, which reads the
// compose table of the locale named by the environment (half a megabyte of
// text for the UTF-8 locales); the game takes no text input, so SDL sees the
// plain C locale there and an empty compose table. Where no session bus is
// named, libdbus would fork a launcher to find one for SDL; the game needs
// none. All are put back afterwards, for the browser that launchURL starts.
// The names of X atoms SDL needs are asked for in one round trip, not forty.
bool startVideo() {
    EnvironmentOverride locale("LC_ALL", "C", false);
    EnvironmentOverride compose("XCOMPOSEFILE", "/dev/null", false);
    EnvironmentOverride bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", true);
    kengine::askSdlAtomsAtOnce(true);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    kengine::askSdlAtomsAtOnce(false);
    return started;
}

// SDL falls back to its invisible drivers when no display can be reached;
// those count only when asked for by name.
bool onRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked)
        return true;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// The last frame outlives its window for the tests' frame capture.
void keepLastFrame() {
    kengine::EngineState& s = state();
    if (s.frameShown && s.shown) {
        const SDL_Surface* f = s.shown;
        s.lastFrameW = f->w;
        s.lastFrameH = f->h;
        s.lastFrame.resize(static_cast<size_t>(f->w) * f->h);
        for (int y = 0; y < f->h; ++y)
            std::memcpy(&s.lastFrame[static_cast<size_t>(y) * f->w],
                        static_cast<const unsigned char*>(f->pixels) + y * f->pitch, f->w * 4);
    }
    s.frameShown = false;
    s.shown = nullptr;
    s.frameLost = true;
    kengine::forgetFrames();
}

void destroyWindow(KWindowImpl* p) {
    finishFaultingIn(p);
    kengine::EngineState& s = state();
    keepLastFrame();
    if (s.screen)
        SDL_FreeSurface(s.screen);
    s.screen = nullptr;
    kengine::forgetDesktopWindow();
    if (p->window)
        SDL_DestroyWindow(p->window);
    p->window = nullptr;
    ++p->sdlChanges;
    if (p->videoInit)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    p->videoInit = false;
}

} // namespace

namespace kengine {

Viewport letterbox(int gameW, int gameH, int windowW, int windowH) {
    Viewport v;
    v.w = gameW;
    v.h = gameH;
    if (gameW <= 0 || gameH <= 0 || windowW <= 0 || windowH <= 0 || (windowW == gameW && windowH == gameH))
        return v;
    if (static_cast<long>(windowW) * gameH <= static_cast<long>(windowH) * gameW) {
        v.w = windowW;
        v.h = static_cast<int>(static_cast<long>(windowW) * gameH / gameW);
    } else {
        v.h = windowH;
        v.w = static_cast<int>(static_cast<long>(windowH) * gameW / gameH);
    }
    v.x = (windowW - v.w) / 2;
    v.y = (windowH - v.h) / 2;
    return v;
}

short windowToGame(int pos, int offset, int size, int gameSize) {
    if (size <= 0)
        return 0;
    const long v = static_cast<long>(pos - offset) * gameSize;
    const long q = v >= 0 ? v / size : -((-v + size - 1) / size);
    return static_cast<short>(std::max(-32768L, std::min(32767L, q)));
}

int gameToWindow(long pos, int offset, int size, int gameSize) {
    if (gameSize <= 0)
        return offset;
    // The first window pixel of that game pixel: rounding up, as rounding
    // down lands in the game pixel before whenever the area is scaled.
    const long long n = static_cast<long long>(pos) * size;
    const long long q = n >= 0 ? (n + gameSize - 1) / gameSize : -(-n / gameSize);
    return offset + static_cast<int>(std::max(-1000000000LL, std::min(1000000000LL, q)));
}

void warpPointer(long x, long y) {
    x = std::max(-32768L, std::min(32767L, x));
    y = std::max(-32768L, std::min(32767L, y));
    InputState& in = state().input;
    in.mouseX = static_cast<short>(x);
    in.mouseY = static_cast<short>(y);
    KWindow* w = state().window;
    if (!w || !w->impl()->window)
        return;
    KWindowImpl* p = w->impl();
    p->warpPending = true;
    p->warpX = x, p->warpY = y;
}

void applyPointerVisibility() {
    // Not before the first frame is up: hiding makes a blank cursor, for
    // which Xcursor searches the cursor themes' files first (a millisecond
    // or more); the first present brings the pointer up to date.
    if (SDL_WasInit(SDL_INIT_VIDEO) && state().frames > 0)
        SDL_ShowCursor(state().input.pointerShown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace kengine

bool kengine::drawingTarget(Target& t) {
    KWindow* w = state().window;
    SDL_Surface* sf = w ? frameSurface(w->impl()) : nullptr;
    if (!sf)
        return false;
    t = targetOf(sf);
    return true;
}

bool ktest::windowFullScreen() { return state().window && state().window->impl()->fullscreen; }

KWindow::KWindow() : m_impl(new KWindowImpl) {}

KWindow::~KWindow() {
    destroyWindow(m_impl);
    kengine::finishDecodingPictures();
    if (state().window == this) {
        state().window = nullptr;
        kengine::leaveFullscreenHook = nullptr;
    }
    delete m_impl;
}

bool KWindow::createGameWindow(long width, long height, long, bool windowed, const char* title, long) {
    KWindowImpl* p = m_impl;
    destroyWindow(p);
    if (state().window && state().window != this)
        return false; // one game window at a time
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return false;
    p->gameW = static_cast<int>(width);
    p->gameH = static_cast<int>(height);
    p->headless = kengine::headless();
    p->fullscreen = !windowed;
    p->paced = false;
    p->presentWhole = true;
    kengine::EngineState& s = state();
    s.areaW = p->gameW;
    s.areaH = p->gameH;
    if (const char* check = std::getenv("TANDREL_FRAME_CHECK"))
        s.frameCheck = s.frameCheck || (*check && std::strcmp(check, "0") != 0);
    s.window = this;
    s.quit = false;
    s.focused = true;
    s.viewport = kengine::Viewport();
    s.viewport.w = p->gameW;
    s.viewport.h = p->gameH;
    kengine::leaveFullscreenHook = leaveFullscreenForBrowser;
    // The pictures come next: they decode while the window opens.
    kengine::startDecodingPictures();

    if (p->headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        p->videoInit = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    } else {
        // Measured: SDL's own framebuffer on the X11 window costs far less
        // than presenting through an accelerated (OpenGL) path on machines
        // without a GPU.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        p->videoInit = startVideo();
        // A busy X server can refuse a connection for a moment: try again
        // before taking the display for missing.
        const char* display = std::getenv("DISPLAY");
        for (int attempt = 0; attempt < 5 && display && *display && !(p->videoInit && onRealDisplay()); ++attempt) {
            if (p->videoInit)
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            p->videoInit = startVideo();
        }
        kengine::traceStartup("video started");
        if (p->videoInit) {
            Uint32 flags = SDL_WINDOW_SHOWN | (p->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            p->window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, p->gameW,
                                         p->gameH, flags);
            if (p->window && p->fullscreen)
                placeOnDesktop(p);
            kengine::traceStartup("window created");
        }
        if (!p->window || !onRealDisplay()) {
            // Nobody could see or close the game: end the run instead of
            // playing on in an invisible window.
            std::fprintf(stderr, "Tandrel: no display to open the game window on\n");
            kengine::forgetDesktopWindow();
            if (p->window)
                SDL_DestroyWindow(p->window);
            p->window = nullptr;
            s.quit = true;
        }
    }

    kengine::applyPointerVisibility();
    if (p->window) {
        // The window's first events (SDL answers the focus with a dozen
        // round trips to the X server) are pumped after the first frame is
        // up; the pointer is asked for now, for the first frame to draw.
        updateViewport(p);
        pollGlobalPointer(p, true);
        startFaultingIn(p, frameSurface(p));
    }
    return frameSurface(p) != nullptr && (p->headless || p->window != nullptr);
}

bool KWindow::toggleFullScreen(bool fullscreen) {
    m_impl->returnToFullscreen = false;
    setFullscreen(m_impl, fullscreen);
    return true;
}

bool KWindow::isQuit() { return state().quit; }

bool KWindow::hasFocus() { return state().focused; }

void KWindow::setMaxFrameRate(long fps) { m_impl->fps = fps; }

void KWindow::flipBackBuffer(bool) {
    KWindowImpl* p = m_impl;
    const bool first = state().frames == 0;
    if (first)
        kengine::traceStartup("first frame drawn");
    present(p);
    if (first)
        kengine::traceStartup("first frame presented");
    ++state().frames;
    if (first)
        kengine::applyPointerVisibility();
    processEvents(p);
    pauseWhileInBackground(p);
    maybeReturnToFullscreen(p);
    pace(p);
    if (state().frameHook) {
        // A copy: the hook may replace itself.
        std::function<void(int)> hook = state().frameHook;
        hook(state().frames);
    }
}
