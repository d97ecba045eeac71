// The sample front: volume clamping and samples that are never doubled; the
// engine's samples as the mixer plays them; the audio device, open only while
// something sounds.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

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

using Clock = std::chrono::steady_clock;

// The names of the process's threads; one that ends while they are listed
// is left out (reading its name then fails).
std::vector<std::string> threadNames() {
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const int fd = open((task.path().string() + "/comm").c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        char buf[64];
        const ssize_t n = read(fd, buf, sizeof buf);
        close(fd);
        if (n <= 0)
            continue;
        const std::string name(buf, static_cast<size_t>(n));
        names.push_back(name.substr(0, name.find('\n')));
    }
    return names;
}

// SDL's audio threads, the ones that wake many times a second.
int sdlAudioThreads() {
    int n = 0;
    for (const std::string& name : threadNames())
        n += name.compare(0, 8, "SDLAudio") == 0;
    return n;
}

bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A short silence time and a closed device to start from, whatever the
// tests before left.
class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ktest::setAudioSilence(kSilenceMs);
        KSound::setGlobalVolumes(100, 100);
        ASSERT_TRUE(waitFor([] { return !ktest::audioDeviceOpen(); }));
        testfs::writeFile(folder.path + "/s.wav", squareWav(60));
    }
    void TearDown() override {
        ktest::recordDeviceOutput(false);
        ktest::setAudioSilence(-1);
    }
    bool load(KSound& s, bool loop = false) { return s.loadSample(KMiscTools::makeFilePath("s.wav"), 100, loop, 1); }

    static const int kSilenceMs = 150;
    DataFolder folder{"tandrel_sound_device"};
};

// Loading starts nothing; the first play opens the device, a looping voice
// keeps it open past the silence time, and it closes the silence time after
// the last voice ends, taking SDL's thread with it.
TEST_F(AudioDevice, OpensOnPlayAndClosesAfterTheSilence) {
    const std::vector<std::string> before = threadNames();
    {
        KSound s;
        ASSERT_TRUE(load(s));
        EXPECT_EQ(threadNames(), before);
        EXPECT_FALSE(ktest::audioDeviceOpen());
    }
    KSound s;
    ASSERT_TRUE(load(s, true));
    s.playSample();
    EXPECT_TRUE(s.isPlaying());
    ASSERT_TRUE(waitFor(ktest::audioDeviceOpen));
    EXPECT_TRUE(waitFor([] { return sdlAudioThreads() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * kSilenceMs));
    EXPECT_TRUE(ktest::audioDeviceOpen()) << "closed while a voice plays";

    s.stopSample();
    const auto stopped = Clock::now();
    ASSERT_TRUE(waitFor([] { return !ktest::audioDeviceOpen(); }));
    const auto closedAfter = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stopped).count();
    EXPECT_GE(closedAfter, kSilenceMs - 30);
    EXPECT_LT(closedAfter, kSilenceMs + 1000);
    EXPECT_TRUE(waitFor([] { return sdlAudioThreads() == 0; }));

    // And again for the next sound, which plays to its end.
    s.stopSample();
    ASSERT_TRUE(load(s));
    s.playSample();
    ASSERT_TRUE(waitFor(ktest::audioDeviceOpen));
    EXPECT_TRUE(waitFor([&] { return !s.isPlaying(); }));
    EXPECT_TRUE(waitFor([] { return !ktest::audioDeviceOpen() && sdlAudioThreads() == 0; }));
}

// A voice started while the device is closed plays from its first frame once
// the device runs: the device's first buffer begins with it, nothing is cut.
TEST_F(AudioDevice, AVoiceStartedWhileClosedIsHeardWhole) {
    KSound s;
    ASSERT_TRUE(load(s));
    int kept = 0;
    const std::vector<float> frames = ktest::sampleFrames(&s, kept);
    ASSERT_GT(frames.size(), 2000u);
    ktest::recordDeviceOutput(true);
    s.playSample();
    ASSERT_TRUE(waitFor([&] { return !s.isPlaying(); }));
    const std::vector<float> out = ktest::deviceOutput();
    ASSERT_GE(out.size(), frames.size());
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + frames.size(), out.end(), [](float v) { return v == 0; }));
}

// Sounds started, stopped and destroyed at every point of the device's
// opening, playing and closing (no silence time: it closes as each sound
// ends). None of it waits for the device (closing it waits for SDL's thread,
// ~20 ms); the sanitizer build catches a freed sound being mixed.
TEST_F(AudioDevice, StoppingAndDestroyingWhileItOpensOrClosesIsSafe) {
    ktest::setAudioSilence(0);
    testfs::writeFile(folder.path + "/s.wav", squareWav(10));
    int stalls = 0;
    for (int i = 0; i < 60; ++i) {
        std::unique_ptr<KSound> s(new KSound);
        ASSERT_TRUE(load(*s));
        auto start = Clock::now();
        s->playSample();
        auto took = Clock::now() - start;
        std::this_thread::sleep_for(std::chrono::microseconds(i * 250));
        start = Clock::now();
        if (i % 3 == 0) {
            s->stopSample();
            EXPECT_FALSE(s->isPlaying());
        }
        s.reset();
        took += Clock::now() - start;
        stalls += took > std::chrono::milliseconds(5);
    }
    EXPECT_LE(stalls, 5) << "of 60 sounds waited for the device";
    EXPECT_TRUE(waitFor([] { return !ktest::audioDeviceOpen() && sdlAudioThreads() == 0; }));
}

// The process ends in the middle of the device's work.
const char* const kExitEnv = "TANDREL_SOUND_EXIT";

// A copy of this program with kExitEnv set plays a sound and ends the process
// at once: while the device opens ("opening"), once it is open ("open"), or
// as it closes ("closing"). It never reaches the tests.
const bool g_exitChild = [] {
    const char* phase = std::getenv(kExitEnv);
    if (!phase)
        return false;
    const std::string wav = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tandrel_exit_" +
                            std::to_string(getpid()) + ".wav";
    testfs::writeFile(wav, squareWav(std::strcmp(phase, "closing") == 0 ? 5 : 500));
    ktest::setAudioSilence(0);
    static KSound* s = new KSound; // kept to the end, as the game keeps its sounds
    const bool loaded = s->loadSample(wav.c_str(), 100, false, 1);
    std::remove(wav.c_str());
    if (!loaded)
        std::_Exit(3);
    s->playSample();
    if (std::strcmp(phase, "open") == 0 && !waitFor(ktest::audioDeviceOpen))
        std::_Exit(4);
    if (std::strcmp(phase, "closing") == 0 && !waitFor([] { return !s->isPlaying(); }))
        std::_Exit(5);
    std::exit(0);
}();

TEST(SoundExit, TheProcessEndsCleanlyWhileTheDeviceOpensPlaysOrCloses) {
    for (const char* phase : {"opening", "open", "closing"}) {
        SCOPED_TRACE(phase);
        const std::string env = std::string(kExitEnv) + "=" + phase;
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e)
            envp.push_back(*e);
        envp.push_back(const_cast<char*>(env.c_str()));
        envp.push_back(nullptr);
        char self[] = "/proc/self/exe";
        char* argv[] = {self, nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        const bool ended = waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 20000);
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        ASSERT_TRUE(ended) << "the process hangs at its end";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
}

} // namespace
