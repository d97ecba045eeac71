/*
 * Loads the game's samples and plays or stops them by enum value. Until loadSounds has run the
 * pointers are null, and playing or stopping a sound does nothing.
 */
#include "CSound.h"

#include "KMiscTools.h"
#include "KSound.h"

namespace {
// The order must follow EnumSounds, whose values index this list.
const char* const kSoundFiles[CSound::SOUND_COUNT] = {
    "click.wav", "rollover.wav", "push.wav", "walk.wav", "walkslow.wav",
    "door.wav",  "exit.wav",     "yeah.wav", "sink.wav",
};
}

CSound::CSound() {
    for (KSound*& s : samples)
        s = nullptr;
}

// The samples stay loaded until the process ends.
CSound::~CSound() {}

void CSound::loadSounds() {
    for (int i = 0; i < SOUND_COUNT; ++i) {
        samples[i] = new KSound();
        samples[i]->loadSample(KMiscTools::makeFilePath(kSoundFiles[i]), 100, false, 1);
    }
}

void CSound::playSound(EnumSounds s) {
    if (!samples[s] || samples[s]->isPlaying())
        return;
    samples[s]->playSample();
}

void CSound::stopSound(EnumSounds s) {
    if (samples[s] && samples[s]->isPlaying())
        samples[s]->stopSample();
}

void CSound::setVolume(int volume) {
    if (volume < 0)
        volume = 0;
    if (volume > 100)
        volume = 100;
    // The first volume stays at 100; just the second follows the setting.
    KSound::setGlobalVolumes(100, volume);
}
