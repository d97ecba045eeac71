// The sample front: volume clamping and samples that are never doubled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "CSound.h"
#include "KMiscTools.h"
#include "KSound.h"
#include "KTest.h"
#include "TempFolder.h"

namespace {

// A mono 16-bit WAV of `ms` milliseconds of a quiet square wave.
std::string wav(int ms) {
    const int rate = 22050, n = rate * ms / 1000;
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); };
    std::string data;
    for (int i = 0; i < n; ++i)
        data += u16(static_cast<uint16_t>((i / 50) % 2 ? 3000 : -3000));
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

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
        f << wav(2000);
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

} // namespace
