#include "KSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "KEngineState.h"
#include "KResource.h"
#include "KTest.h"

// A small mixer on SDL's audio callback: every loaded sample is converted to
// the device's format once; voices are play positions into it.

struct KSoundImpl {
    std::vector<float> frames; // interleaved stereo at the device rate
    int volume = 100;
    bool loop = false;
    std::vector<long> voices; // play position in frames, -1 while idle
    int started = 0;          // voices started so far (read by tests)
};

namespace {

// Longest sample accepted, in seconds, and the highest rate (beyond any
// recording format in use).
const double kMaxSeconds = 300;
const int kMaxRate = 768000;

SDL_AudioDeviceID g_device = 0;
bool g_deviceTried = false;
SDL_AudioSpec g_spec;
int g_sampleVolume = 100;
// Every sound, guarded by the device lock. Never destroyed: the audio thread
// may still mix while the process exits.
std::vector<KSoundImpl*>& g_sounds = *new std::vector<KSoundImpl*>;

void mix(void*, Uint8* stream, int len) {
    float* out = reinterpret_cast<float*>(stream);
    int frames = len / static_cast<int>(sizeof(float) * 2);
    std::fill(out, out + frames * 2, 0.0f);
    float global = g_sampleVolume / 100.0f;
    for (KSoundImpl* s : g_sounds) {
        long total = static_cast<long>(s->frames.size() / 2);
        if (total == 0)
            continue;
        float gain = global * s->volume / 100.0f;
        for (long& pos : s->voices) {
            for (int i = 0; i < frames && pos >= 0; ++i) {
                out[2 * i] += s->frames[2 * pos] * gain;
                out[2 * i + 1] += s->frames[2 * pos + 1] * gain;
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

bool KSound::loadSample(const char* path, int volume, bool loop, short voices) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!g_device || !KResource::loadResource(path, data, size))
        return false;
    SDL_AudioSpec spec;
    Uint8* pcm = nullptr;
    Uint32 pcmLen = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    bool decoded = rw && SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &pcmLen) != nullptr;
    delete[] data;
    if (!decoded)
        return false;

    // The game's sounds last seconds. A damaged rate of a few Hz would turn a
    // small file into hours of sound at the device's rate, and one of
    // millions overflows the converter's arithmetic; such samples are refused.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || spec.freq > kMaxRate || frameBytes <= 0 ||
        double(pcmLen / frameBytes) / spec.freq > kMaxSeconds) {
        SDL_FreeWAV(pcm);
        return false;
    }

    std::vector<float> frames;
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, g_spec.freq);
    bool ok = stream && SDL_AudioStreamPut(stream, pcm, static_cast<int>(pcmLen)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        frames.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got = SDL_AudioStreamGet(stream, frames.data(), static_cast<int>(frames.size() * sizeof(float)));
        frames.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
        frames.resize(frames.size() & ~static_cast<size_t>(1));
    }
    if (stream)
        SDL_FreeAudioStream(stream);
    SDL_FreeWAV(pcm);
    if (!ok)
        return false;

    DeviceLock lock;
    m_impl->frames.swap(frames);
    m_impl->volume = std::min(100, std::max(0, volume));
    m_impl->loop = loop;
    m_impl->voices.assign(static_cast<size_t>(std::max<short>(1, voices)), -1);
    kengine::traceStartup("sample loaded");
    return true;
}

void KSound::playSample() {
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

int ktest::timesStarted(KSound* sound) {
    DeviceLock lock;
    return sound ? sound->impl()->started : 0;
}

void KSound::setGlobalVolumes(int, int sampleVolume) {
    // The game plays no music streams; only the sample volume matters.
    DeviceLock lock;
    g_sampleVolume = std::min(100, std::max(0, sampleVolume));
}
