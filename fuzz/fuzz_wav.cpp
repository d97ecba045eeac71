// Samples: decoding a WAV, converting it for the mixer, starting it and
// mixing it.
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
        // Mix it as the audio thread would, past its end (it may loop).
        static float out[2 * 512];
        ktest::mixFrames(out, 512);
        for (float v : out)
            if (!(v >= -1 && v <= 1))
                abort(); // the mixer clamps every frame
        sound.isPlaying();
        sound.stopSample();
    }
    return 0;
}
