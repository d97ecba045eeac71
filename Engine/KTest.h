#pragma once
// Test-only access to the engine: headless running, scripted input, recording
// of picture operations and frame capture. The game never includes this.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KGraphic;
class KSound;

namespace ktest {

// Headless: no window (SDL's dummy video driver), drawing into memory only, no
// frame pacing.
// Call before the window is created (or set TANDREL_HEADLESS=1).
void setHeadless(bool on);
// Overrides the data folder chosen by KMiscTools::setFileSource; "" lets it
// choose again.
void setDataFolder(const std::string& folder);
// The folder that stands for /proc/self when the executable's path is looked
// up ("" for the real one).
void setProcSelf(const std::string& folder);
// Forget archives, pointer, key and button state, focus, quit request, frame
// count and hooks (between tests in one process).
void resetEngine();

// Input for the following frames (held states, as the window would report).
void setKey(int index, bool down);
void releaseAllKeys();
void setMouse(int x, int y); // game coordinates; y < 0 is over the title bar
void setButtons(bool left, bool right);
// Losing focus pauses the next flipBackBuffer until focus is regained: while
// paused it calls the pause hook again and again (wait = 0, 1, ...); the hook
// gives focus back with setFocus(true) or asks to quit. Without a pause hook
// the pause ends at once. Regaining focus releases every key and button.
void setFocus(bool focused);
void setPauseHook(std::function<void(int wait)> hook);
int pausedFrames(); // flips that paused since resetEngine
void requestQuit();
bool pointerShown();
int framesPresented();
bool windowFullScreen(); // the open window is full screen

// Called at the end of every flipBackBuffer with the number of the frame just
// presented (1 for the first); scripts set the next frame's input here.
void setFrameHook(std::function<void(int frame)> hook);

// Recording of every picture operation, whether or not the picture has pixels.
enum class Op { DrawRect, BlitRect, BlitAlphaRect, BlitAlphaRectFx, StretchAlphaRect };
struct DrawCall {
    Op op;
    const KGraphic* picture;
    std::string name; // picture's file name, e.g. "tiles.png"
    float sx1, sy1, sx2, sy2; // source (DrawRect: the screen rectangle)
    float dx1, dy1, dx2, dy2; // destination rectangle before turning and zoom
    float angle, zoom, blend;
    bool flipX, flipY;
    float cx, cy;
    float r, g, b, a; // blit colour in force (DrawRect: its colour)
};
void startRecording();
void stopRecording();
std::vector<DrawCall>& recorded();
void clearRecording();

// Drawing only what changed: frames drawn whole, redrawn in places, or left
// as they were. With the check on (or TANDREL_FRAME_CHECK=1 in the
// environment, which also reports on stderr), every presented frame is drawn
// whole a second time into a buffer of its own and compared pixel by pixel.
struct FrameStats {
    int whole = 0;
    int partial = 0;
    int unchanged = 0;
    long pixelsRedrawn = 0; // by the partial frames
    int mismatched = 0;     // frames that differ from drawing them whole
    int firstMismatch = 0;  // the number of the first such frame
};
void setFrameCheck(bool on);
FrameStats frameStats(); // since resetEngine

// blitAlphaRectFx neither turned nor scaled, at whole pixels, is drawn as a
// plain copy; with this on it takes the general mapping of turned blits, so
// that tests can compare the two.
void setGeneralBlits(bool on);

// Writes the last presented frame (640 by 480) as a PNG file.
bool saveFrame(const std::string& pngPath);
// One pixel of the last presented frame; false outside it or before any.
bool framePixel(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b);

// The global sample volume last set through KSound::setGlobalVolumes.
int sampleVolume();
// How many times the sound has started a voice (a time-independent "it played").
int timesStarted(KSound* sound);
// Mixes the next `frames` stereo frames of every playing sound into `out`,
// as the audio thread does, so that a test need not wait for it.
void mixFrames(float* out, int frames);

// Addresses passed to KMiscTools::launchURL; a headless run opens no browser.
std::vector<std::string>& launchedURLs();

// The audio device is open only while something sounds: the first voice
// started opens it (on a thread of the engine's own) and it closes once every
// voice has been idle for the silence time.
bool audioDeviceOpen();
// The silence time in milliseconds (below 0: the game's own).
void setAudioSilence(int milliseconds);
// Keeps every frame the open device mixes from now on (not mixFrames's),
// interleaved stereo; off forgets them.
void recordDeviceOutput(bool on);
std::vector<float> deviceOutput();

// What loading made of a sample or a picture, however the engine keeps it.
// The audio device's rate (the one asked for, whether or not it is open).
int audioDeviceRate();
// The sample's frames as the mixer plays them (left, right, ...), converted
// first as a play would; storedChannels tells how many it keeps (1 or 2).
std::vector<float> sampleFrames(KSound* sound, int& storedChannels);
// The picture's decoded pixels (ARGB, row by row) and size; false when empty.
bool picturePixels(KGraphic* picture, std::vector<uint32_t>& argb, int& w, int& h);

} // namespace ktest
