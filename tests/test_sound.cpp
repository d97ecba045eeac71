// The sample front: volume clamping and samples that are never doubled.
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

} // namespace
