// The sample front: volume clamping and samples that are never doubled; the
// engine's samples as the mixer plays them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "CSound.h"
#include "EngineFixtures.h"
#include "KMiscTools.h"
#include "KSound.h"
#include "KTest.h"
#include "TempFolder.h"

namespace {

using fixtures::squareWav;

TEST(Sound, VolumeIsClamped) {
    CSound sound;
    struct {
        int in, out;
    } cases[] = {{-5, 0}, {0, 0}, {55, 55}, {100, 100}, {150, 100}};
    for (auto& c : cases) {
        sound.setVolume(c.in);
        EXPECT_EQ(ktest::sampleVolume(), c.out) << c.in;
    }
}

TEST(Sound, PlayingSampleIsNotRestartedAndMissingFilesStaySilent) {
    DataFolder folder("tandrel_sound");
    const std::string& dir = folder.path;
    {
        std::ofstream f(dir + "/click.wav", std::ios::binary);
        f << squareWav(2000);
        std::ofstream g(dir + "/rollover.wav", std::ios::binary);
        g << "RIFF garbage that is no wave";
    }
    CSound sound;
    sound.loadSounds();
    sound.playSound(CSound::SND_CLICK);
    ASSERT_TRUE(sound.samples[CSound::SND_CLICK]->isPlaying());
    sound.playSound(CSound::SND_CLICK); // still playing: nothing happens
    sound.stopSound(CSound::SND_CLICK);
    EXPECT_FALSE(sound.samples[CSound::SND_CLICK]->isPlaying());
    sound.playSound(CSound::SND_CLICK);
    EXPECT_TRUE(sound.samples[CSound::SND_CLICK]->isPlaying());
    sound.stopSound(CSound::SND_CLICK);

    for (CSound::EnumSounds s : {CSound::SND_ROLLOVER, CSound::SND_PUSH}) {
        sound.playSound(s);
        EXPECT_FALSE(sound.samples[s]->isPlaying()) << s;
        sound.stopSound(s); // not playing: nothing to stop
    }
}

// A PCM WAV file of `frames` frames; `sample(frame, channel)` gives each value.
template <class F> std::string pcmWav(int rate, int channels, int bits, int frames, F sample) {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); };
    std::string data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const int v = sample(f, c);
            data += bits == 8 ? std::string(1, static_cast<char>(128 + v / 256)) : u16(static_cast<uint16_t>(v));
        }
    const int align = channels * bits / 8;
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(channels) +
           u32(rate) + u32(rate * align) + u16(align) + u16(bits) + "data" + u32(static_cast<uint32_t>(data.size())) +
           data;
}

// What the mixer played before samples were kept per channel: the whole file
// converted to interleaved float stereo at the device rate.
std::vector<float> stereoAtDeviceRate(const std::string& wav) {
    SDL_AudioSpec spec;
    Uint8* pcm = nullptr;
    Uint32 len = 0;
    std::vector<float> out;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &pcm, &len))
        return out;
    SDL_AudioStream* s = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2,
                                            ktest::audioDeviceRate());
    if (s && SDL_AudioStreamPut(s, pcm, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(s) == 0) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(s)) / sizeof(float));
        const int got = SDL_AudioStreamGet(s, out.data(), static_cast<int>(out.size() * sizeof(float)));
        out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
    }
    if (s)
        SDL_FreeAudioStream(s);
    SDL_FreeWAV(pcm);
    return out;
}

// Samples whose channels are all the same are kept once and converted when
// first played; either way they play exactly the frames of a full stereo
// conversion, and a sample with different channels stays stereo.
TEST(Sound, SamplesPlayTheFramesOfAStereoConversion) {
    ktest::setHeadless(true);
    DataFolder folder("tandrel_sound_frames");
    auto ramp = [](int f, int) { return (f * 97) % 20000 - 10000; };
    auto apart = [](int f, int c) { return c == 0 ? (f * 97) % 20000 - 10000 : ((f / 30) % 2 ? 7000 : -7000); };
    struct Case {
        const char* name;
        std::string wav;
        int channels; // kept
    } cases[] = {
        {"mono 16-bit 22.05 kHz", pcmWav(22050, 1, 16, 5000, ramp), 1},
        {"mono 8-bit 8 kHz", pcmWav(8000, 1, 8, 2000, ramp), 1},
        {"stereo, both sides the same, 48 kHz", pcmWav(48000, 2, 16, 4000, ramp), 1},
        {"stereo, sides apart, 44.1 kHz", pcmWav(44100, 2, 16, 4000, apart), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfs::writeFile(folder.path + "/s.wav", c.wav);
        KSound sound;
        ASSERT_TRUE(sound.loadSample(KMiscTools::makeFilePath("s.wav"), 100, false, 1));
        int kept = 0;
        const std::vector<float> played = ktest::sampleFrames(&sound, kept);
        const std::vector<float> expected = stereoAtDeviceRate(c.wav);
        ASSERT_GT(expected.size(), 1000u);
        EXPECT_EQ(kept, c.channels);
        EXPECT_TRUE(played == expected) << played.size() << " frames against " << expected.size();
        sound.playSample();
        EXPECT_TRUE(sound.isPlaying());
        sound.stopSample();
    }
}

} // namespace
