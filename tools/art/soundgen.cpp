// Synthesises the game's nine sound samples as 16-bit mono PCM WAV files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The sample counts, the filters, the fades and the WAV header all derive from this rate, so they
// stay in step when it changes.
const int kRate = 22050;

// Fixed-seed noise so every build writes the same bytes.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed) {}
    double next() {
        // The state wraps modulo 2^32, which unsigned arithmetic guarantees, so a seed gives the
        // same sequence on every machine.
        s = s * 1664525u + 1013904223u;
        // Bits 8 to 23 are used, giving values from -1 up to just below 1; a middle value of 32768
        // gives 0.
        return ((s >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }
};

using Signal = std::vector<double>;

Signal make(double seconds, const std::function<double(double, int)>& f) {
    int n = int(seconds * kRate);
    Signal s(n);
    // Calls f once per sample in rising order. Callers rely on this, as their lambdas carry noise
    // state, phase or filter history from one sample to the next.
    for (int i = 0; i < n; ++i) s[i] = f(double(i) / kRate, i);
    return s;
}

// One-pole low-pass in place.
void lowpass(Signal& s, double cutoff) {
    double a = 1 - std::exp(-2 * M_PI * cutoff / kRate), y = 0;
    for (double& v : s) v = y += a * (v - y);
}

// Short fades at both ends, then scaling to the wanted loudness (RMS), as
// long as the peak stays clear of clipping.
void finish(Signal& s, double rms) {
    int fade = kRate / 200;
    // At 22050 Hz the fade is 110 samples, about 5 ms. The first and last samples become exactly
    // 0, which avoids a click; the size check keeps both indexes in range for very short signals.
    for (int i = 0; i < fade && i < int(s.size()); ++i) {
        double g = double(i) / fade;
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
    double peak = 0, sum = 0;
    for (double v : s) {
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
    }
    // An empty or silent signal leaves here, before the divisions by its size, loudness and peak.
    if (peak <= 0) return;
    // The smaller gain wins. With a target of 0.12, a measured RMS of 0.03 and a peak of 0.3,
    // loudness asks for 4 but the peak allows 3, so the result ends at 0.09.
    double gain = std::min(rms / std::sqrt(sum / s.size()), 0.9 / peak);
    for (double& v : s) v *= gain;
}

bool writeWav(const std::string& path, const Signal& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    // Writing byte by byte gives the little-endian order WAV needs, whatever the host's own order.
    auto u32 = [&](uint32_t v) { unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; std::fwrite(b, 1, 4, f); };
    auto u16 = [&](uint16_t v) { unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)}; std::fwrite(b, 1, 2, f); };
    uint32_t bytes = uint32_t(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. Half a second has 11025 samples, so 22050 + 36 = 22086.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (double v : s) {
        long q = std::lround(std::max(-1.0, std::min(1.0, v)) * 32767);
        u16(uint16_t(int16_t(q)));
    }
    bool ok = std::fclose(f) == 0;
    return ok;
}

// Rises linearly to 1 during the attack, then falls by a factor of e every `decay` seconds. The
// exponent is held at 0 during the attack, so the two parts meet at 1.
double env(double t, double attack, double decay) {
    return (t < attack ? t / attack : 1.0) * std::exp(-(t - attack > 0 ? t - attack : 0) / decay);
}

Signal click() {
    Noise n(1);
    return make(0.06, [&](double t, int) {
        return env(t, 0.001, 0.012) * (std::sin(2 * M_PI * 1400 * t) * 0.8 + n.next() * 0.35);
    });
}

Signal rollover() {
    return make(0.04, [&](double t, int) { return env(t, 0.002, 0.008) * std::sin(2 * M_PI * 2600 * t); });
}

Signal push() {
    Noise n(2);
    Signal s = make(0.26, [&](double t, int) {
        double grit = 0.6 + 0.4 * std::sin(2 * M_PI * 37 * t);
        return env(t, 0.02, 0.12) * n.next() * grit;
    });
    lowpass(s, 900);
    return s;
}

Signal steps(double gap, uint32_t seed) {
    Noise n(seed);
    return make(gap * 2, [&](double t, int) {
        // Time restarts at each gap, so two equal gaps give two thumps; the noise runs on, so they
        // are not identical.
        double local = std::fmod(t, gap);
        double thump = env(local, 0.002, 0.018);
        return thump * (n.next() * 0.5 + std::sin(2 * M_PI * 180 * local) * 0.7);
    });
}

Signal walk() {
    Signal s = steps(0.09, 3);
    lowpass(s, 1800);
    return s;
}

Signal walkslow() {
    Signal s = steps(0.16, 4);
    lowpass(s, 1500);
    return s;
}

Signal door() {
    double phase = 0;
    Noise n(5);
    Signal s = make(0.5, [&](double t, int) {
        double f = 320 + 110 * std::sin(2 * M_PI * 2.3 * t) + 40 * std::sin(2 * M_PI * 11 * t);
        // The phase is summed step by step because the pitch keeps moving; multiplying the current
        // pitch by t would distort the sweep.
        phase += f / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        return env(t, 0.03, 0.35) * (saw * 0.7 + n.next() * 0.1);
    });
    lowpass(s, 2200);
    return s;
}

Signal exitWhoosh() {
    Noise n(6);
    double y1 = 0, y2 = 0;
    return make(0.75, [&](double t, int) {
        // noise through a sweeping resonant band
        double f = 1800 * std::exp(-t * 2.6) + 200;
        double w = 2 * M_PI * f / kRate, q = 0.9;
        double x = n.next();
        // A two-pole resonator fed by noise; q is the pole radius and must stay below 1, or the
        // output would grow without end.
        double y = x * (1 - q) + 2 * q * std::cos(w) * y1 - q * q * y2;
        y2 = y1;
        y1 = y;
        double swell = std::sin(M_PI * std::min(1.0, t / 0.75));
        return swell * (y * 1.4 + 0.25 * std::sin(2 * M_PI * (500 + 600 * t) * t));
    });
}

Signal yeah() {
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    return make(0.8, [&](double t, int) {
        // Notes start every 0.12 s and the cap lets the last ring on: t = 0.5 gives 4, capped to
        // 3, so local is 0.14.
        int k = std::min(3, int(t / 0.12));
        double local = t - k * 0.12;
        double f = notes[k];
        double tone = std::sin(2 * M_PI * f * local) + 0.35 * std::sin(4 * M_PI * f * local) +
                      0.15 * std::sin(6 * M_PI * f * local);
        double d = k == 3 ? 0.22 : 0.07;
        return env(local, 0.004, d) * tone;
    });
}

Signal sink() {
    Noise n(7);
    Signal s = make(0.6, [&](double t, int) {
        double splash = env(t, 0.005, 0.09) * n.next();
        double bubbles = 0;
        for (int b = 0; b < 4; ++b) {
            // Bubbles start at 0.12, 0.22, 0.32 and 0.42 s and last 0.08 s, so they never overlap.
            double start = 0.12 + b * 0.1, lt = t - start;
            if (lt > 0 && lt < 0.08) bubbles += std::sin(2 * M_PI * (400 + 2500 * lt) * lt) * std::exp(-lt / 0.03);
        }
        return splash + bubbles * 0.5;
    });
    lowpass(s, 2500);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    struct Sample { const char* name; Signal s; double rms; };
    Sample all[] = {
        {"click.wav", click(), 0.12},     {"rollover.wav", rollover(), 0.08}, {"push.wav", push(), 0.12},
        {"walk.wav", walk(), 0.1},        {"walkslow.wav", walkslow(), 0.1},  {"door.wav", door(), 0.12},
        {"exit.wav", exitWhoosh(), 0.12}, {"yeah.wav", yeah(), 0.12},         {"sink.wav", sink(), 0.12},
    };
    for (Sample& a : all) {
        // Levelling must come before writing, since writeWav only clamps. The first failed file
        // ends the run, leaving earlier ones in place.
        finish(a.s, a.rms);
        if (!writeWav(dir + "/" + a.name, a.s)) return 1;
    }
    return 0;
}
