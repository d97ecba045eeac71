#pragma once
// The game's nine sound samples.

class KSound;

class CSound {
public:
    enum EnumSounds {
        SND_CLICK = 0,
        SND_ROLLOVER = 1,
        SND_PUSH = 2,
        SND_WALK = 3,
        SND_WALKSLOW = 4,
        SND_DOOR = 5,
        SND_EXIT = 6,
        SND_YEAH = 7,
        SND_SINK = 8,
        SOUND_COUNT = 9,
    };

    CSound();
    ~CSound();

    void loadSounds();
    // Does nothing while the sample is still playing: it is never doubled.
    void playSound(EnumSounds s);
    void stopSound(EnumSounds s);
    // Global sample volume, clamped to 0..100.
    void setVolume(int volume);

    KSound* samples[SOUND_COUNT];
};
