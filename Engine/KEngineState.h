#pragma once
// State shared by the window, the pictures, input and the test harness.
// Private to the engine: the game never includes it.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "KFrame.h"
#include "KTest.h"

class KGraphic;
class KWindow;

namespace kengine {

struct InputState {
    bool keys[256] = {};
    // A key pressed since the last frame: a tap released again before the
    // frame read it still counts as held in that frame.
    bool keyLatch[256] = {};
    short mouseX = 0;
    short mouseY = 0;
    bool left = false;
    bool right = false;
    // A press seen as an event since the last frame: keeps a click that was
    // released again before the frame read the buttons.
    bool leftLatch = false;
    bool rightLatch = false;
    bool pointerShown = true;
};

// Where the 640 by 480 game area lies in the window (full screen scales it).
struct Viewport {
    int x = 0, y = 0, w = 640, h = 480;
};

struct EngineState {
    bool headlessForced = false;
    InputState input;
    bool focused = true;
    bool quit = false;
    int frames = 0;
    int pausedFlips = 0;
    std::function<void(int)> frameHook;
    std::function<void(int)> pauseHook;

    bool recording = false;
    std::vector<ktest::DrawCall> calls;

    // The game area's size, and a buffer of it for when the window's own
    // surface cannot hold the frame (no window, or a scaled full screen).
    int areaW = 640, areaH = 480;
    SDL_Surface* screen = nullptr;
    // The surface that holds the frame presented last (the screen buffer or
    // the window's surface); null while that is unknown.
    SDL_Surface* shown = nullptr;
    bool frameShown = false; // a frame was presented since resetEngine
    // The last frame, kept only once its window has closed.
    std::vector<Uint32> lastFrame; // XRGB row by row
    int lastFrameW = 0, lastFrameH = 0;

    // The frame being drawn and the one before (KFrame.cpp).
    std::vector<FrameOp> ops, lastOps;
    std::vector<Rect> opPixels;    // per operation of a changed frame: the pixels it may write
    std::vector<Rect> lastPixels;  // the same of lastOps, when lastPixelsKnown
    bool lastPixelsKnown = false;
    size_t opsDrawn = 0;           // leading operations already drawn (a picture changed)
    bool wholeFrame = true;        // the next frame is drawn whole
    std::vector<uint8_t> changed;  // per cell of the grid: changed in the last frame
    bool changedAny = false;       // some cell did
    std::vector<uint8_t> redraw;   // per cell: to be redrawn in this frame
    std::vector<uint8_t> openCells; // per cell: changed last frame, how this frame draws over it
    bool frameLost = true;         // the surface's pixels are not the frame before
    bool frameCheck = false;       // also draw every frame whole and compare
    bool generalBlits = false;     // tests: plain Fx blits too through the general mapping
    std::vector<Uint32> checkPixels;
    ktest::FrameStats frameStats;

    KWindow* window = nullptr; // the open window, if any
    Viewport viewport;
};

EngineState& state();

// Where a game area of gameW by gameH lies in a window of windowW by windowH:
// the whole window at the game's size, else scaled to fit, centred, with
// black bars (letterboxed).
Viewport letterbox(int gameW, int gameH, int windowW, int windowH);
// A window coordinate to a game coordinate along one axis, rounding down
// (also left of and above the game area, which give negative values).
short windowToGame(int pos, int offset, int size, int gameSize);
// The window coordinate that windowToGame reads as the game coordinate pos.
int gameToWindow(long pos, int offset, int size, int gameSize);

// Headless: forced by a test or asked for with TANDREL_HEADLESS=1.
bool headless();

// Pictures made by the factory are never deleted by the game: the engine
// keeps them, for the whole process.
void adoptPicture(KGraphic* picture);

// Releases every key and button (window active again, or tests).
void releaseInput();

// Defined with the window, which knows where the game area lies on screen:
// moves the system pointer to game coordinates, and shows or hides it.
void warpPointer(long x, long y);
void applyPointerVisibility();

// The pointer relative to the window's drawing area and the two buttons, read
// from the desktop (also over the title bar); false when it cannot be read.
bool queryDesktopPointer(SDL_Window* window, int& x, int& y, bool& left, bool& right);
// Whether the window's connection to the desktop holds events SDL has not
// read yet (true when it cannot tell): without any, pumping SDL's events
// would find nothing, and the pointer has not moved (SDL asks the X server
// for raw input, so every pointer motion and button anywhere arrives there).
// A thread of its own watches the connection, so asking costs no system call
// while nothing comes.
bool desktopEventsWaiting(SDL_Window* window);
// After SDL pumped the events: the connection is watched again.
void desktopEventsRead();
// Whether the events waiting there may tell of the pointer (true when it
// cannot tell): any but keys and property changes. A held key repeats some
// 25 times a second and SDL answers a key press with a property change;
// neither moves the pointer.
bool pointerNewsWaiting(SDL_Window* window);
// Sends the rectangles of the window surface to the screen without waiting
// for the desktop to take them (SDL's own update waits on a round trip);
// false when that cannot be done here and SDL must present (no X server on
// this machine that shares memory with us, or more than a quarter of the
// frame). They go over a connection of their own, so the window's connection
// sees no request and needs no look for events afterwards, and through
// memory shared with the server, so the requests carry no pixels.
bool presentRectsToDesktop(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count);
// Returns once the X server has handled what presentRectsToDesktop sent.
// Called before SDL presents: else an older part could land over SDL's
// newer frame.
void waitForDesktopPresents();
// While on, the next connection to an X server (SDL's, as its video starts)
// asks at once for the names SDL will ask for one by one.
void askSdlAtomsAtOnce(bool on);
// Before the window goes: forgets what was found out about it.
void forgetDesktopWindow();
// Without a window manager nobody resizes a window for full screen: place it
// on the desktop ourselves. Does nothing while a window manager runs.
void placeWithoutWindowManager(SDL_Window* window, int x, int y, int w, int h);

// With TANDREL_STARTUP_TRACE set: writes the step and the monotonic clock to
// standard error (the benchmark's start-up figures); otherwise nothing.
void traceStartup(const char* step);
// Called before the engine starts a thread: all threads allocate from one heap.
void oneAllocatorArena();
// Gives the heap's free pages back to the system (after start-up's buffers).
void releaseFreeHeap();

// Pictures decoded ahead: every picture in the registered archives is decoded
// on worker threads while the window opens, and loadPicture takes the result
// when its path names the same archive entry. Starting again while a batch
// exists does nothing; finishing (the window's end, forgetting the archives)
// waits for the workers and drops what no picture took. (Begun with the
// archive instead, the workers only slowed the audio start by 5 ms, and the
// pictures were no sooner ready.)
void startDecodingPictures();
void finishDecodingPictures();
struct DecodedPicture {
    std::vector<uint32_t> pixels; // ARGB, row by row
    int w = 0, h = 0;
    bool ok = false;
};
// The decoded picture for `path`; false when none was decoded ahead for it.
bool takeDecodedPicture(const char* path, DecodedPicture& out);

} // namespace kengine
