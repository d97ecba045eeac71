#pragma once
// Sound samples: WAV, several voices, one global sample volume. The audio
// device is open only while a sample sounds.

struct KSoundImpl;

class KSound {
public:
    KSound();
    ~KSound();

    bool loadSample(const char* path, int volume = 100, bool loop = false, short voices = 1);
    void playSample();
    bool isPlaying();
    void stopSample();

    // Music and sample volume, 0 to 100; applies at once, also to playing sounds.
    static void setGlobalVolumes(int streamVolume, int sampleVolume);

    KSoundImpl* impl() { return m_impl; }

private:
    KSound(const KSound&) = delete;
    KSound& operator=(const KSound&) = delete;
    KSoundImpl* m_impl;
};
