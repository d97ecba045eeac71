// Samples: decoding a WAV, converting it for the mixer and starting it.
#include "FuzzCommon.h"
#include "KSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::put("s.wav", data, size);
    KSound sound;
    // The mixer's copy may take 128 times the file.
    fuzz::Allowance allowance(128 * size + fuzz::kSlack);
    if (sound.loadSample(path.c_str(), 100, size & 1, 2)) {
        sound.playSample();
        sound.playSample();
        sound.isPlaying();
        sound.stopSample();
    }
    return 0;
}
