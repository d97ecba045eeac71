/*
 * Owns the single engine state and gives tests direct access to it. Scripted keys, pointer, focus
 * and quit requests go into the same fields that the window's event handling fills. The hooks are
 * only stored here: flipBackBuffer calls them after it has presented the frame and processed
 * events, so input set in a hook is there for the next frame. Frame capture reads the picture back
 * through shownFrame.
 */
#include "KTest.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

#include "KEngineShared.h"
#include "KEngineState.h"

namespace kengine {

// Built on the first call, so code that runs during static initialisation can use it too.
EngineState& state() {
    static EngineState s;
    return s;
}

// The environment is read again on each call, but a window keeps the answer it got in
// createGameWindow. Unset, empty and "0" all mean no.
bool headless() {
    if (state().headlessForced)
        return true;
    const char* env = std::getenv("TANDREL_HEADLESS");
    return env && *env && std::strcmp(env, "0") != 0;
}

void releaseInput() {
    InputState& in = state().input;
    for (bool& k : in.keys)
        k = false;
    // The latches go too, or a press from before the release would still count in this frame.
    for (bool& k : in.keyLatch)
        k = false;
    in.left = in.right = false;
    in.leftLatch = in.rightLatch = false;
}

} // namespace kengine

namespace ktest {

using kengine::state;

void setHeadless(bool on) { state().headlessForced = on; }

// Leaves forced headless mode, the frame check and the recording as they are.
void resetEngine() {
    kengine::clearArchives();
    kengine::releaseInput();
    kengine::InputState& in = state().input;
    in.mouseX = in.mouseY = 0;
    in.pointerShown = true;
    state().focused = true;
    state().quit = false;
    state().frames = 0;
    state().pausedFlips = 0;
    // With this empty and frameShown false, shownFrame finds no source until the next present.
    state().lastFrame.clear();
    state().frameShown = false;
    state().frameStats = FrameStats();
    state().generalBlits = false;
    state().frameHook = nullptr;
    state().pauseHook = nullptr;
}

void setKey(int index, bool down) {
    if (index >= 0 && index <= 255) {
        state().input.keys[index] = down;
        state().input.keyLatch[index] = false;
    }
}

void releaseAllKeys() {
    for (bool& k : state().input.keys)
        k = false;
    for (bool& k : state().input.keyLatch)
        k = false;
}

void setMouse(int x, int y) {
    state().input.mouseX = static_cast<short>(x);
    state().input.mouseY = static_cast<short>(y);
}

void setButtons(bool left, bool right) {
    kengine::InputState& in = state().input;
    in.left = left;
    in.right = right;
    in.leftLatch = in.rightLatch = false;
}

void setFocus(bool focused) {
    // Only the change from unfocused to focused releases input; repeating setFocus(true) keeps
    // held keys.
    if (focused && !state().focused)
        kengine::releaseInput();
    state().focused = focused;
}

void requestQuit() { state().quit = true; }
bool pointerShown() { return state().input.pointerShown; }
int framesPresented() { return state().frames; }
int pausedFrames() { return state().pausedFlips; }

void setFrameHook(std::function<void(int frame)> hook) { state().frameHook = std::move(hook); }
void setPauseHook(std::function<void(int wait)> hook) { state().pauseHook = std::move(hook); }

// Calls recorded earlier stay in the list until clearRecording.
void startRecording() { state().recording = true; }
void stopRecording() { state().recording = false; }
std::vector<DrawCall>& recorded() { return state().calls; }
void clearRecording() { state().calls.clear(); }

void setFrameCheck(bool on) {
    state().frameCheck = on;
    state().checkPixels.clear();
}

FrameStats frameStats() { return state().frameStats; }

void setGeneralBlits(bool on) { state().generalBlits = on; }

namespace {

// The last presented frame: in the surface that holds it while its window is
// open, else the copy kept when the window closed.
struct Shown {
    // Borrowed from the surface or from lastFrame, so use it before either changes.
    const Uint32* px = nullptr;
    int w = 0, h = 0, pitch = 0; // pitch in pixels
};

bool shownFrame(Shown& f) {
    const kengine::EngineState& s = state();
    if (s.frameShown && s.shown) {
        f.px = static_cast<const Uint32*>(s.shown->pixels);
        // SDL gives the pitch in bytes, four to a pixel: 2560 becomes 640.
        f.w = s.shown->w, f.h = s.shown->h, f.pitch = s.shown->pitch / 4;
        return true;
    }
    if (s.lastFrame.empty())
        return false;
    f.px = s.lastFrame.data();
    f.w = s.lastFrameW, f.h = s.lastFrameH, f.pitch = s.lastFrameW;
    return true;
}

} // namespace

bool saveFrame(const std::string& pngPath) {
    Shown f;
    if (!shownFrame(f))
        return false;
    png_image image;
    // libpng requires the struct zeroed before the version is set.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(f.w);
    image.height = static_cast<png_uint_32>(f.h);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(static_cast<size_t>(f.w) * f.h * 3);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const Uint32 v = f.px[static_cast<size_t>(y) * f.pitch + x];
            unsigned char* o = &rgb[(static_cast<size_t>(y) * f.w + x) * 3];
            // Red sits in bits 16 to 23, so 0xFF8000 gives 255, 128, 0.
            o[0] = (v >> 16) & 0xFF;
            o[1] = (v >> 8) & 0xFF;
            o[2] = v & 0xFF;
        }
    // A row stride of 0 tells libpng that the rows are packed, as rgb is.
    const bool ok = png_image_write_to_file(&image, pngPath.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool framePixel(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b) {
    Shown f;
    // shownFrame must run first, as it fills in the size tested after it; on failure r, g and b
    // stay untouched.
    if (!shownFrame(f) || x < 0 || y < 0 || x >= f.w || y >= f.h)
        return false;
    const Uint32 v = f.px[static_cast<size_t>(y) * f.pitch + x];
    r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    return true;
}

} // namespace ktest
