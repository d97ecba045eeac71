#include "KSound.h"

#include <SDL.h>
#if defined(__linux__)
#include <pthread.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "KEngineState.h"
#include "KResource.h"
#include "KTest.h"

// A small mixer on SDL's audio callback: every loaded sample is converted to
// the device's format once, the first time it plays (none is needed for the
// first frame); voices are play positions into it.
//
// SDL's audio thread wakes dozens of times a second even when every voice is
// silent, so the device is open only while something sounds: the first voice
// started asks for it, and it closes once every voice has been idle for the
// silence time. Opening and closing (which waits for SDL's thread) happen on a
// thread of our own, never on the game's. The sounds, their voices and the
// volume are guarded by the mixer's own lock, which the callback takes too,
// so playing and stopping work the same whether or not the device is open.

struct KSoundImpl {
    // Interleaved at the device rate: one channel when all of the sample's
    // channels are the same (every sound of the game), which the mixer plays
    // on both sides, else two.
    std::vector<float> frames;
    int channels = 1;
    int volume = 100;
    bool loop = false;
    std::vector<long> voices; // play position in frames, -1 while idle
    int started = 0;          // voices started so far (read by tests)
    // The file's samples until the first play converts them; main thread only.
    std::vector<Uint8> pending;
    SDL_AudioSpec pendingSpec = {};
};

namespace {

using Clock = std::chrono::steady_clock;

// Longest sample accepted, in seconds, the lowest and highest rates and the
// most channels (beyond any recording format in use). SDL's resampler takes
// working buffers that grow with the channels and the ratio to the device's
// rate.
const double kMaxSeconds = 300;
const int kMinRate = 4000;
const int kMaxRate = 768000;
const int kMaxChannels = 8;
// A sample as the mixer holds it (float stereo at the device's rate) may take
// at most this many times its file's bytes: 8-bit mono at 2.8 kHz, or 4-bit
// ADPCM at 5.5 kHz. Beyond it a few bytes at a crawling rate would still
// turn into a huge buffer.
const double kMaxGrowth = 128;
// The device is opened with no changes allowed, so it always runs at this
// rate and samples can be converted before it exists.
const int kDeviceRate = 44100;
// Idle time before the device closes. Menu clicks and steps come well within
// it, so a burst of sounds opens the device once; past it the player is
// reading or thinking, and the device's thread stops.
const Clock::duration kSilence = std::chrono::milliseconds(2000);

// While a voice plays the device thread looks again after the silence time,
// but never sooner than this.
const Clock::duration kLeastWait = std::chrono::milliseconds(100);

enum class Device { Closed, Opening, Open, Closing, Failed };

struct Mixer {
    std::mutex lock;
    std::condition_variable wake; // the device thread waits on it
    std::vector<KSoundImpl*> sounds;
    int sampleVolume = 100;
    Device device = Device::Closed;
    bool threadStarted = false;
    Clock::time_point lastHeard; // the last callback that mixed a voice
    Clock::duration silence = kSilence;
    bool recording = false; // tests: keep what the device mixes
    std::vector<float> recorded;
};

// Never destroyed: the device thread and SDL's audio thread may still use it
// while the process exits.
Mixer& mixer() {
    static Mixer* m = new Mixer;
    return *m;
}

long frameCount(const KSoundImpl* s) { return static_cast<long>(s->frames.size() / s->channels); }

// Left and right of one frame of a converted sample.
inline void frameAt(const KSoundImpl* s, long pos, float& left, float& right) {
    if (s->channels == 1) {
        left = right = s->frames[pos];
    } else {
        left = s->frames[2 * pos];
        right = s->frames[2 * pos + 1];
    }
}

bool anyVoice(const Mixer& m) {
    for (const KSoundImpl* s : m.sounds)
        for (long pos : s->voices)
            if (pos >= 0)
                return true;
    return false;
}

// Mixes into `out`; the caller holds the mixer's lock. True when a voice
// played.
bool mixLocked(Mixer& m, float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    bool heard = false;
    float global = m.sampleVolume / 100.0f;
    for (KSoundImpl* s : m.sounds) {
        long total = frameCount(s);
        if (total == 0)
            continue;
        float gain = global * s->volume / 100.0f;
        for (long& pos : s->voices) {
            heard = heard || pos >= 0;
            for (int i = 0; i < frames && pos >= 0; ++i) {
                float left, right;
                frameAt(s, pos, left, right);
                out[2 * i] += left * gain;
                out[2 * i + 1] += right * gain;
                if (++pos >= total)
                    pos = s->loop ? 0 : -1;
            }
        }
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::min(1.0f, std::max(-1.0f, out[i]));
    return heard;
}

// SDL's audio callback.
void mix(void*, Uint8* stream, int len) {
    Mixer& m = mixer();
    float* out = reinterpret_cast<float*>(stream);
    const int frames = len / static_cast<int>(sizeof(float) * 2);
    std::lock_guard<std::mutex> hold(m.lock);
    if (mixLocked(m, out, frames))
        m.lastHeard = Clock::now();
    if (m.recording)
        m.recorded.insert(m.recorded.end(), out, out + frames * 2);
}

bool headlessAudio() {
    const char* headless = getenv("TANDREL_HEADLESS");
    return headless && *headless && strcmp(headless, "0") != 0;
}

// Device thread only. SDL_AudioInit chooses the driver by name, where
// SDL_InitSubSystem would take it from a hint and count subsystems that the
// game's thread initialises at the same time.
SDL_AudioDeviceID openDevice() {
    static bool initialised = false;
    if (!initialised)
        initialised = SDL_AudioInit(headlessAudio() ? "dummy" : nullptr) == 0;
    SDL_AudioSpec want, got;
    SDL_zero(want);
    want.freq = kDeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = mix;
    SDL_AudioDeviceID device = initialised ? SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0) : 0;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (device == 0 && !(driver && strcmp(driver, "dummy") == 0)) {
        // No sound card (a server, CI): play into nothing so timing still works.
        initialised = SDL_AudioInit("dummy") == 0;
        if (initialised)
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    }
    if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
        kengine::traceStartup("audio device opened");
    }
    return device;
}

// Opens the device while a voice plays and closes it after the silence time
// with none; sleeps without a timeout while the device is closed. The lock is
// never held across SDL's calls: closing waits for SDL's thread, whose
// callback takes it.
void runDevice() {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), "TandrelAudio");
#endif
    Mixer& m = mixer();
    SDL_AudioDeviceID device = 0;
    std::unique_lock<std::mutex> hold(m.lock);
    for (;;) {
        if (m.device == Device::Closed) {
            if (!anyVoice(m)) {
                m.wake.wait(hold);
                continue;
            }
            m.device = Device::Opening;
            hold.unlock();
            device = openDevice();
            hold.lock();
            m.lastHeard = Clock::now();
            m.device = device ? Device::Open : Device::Failed;
            if (!device) {
                // Nothing will ever play them.
                for (KSoundImpl* s : m.sounds)
                    std::fill(s->voices.begin(), s->voices.end(), -1);
                return;
            }
        } else if (anyVoice(m)) {
            m.wake.wait_for(hold, std::max(m.silence, kLeastWait));
        } else if (Clock::now() - m.lastHeard < m.silence) {
            m.wake.wait_until(hold, m.lastHeard + m.silence);
        } else {
            m.device = Device::Closing;
            hold.unlock();
            SDL_CloseAudioDevice(device);
            hold.lock();
            device = 0;
            m.device = Device::Closed;
        }
    }
}

// Asks the device thread to open the device for a voice just started; the
// caller holds the lock.
void wantDevice(Mixer& m) {
    if (m.device == Device::Open)
        return;
    if (!m.threadStarted) {
        m.threadStarted = true;
        kengine::oneAllocatorArena();
        try {
            std::thread(runDevice).detach(); // runs until the process ends
        } catch (const std::system_error&) {
            m.device = Device::Failed;
        }
    }
    m.wake.notify_one();
}

uint32_t get32le(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

void put32le(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// SDL's reader allocates a chunk at the size it declares before reading it,
// so a few bytes claiming gigabytes would be taken at their word. The chunks
// are walked as SDL walks them (from byte 12, each padded to an even size)
// and a size that runs past the file is cut to what the file holds, which
// keeps a sample with an overlong data chunk playable. False when the bytes
// are no RIFF WAVE file.
bool fitChunksToFile(unsigned char* data, unsigned long size) {
    if (size < 12 || memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    if (get32le(data + 4) > size - 8)
        put32le(data + 4, static_cast<uint32_t>(size - 8));
    for (unsigned long pos = 12; pos + 8 <= size;) {
        const uint32_t length = get32le(data + pos + 4);
        const unsigned long room = size - pos - 8;
        if (length > room) {
            put32le(data + pos + 4, static_cast<uint32_t>(room));
            break;
        }
        pos += 8ul + length + (length & 1);
    }
    return true;
}

} // namespace

KSound::KSound() : m_impl(new KSoundImpl) {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    m.sounds.push_back(m_impl);
}

KSound::~KSound() {
    {
        // Once out of the list, no callback reaches it.
        Mixer& m = mixer();
        std::lock_guard<std::mutex> hold(m.lock);
        m.sounds.erase(std::remove(m.sounds.begin(), m.sounds.end(), m_impl), m.sounds.end());
    }
    delete m_impl;
}

namespace {

// The pending file samples to the device's rate as floats: a mono file to
// one channel, any other to two, kept as one when both are the same.
void convertPending(KSoundImpl* s) {
    if (s->pending.empty())
        return;
    std::vector<Uint8> pcm;
    pcm.swap(s->pending);
    const SDL_AudioSpec& spec = s->pendingSpec;
    int channels = spec.channels == 1 ? 1 : 2;
    std::vector<float> frames;
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, kDeviceRate);
    bool ok = stream && SDL_AudioStreamPut(stream, pcm.data(), static_cast<int>(pcm.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        frames.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got = SDL_AudioStreamGet(stream, frames.data(), static_cast<int>(frames.size() * sizeof(float)));
        frames.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
        frames.resize(frames.size() - frames.size() % channels);
    }
    if (stream)
        SDL_FreeAudioStream(stream);
    if (channels == 2) {
        bool same = true;
        for (size_t i = 0; i < frames.size() && same; i += 2)
            same = frames[i] == frames[i + 1];
        if (same) {
            for (size_t i = 0; i < frames.size() / 2; ++i)
                frames[i] = frames[2 * i];
            frames.resize(frames.size() / 2);
            channels = 1;
        }
    }
    frames.shrink_to_fit();
    std::lock_guard<std::mutex> hold(mixer().lock);
    s->frames.swap(frames);
    s->channels = channels;
}

} // namespace

bool KSound::loadSample(const char* path, int volume, bool loop, short voices) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!KResource::loadResource(path, data, size))
        return false;
    SDL_AudioSpec spec;
    Uint8* pcm = nullptr;
    Uint32 pcmLen = 0;
    SDL_RWops* rw = fitChunksToFile(data, size) ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr;
    bool decoded = rw && SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &pcmLen) != nullptr;
    delete[] data;
    if (!decoded)
        return false;

    // The game's sounds last seconds. A damaged rate of a few Hz would turn a
    // small file into hours of sound at the device's rate, and one of
    // millions overflows the converter's arithmetic; such samples are refused,
    // and so is one without a single whole frame.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const double seconds = frameBytes > 0 && spec.freq > 0 ? double(pcmLen / frameBytes) / spec.freq : 0;
    if (spec.freq < kMinRate || spec.freq > kMaxRate || spec.channels > kMaxChannels || frameBytes <= 0 ||
        pcmLen < Uint32(frameBytes) || seconds > kMaxSeconds ||
        seconds * kDeviceRate * 2 * sizeof(float) > kMaxGrowth * double(size)) {
        SDL_FreeWAV(pcm);
        return false;
    }

    // Kept as they are until the first play converts them.
    std::vector<Uint8> samples(pcm, pcm + pcmLen);
    SDL_FreeWAV(pcm);
    m_impl->pending.swap(samples);
    m_impl->pendingSpec = spec;

    std::vector<float> old;
    {
        std::lock_guard<std::mutex> hold(mixer().lock);
        old.swap(m_impl->frames); // freed outside the lock
        m_impl->volume = std::min(100, std::max(0, volume));
        m_impl->loop = loop;
        m_impl->voices.assign(static_cast<size_t>(std::max<short>(1, voices)), -1);
    }
    kengine::traceStartup("sample loaded");
    return true;
}

void KSound::playSample() {
    convertPending(m_impl);
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    if (m_impl->frames.empty())
        return;
    for (long& pos : m_impl->voices)
        if (pos < 0) {
            wantDevice(m);
            if (m.device == Device::Failed)
                return;
            pos = 0;
            ++m_impl->started;
            return;
        }
}

bool KSound::isPlaying() {
    std::lock_guard<std::mutex> hold(mixer().lock);
    for (long pos : m_impl->voices)
        if (pos >= 0)
            return true;
    return false;
}

void KSound::stopSample() {
    std::lock_guard<std::mutex> hold(mixer().lock);
    for (long& pos : m_impl->voices)
        pos = -1;
}

void KSound::setGlobalVolumes(int, int sampleVolume) {
    // The game plays no music streams; only the sample volume matters.
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    m.sampleVolume = std::min(100, std::max(0, sampleVolume));
}

int ktest::sampleVolume() {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.sampleVolume;
}

int ktest::audioDeviceRate() { return kDeviceRate; }

std::vector<float> ktest::sampleFrames(KSound* sound, int& storedChannels) {
    std::vector<float> stereo;
    storedChannels = 0;
    if (!sound)
        return stereo;
    KSoundImpl* s = sound->impl();
    convertPending(s);
    std::lock_guard<std::mutex> hold(mixer().lock);
    storedChannels = s->channels;
    const long total = frameCount(s);
    stereo.resize(static_cast<size_t>(total) * 2);
    for (long pos = 0; pos < total; ++pos)
        frameAt(s, pos, stereo[2 * pos], stereo[2 * pos + 1]);
    return stereo;
}

int ktest::timesStarted(KSound* sound) {
    std::lock_guard<std::mutex> hold(mixer().lock);
    return sound ? sound->impl()->started : 0;
}

void ktest::mixFrames(float* out, int frames) {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    mixLocked(m, out, frames);
}

bool ktest::audioDeviceOpen() {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.device == Device::Open;
}

void ktest::setAudioSilence(int milliseconds) {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    m.silence = milliseconds < 0 ? kSilence : std::chrono::milliseconds(milliseconds);
    m.wake.notify_one();
}

void ktest::recordDeviceOutput(bool on) {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    m.recording = on;
    m.recorded.clear();
}

std::vector<float> ktest::deviceOutput() {
    Mixer& m = mixer();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.recorded;
}
