#include "KSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "KEngineState.h"
#include "KResource.h"
#include "KTest.h"

// A small mixer on SDL's audio callback: every loaded sample is converted to
// the device's format once, the first time it plays (none is needed for the
// first frame); voices are play positions into it.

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

SDL_AudioDeviceID g_device = 0;
bool g_deviceTried = false;
SDL_AudioSpec g_spec;
int g_sampleVolume = 100;
// Every sound, guarded by the device lock. Never destroyed: the audio thread
// may still mix while the process exits.
std::vector<KSoundImpl*>& g_sounds = *new std::vector<KSoundImpl*>;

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

void mix(void*, Uint8* stream, int len) {
    float* out = reinterpret_cast<float*>(stream);
    int frames = len / static_cast<int>(sizeof(float) * 2);
    std::fill(out, out + frames * 2, 0.0f);
    float global = g_sampleVolume / 100.0f;
    for (KSoundImpl* s : g_sounds) {
        long total = frameCount(s);
        if (total == 0)
            continue;
        float gain = global * s->volume / 100.0f;
        for (long& pos : s->voices) {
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
}

void openDevice() {
    if (g_deviceTried)
        return;
    g_deviceTried = true;
    const char* headless = getenv("TANDREL_HEADLESS");
    if (headless && *headless && strcmp(headless, "0") != 0)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = mix;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &g_spec, 0);
    if (g_device == 0) {
        // No sound card (a server, CI): play into nothing so timing still works.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &g_spec, 0);
    }
    if (g_device != 0)
        SDL_PauseAudioDevice(g_device, 0);
    kengine::traceStartup("audio device opened");
}

struct DeviceLock {
    DeviceLock() {
        if (g_device)
            SDL_LockAudioDevice(g_device);
    }
    ~DeviceLock() {
        if (g_device)
            SDL_UnlockAudioDevice(g_device);
    }
};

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
    openDevice();
    DeviceLock lock;
    g_sounds.push_back(m_impl);
}

KSound::~KSound() {
    {
        DeviceLock lock;
        g_sounds.erase(std::remove(g_sounds.begin(), g_sounds.end(), m_impl), g_sounds.end());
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
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, g_spec.freq);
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
    DeviceLock lock;
    s->frames.swap(frames);
    s->channels = channels;
}

} // namespace

bool KSound::loadSample(const char* path, int volume, bool loop, short voices) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!g_device || !KResource::loadResource(path, data, size))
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
        seconds * g_spec.freq * 2 * sizeof(float) > kMaxGrowth * double(size)) {
        SDL_FreeWAV(pcm);
        return false;
    }

    // Kept as they are until the first play converts them.
    std::vector<Uint8> samples(pcm, pcm + pcmLen);
    SDL_FreeWAV(pcm);
    m_impl->pending.swap(samples);
    m_impl->pendingSpec = spec;

    DeviceLock lock;
    m_impl->frames.clear();
    m_impl->frames.shrink_to_fit();
    m_impl->volume = std::min(100, std::max(0, volume));
    m_impl->loop = loop;
    m_impl->voices.assign(static_cast<size_t>(std::max<short>(1, voices)), -1);
    kengine::traceStartup("sample loaded");
    return true;
}

void KSound::playSample() {
    convertPending(m_impl);
    DeviceLock lock;
    if (m_impl->frames.empty())
        return;
    for (long& pos : m_impl->voices)
        if (pos < 0) {
            pos = 0;
            ++m_impl->started;
            return;
        }
}

bool KSound::isPlaying() {
    DeviceLock lock;
    for (long pos : m_impl->voices)
        if (pos >= 0)
            return true;
    return false;
}

void KSound::stopSample() {
    DeviceLock lock;
    for (long& pos : m_impl->voices)
        pos = -1;
}

int ktest::sampleVolume() { return g_sampleVolume; }

int ktest::audioDeviceRate() { return g_device ? g_spec.freq : 0; }

std::vector<float> ktest::sampleFrames(KSound* sound, int& storedChannels) {
    std::vector<float> stereo;
    storedChannels = 0;
    if (!sound)
        return stereo;
    KSoundImpl* s = sound->impl();
    convertPending(s);
    DeviceLock lock;
    storedChannels = s->channels;
    const long total = frameCount(s);
    stereo.resize(static_cast<size_t>(total) * 2);
    for (long pos = 0; pos < total; ++pos)
        frameAt(s, pos, stereo[2 * pos], stereo[2 * pos + 1]);
    return stereo;
}

int ktest::timesStarted(KSound* sound) {
    DeviceLock lock;
    return sound ? sound->impl()->started : 0;
}

void ktest::mixFrames(float* out, int frames) {
    DeviceLock lock;
    mix(nullptr, reinterpret_cast<Uint8*>(out), frames * static_cast<int>(sizeof(float) * 2));
}

void KSound::setGlobalVolumes(int, int sampleVolume) {
    // The game plays no music streams; only the sample volume matters.
    DeviceLock lock;
    g_sampleVolume = std::min(100, std::max(0, sampleVolume));
}
