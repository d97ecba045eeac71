#include "KTest.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

#include "KEngineShared.h"
#include "KEngineState.h"

namespace kengine {

EngineState& state() {
    static EngineState s;
    return s;
}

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
    for (bool& k : in.keyLatch)
        k = false;
    in.left = in.right = false;
    in.leftLatch = in.rightLatch = false;
}

} // namespace kengine

namespace ktest {

using kengine::state;

void setHeadless(bool on) { state().headlessForced = on; }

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
    state().lastFrame.clear();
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

void startRecording() { state().recording = true; }
void stopRecording() { state().recording = false; }
std::vector<DrawCall>& recorded() { return state().calls; }
void clearRecording() { state().calls.clear(); }

bool saveFrame(const std::string& pngPath) {
    const kengine::EngineState& s = state();
    if (s.lastFrame.empty())
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s.lastFrameW);
    image.height = static_cast<png_uint_32>(s.lastFrameH);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(s.lastFrame.size() * 3);
    for (size_t i = 0; i < s.lastFrame.size(); ++i) {
        const Uint32 v = s.lastFrame[i];
        rgb[i * 3] = (v >> 16) & 0xFF;
        rgb[i * 3 + 1] = (v >> 8) & 0xFF;
        rgb[i * 3 + 2] = v & 0xFF;
    }
    const bool ok = png_image_write_to_file(&image, pngPath.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool framePixel(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b) {
    const kengine::EngineState& s = state();
    if (s.lastFrame.empty() || x < 0 || y < 0 || x >= s.lastFrameW || y >= s.lastFrameH)
        return false;
    const Uint32 v = s.lastFrame[static_cast<size_t>(y) * s.lastFrameW + x];
    r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    return true;
}

} // namespace ktest
