// Damaged pictures, sounds and archives: each loads whole or not at all, and
// a failed load leaves an empty picture, a silent sample or no archive.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "BadFilesFixture.h"
#include "EngineFixtures.h"
#include "KEngineShared.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KSound.h"
#include "TempFolder.h"

using badfiles::Bytes;
using badfiles::Rng;

namespace {

// ---------------------------------------------------------------- pictures

const int kW = 37, kH = 23;

// Noisy pixels, so that the image data is most of the file.
fixtures::Rgba patternAt(int x, int y) {
    // The colour depends on x and y alone, so loadAndCheck can work out the expected pixel again
    // instead of keeping a copy. Pixel (0,0) hashes to 0 and is black. Alpha is 255 everywhere,
    // which lets a drawn pixel be compared with its source without blending.
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return {static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16), 255};
}

// One PNG chunk as laid out in the file: four bytes of length, four of type at at + 4, the data
// from at + 8, then a four-byte CRC at at + 8 + length.
struct Chunk {
    size_t at; // offset of the length field
    uint32_t length;
    std::string type;
};

// Walks the chunks from offset 8, just past the PNG signature. Lengths are taken as they stand and
// not checked against the file, so pass bytes whose length fields are intact. A file with fewer
// than 12 bytes after the signature gives an empty list.
std::vector<Chunk> chunks(const Bytes& b) {
    std::vector<Chunk> out;
    size_t at = 8;
    while (at + 12 <= b.size()) {
        // PNG stores lengths with the high byte first. The top byte is widened to unsigned before
        // the shift, since a value of 0x80 or more moved up 24 bits would not fit a signed int.
        uint32_t len = (uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
        out.push_back({at, len, std::string(reinterpret_cast<const char*>(&b[at + 4]), 4)});
        // The 12 covers length, type and CRC. The header chunk at 8 holds 13 bytes, so the next
        // chunk starts at 8 + 12 + 13 = 33, which is why a cut at 33 keeps the header only.
        at += 12 + len;
    }
    return out;
}

// Recomputes a chunk's CRC, so that the damage is in the field, not the check.
void fixCrc(Bytes& b, const Chunk& c) {
    // A PNG CRC covers the type and the data but not the length field. For the header that is 17
    // bytes from offset 12, with the result stored at offset 29.
    uLong crc = crc32(0, &b[c.at + 4], 4 + c.length);
    badfiles::put32be(b, c.at + 8 + c.length, static_cast<uint32_t>(crc));
}

// Changes one header field and makes the CRC match again, so the decoder has to judge the value
// itself. `field` counts from the start of the header data at offset 16: 0 width, 4 height, 8 bit
// depth, 9 colour type, 10 compression, 11 filter, 12 interlace. Any `bytes` other than 4 writes a
// single byte. The input is a copy, so calls can be nested to change two fields.
Bytes withIhdr(Bytes b, size_t field, uint32_t value, int bytes = 4) {
    Chunk ihdr = chunks(b)[0];
    if (bytes == 4)
        badfiles::put32be(b, 16 + field, value);
    else
        b[16 + field] = static_cast<unsigned char>(value);
    fixCrc(b, ihdr);
    return b;
}

// Changes the length of the first chunk of this type and leaves the others alone. The CRC is not
// recomputed because it does not cover the length. If no chunk has the type, the bytes come back
// unchanged.
Bytes withChunkLength(Bytes b, const char* type, uint32_t length) {
    for (const Chunk& c : chunks(b))
        if (c.type == type) {
            badfiles::put32be(b, c.at, length);
            break;
        }
    return b;
}

// Each test starts from a valid 37 by 23 picture in `good` and passes altered copies to
// loadAndCheck, which holds the rule that a picture is either complete or empty.
class BadPictures : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<fixtures::Rgba> px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                px.push_back(patternAt(x, y));
        ASSERT_TRUE(fixtures::writePng(folder + "/good.png", kW, kH, px));
        good = badfiles::read(folder + "/good.png");
        // The tests edit and cut at fixed offsets, up to 33, so the file must be comfortably
        // longer than its header.
        ASSERT_GT(good.size(), 60u);
    }

    // Loads `bytes` as a picture and checks the outcome on screen: either the
    // whole picture exactly, or an empty one that draws nothing. Returns
    // whether it loaded.
    bool loadAndCheck(const Bytes& bytes, const std::string& what) {
        // Names the damaged case in every failure reported from here on, since the checks below
        // are shared by all cases.
        SCOPED_TRACE(what);
        badfiles::write(folder + "/p.png", bytes);
        KGraphic g;
        bool ok = g.loadPicture(KMiscTools::makeFilePath("p.png"), true, true, false, 0, nullptr);
        g.drawRect(0, 0, 640, 480, 0.2f, 0.4f, 0.6f, 1); // a known ground
        // Drawn after a failed load as well: that is how the test sees that an empty picture
        // leaves the ground untouched.
        g.blitRect(0, 0, kW, kH, 0, 0);
        win.flip();
        if (ok) {
            EXPECT_EQ(g.getWidth(), kW);
            EXPECT_EQ(g.getHeight(), kH);
        } else {
            EXPECT_EQ(g.getWidth(), 0);
            EXPECT_EQ(g.getHeight(), 0);
        }
        // Mismatches are counted and reported once, otherwise a wrong picture could give 37 * 23 =
        // 851 separate failures.
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                fixtures::Rgba e = patternAt(x, y);
                // A loaded picture must match exactly, with tolerance 0. Otherwise the ground must
                // show through: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
                bool match = ok ? fixtures::near(fixtures::framePixel(x, y), e.r, e.g, e.b, 0)
                                : fixtures::near(fixtures::framePixel(x, y), 51, 102, 153);
                wrong += match ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << (ok ? "loaded with wrong pixels" : "an empty picture drew something");
        return ok;
    }

    // `folder` refers to a string inside `data`, so `data` has to be declared first to be built
    // before it and destroyed after it.
    DataFolder data;
    const std::string& folder = data.path;
    Bytes good;
    fixtures::HeadlessWindow win;
};

// The control case: without it, a loader that refused everything would pass the damage tests.
TEST_F(BadPictures, GoodPictureLoadsWhole) { EXPECT_TRUE(loadAndCheck(good, "good")); }

// Two kinds of damage are tried. Raw flips leave the stored CRC stale, so the checksum can catch
// them, while the withIhdr cases carry a matching CRC and must be caught by their values.
TEST_F(BadPictures, DamagedFilesGiveEmptyPictures) {
    using badfiles::truncated;
    size_t n = good.size();
    Bytes noSig = good, ihdrType = good, widthFlip = good, idatData = good, ihdrCrc = good;
    noSig[0] ^= 0x01;
    ihdrType[12] ^= 0x20; // "iHDR": no longer the critical header
    // Byte 19 is the low byte of the width, so 37 becomes 33. That is a plausible width which only
    // the CRC shows to be wrong.
    widthFlip[19] ^= 0x04;
    ihdrCrc[30] ^= 0xFF;
    // Flips one bit in the middle of every image data chunk, so the damage is there however many
    // chunks the writer made.
    for (const Chunk& c : chunks(good))
        if (c.type == "IDAT")
            idatData[c.at + 8 + c.length / 2] ^= 0x10;
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"cut at 7", truncated(good, 7)},
        {"cut at 8", truncated(good, 8)},
        {"cut inside the header", truncated(good, 20)},
        {"header only", truncated(good, 33)},
        {"cut in the image data", truncated(good, n / 2)},
        {"cut before the end chunk's crc", truncated(good, n - 13)},
        {"signature flipped", noSig},
        {"header type flipped", ihdrType},
        {"width flipped", widthFlip},
        {"header crc flipped", ihdrCrc},
        {"image data flipped", idatData},
        // Header fields with a correct crc.
        {"width 0", withIhdr(good, 0, 0)},
        {"height 0", withIhdr(good, 4, 0)},
        {"width 2^31-1", withIhdr(good, 0, 0x7FFFFFFF)},
        {"width 2^31", withIhdr(good, 0, 0x80000000u)},
        {"height 2^32-1", withIhdr(good, 4, 0xFFFFFFFFu)},
        {"8192 by 8192 from a few bytes", withIhdr(withIhdr(good, 0, 8192), 4, 8192)},
        {"100000 by 1", withIhdr(withIhdr(good, 0, 100000), 4, 1)},
        {"bit depth 3", withIhdr(good, 8, 3, 1)},
        {"bit depth 0", withIhdr(good, 8, 0, 1)},
        {"bit depth 255", withIhdr(good, 8, 255, 1)},
        {"colour type 1", withIhdr(good, 9, 1, 1)},
        {"colour type 7", withIhdr(good, 9, 7, 1)},
        {"palette without a palette", withIhdr(good, 9, 3, 1)},
        {"compression 1", withIhdr(good, 10, 1, 1)},
        {"filter method 1", withIhdr(good, 11, 1, 1)},
        {"interlace 1 over plain rows", withIhdr(good, 12, 1, 1)},
        {"interlace 7", withIhdr(good, 12, 7, 1)},
        // Chunk lengths that run far past the file.
        {"header length 2^32-1", withChunkLength(good, "IHDR", 0xFFFFFFFFu)},
        {"header length 0", withChunkLength(good, "IHDR", 0)},
        {"image data length 2^31-1", withChunkLength(good, "IDAT", 0x7FFFFFFF)},
        {"image data length 2^32-1", withChunkLength(good, "IDAT", 0xFFFFFFFFu)},
        {"image data length 0", withChunkLength(good, "IDAT", 0)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(loadAndCheck(c.bytes, c.name)) << c.name;
}

// A header that claims a giant picture must not make the decoder allocate it
// before finding that the file holds no such data.
TEST_F(BadPictures, GiantHeaderAllocatesLittle) {
    long before = badfiles::peakMiB();
    Bytes giant = withIhdr(withIhdr(good, 0, 8192), 4, 8192);
    // At four bytes a pixel, 8192 by 8192 would take 256 MiB, so a rise below 64 MiB shows that no
    // such buffer was filled. Repeating the load would also expose memory that piles up from one
    // attempt to the next.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(loadAndCheck(giant, "8192 by 8192"));
    if (badfiles::measuresMemory()) {
        EXPECT_LT(badfiles::peakMiB() - before, 64) << before << " " << badfiles::peakMiB();
    }
}

// Pictures of one colour pack a thousandfold, near deflate's limit; the
// check against impossible sizes still lets every format of them through.
TEST_F(BadPictures, SolidPicturesOfEveryFormatLoad) {
    // Each entry pairs a label for failure messages with the libpng format the picture is written
    // in.
    const std::pair<const char*, png_uint_32> formats[] = {
        {"grey", PNG_FORMAT_GRAY},         {"grey and alpha", PNG_FORMAT_GA}, {"rgb", PNG_FORMAT_RGB},
        {"rgba", PNG_FORMAT_RGBA},         {"16-bit rgba", PNG_FORMAT_LINEAR_RGB_ALPHA},
        {"palette", PNG_FORMAT_RGB_COLORMAP},
    };
    const int side = 1024;
    for (auto& f : formats) {
        SCOPED_TRACE(f.first);
        png_image image;
        // libpng's simplified interface needs its private pointer null and the version set before
        // the first call. Width, height and format must also be in place before PNG_IMAGE_SIZE is
        // used below, as it computes from them.
        memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        image.width = side;
        image.height = side;
        image.format = f.second;
        // The size is in bytes and includes the sample width: 16-bit rgba needs 1024 * 1024 * 8,
        // or 8 MiB. Zeros give one colour in every format, and in the palette format they mean
        // index 0.
        std::vector<unsigned char> px(PNG_IMAGE_SIZE(image), 0);
        unsigned char colormap[3] = {0, 0, 0};
        // Every pixel uses index 0, so one black palette entry is enough. Other formats pass no
        // palette at all.
        if (f.second == PNG_FORMAT_RGB_COLORMAP)
            image.colormap_entries = 1;
        std::string path = folder + "/solid.png";
        // The first 0 keeps 16-bit samples from being reduced to 8 bits, and the second asks for
        // rows packed without gaps.
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0,
                                            f.second == PNG_FORMAT_RGB_COLORMAP ? colormap : nullptr));
        png_image_free(&image);
        KGraphic g;
        EXPECT_TRUE(g.loadPicture(KMiscTools::makeFilePath("solid.png"), true, true, false, 0, nullptr));
        EXPECT_EQ(g.getWidth(), side);
        EXPECT_EQ(g.getHeight(), side);
    }
}

TEST_F(BadPictures, MutatedFilesLoadWholeOrNotAtAll) {
    // The fixed seed makes each run try the same mutations, so the number in a failure message is
    // enough to find the case again.
    Rng rng(104);
    int loaded = 0;
    for (int i = 0; i < badfiles::scaled(300); ++i) {
        Bytes b = badfiles::mutate(good, rng);
        // Either outcome is allowed for one mutation; loadAndCheck fails only when the result is
        // neither the exact picture nor an empty one.
        loaded += loadAndCheck(b, "mutation " + std::to_string(i)) ? 1 : 0;
        if (HasFailure())
            break;
    }
    // Damage after the end chunk or in the crc-free tail still loads; most
    // damage does not.
    EXPECT_LT(loaded, badfiles::scaled(150));
}

// ---------------------------------------------------------------- sounds

Bytes wav(int ms, int rate = 22050) { return badfiles::wav16(rate, rate * ms / 1000); }

// Works on its own copy, as with32 does, so `good` stays intact and calls can be nested to change
// several fields.
Bytes with16(Bytes b, size_t at, uint16_t v) {
    badfiles::put16le(b, at, v);
    return b;
}
Bytes with32(Bytes b, size_t at, uint32_t v) {
    badfiles::put32le(b, at, v);
    return b;
}

// Each test alters a 600 ms sample of 22050 * 600 / 1000 = 13230 frames and asks loadAndPlay
// whether it can be heard.
class BadSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ktest::setHeadless(true);
        good = wav(600);
    }
    // Loads `bytes` as a sample and plays it: true when it is heard, false
    // when it stays silent; a failed load must stay silent.
    bool loadAndPlay(const Bytes& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        badfiles::write(folder + "/s.wav", bytes);
        KSound s;
        // The result is kept but does not end the test: playSample is called after a failed load
        // too, to check that it stays silent.
        bool ok = s.loadSample(KMiscTools::makeFilePath("s.wav"), 100, false, 1);
        s.playSample();
        bool heard = s.isPlaying();
        s.stopSample();
        if (!ok) {
            EXPECT_FALSE(heard) << "a sample that failed to load plays";
        }
        // Returns what was heard, not whether loading succeeded. A file that loads but does not
        // play therefore counts as silent in the damage tests.
        return heard;
    }
    DataFolder data;
    const std::string& folder = data.path;
    Bytes good;
};

TEST_F(BadSounds, GoodSampleIsHeard) { EXPECT_TRUE(loadAndPlay(good, "good")); }

TEST_F(BadSounds, DamagedFilesStaySilent) {
    using badfiles::truncated;
    // The offsets follow the plain 44-byte WAV header: 0 RIFF, 4 its length, 8 WAVE, 16 format
    // length, 20 tag, 22 channels, 24 rate, 34 bits, 40 data length. Cutting at 36 removes the
    // data chunk, and cutting at 44 keeps its header without a sample.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"cut at 4", truncated(good, 4)},
        {"cut at 12", truncated(good, 12)},
        {"cut in the format", truncated(good, 30)},
        {"no data chunk", truncated(good, 36)},
        {"data header only", truncated(good, 44)},
        {"not RIFF", with32(good, 0, 0x46464952u ^ 1)},
        {"not WAVE", with32(good, 8, 0)},
        {"format length 2^32-1", with32(good, 16, 0xFFFFFFFFu)},
        {"format length 0", with32(good, 16, 0)},
        {"format tag 0", with16(good, 20, 0)},
        {"format tag MP3", with16(good, 20, 0x55)},
        {"format tag 0xFFFF", with16(good, 20, 0xFFFF)},
        {"extensible without extension", with16(good, 20, 0xFFFE)},
        {"ADPCM without its fields", with16(good, 20, 2)},
        {"IMA ADPCM without its fields", with16(good, 20, 0x11)},
        {"0 channels", with16(good, 22, 0)},
        {"65535 channels", with16(good, 22, 0xFFFF)},
        {"rate 0", with32(good, 24, 0)},
        {"rate 2^32-1", with32(good, 24, 0xFFFFFFFFu)},
        {"rate 2^31-1", with32(good, 24, 0x7FFFFFFF)},
        {"rate 2^24", with32(good, 24, 1u << 24)},
        {"rate 16776994", with32(good, 24, 16776994)}, // overflows the resampler's arithmetic
        {"0 bits", with16(good, 34, 0)},
        {"7 bits", with16(good, 34, 7)},
        {"64 bits", with16(good, 34, 64)},
        {"65535 bits", with16(good, 34, 0xFFFF)},
        {"data length 0", with32(good, 40, 0)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(loadAndPlay(c.bytes, c.name)) << c.name;
}

// A header that is fine apart from a length running past the file's end
// still plays the sound it holds.
TEST_F(BadSounds, OverlongLengthsPlayWhatIsThere) {
    // These lengths disagree with the file size but leave the format readable. Cutting the file in
    // half still leaves about 300 ms of sound.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"RIFF length 2^32-1", with32(good, 4, 0xFFFFFFFFu)},
        {"RIFF length 0", with32(good, 4, 0)},
        {"data length 2^32-1", with32(good, 40, 0xFFFFFFFFu)},
        {"data length 2^31-1", with32(good, 40, 0x7FFFFFFF)},
        {"data cut in half", badfiles::truncated(good, good.size() / 2)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(loadAndPlay(c.bytes, c.name)) << c.name;
}

// Any plain format at any usual rate: `bits` per sample, tag 1 (integer) or
// 3 (float), 600 ms of a square wave.
Bytes wavOf(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    // Multiplying before dividing keeps the count whole: 8000 Hz gives 4800 frames. `align` is the
    // size of one frame over all channels, so 24-bit mono takes 3 bytes and 16-bit with six
    // channels takes 12.
    const uint32_t frames = rate * 6 / 10, align = channels * bits / 8;
    Bytes data(frames * align);
    // The level changes every 40 frames, so at 8000 Hz the wave repeats 100 times a second.
    // Filling every byte of a frame alike works for any integer width: 16-bit samples become
    // 0x3030 and 0xC0C0.
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t b = 0; b < align; ++b)
            data[f * align + b] = static_cast<unsigned char>((f / 40) % 2 ? 0x30 : 0xC0);
    // The byte pattern is no use as floats, so it is overwritten with 0.25 and -0.25. The step of
    // 4 bytes means tag 3 must be used with 32 bits.
    if (tag == 3)
        for (uint32_t f = 0; f < frames * channels; ++f) {
            float v = (f / 40) % 2 ? 0.25f : -0.25f;
            memcpy(&data[f * 4], &v, 4);
        }
    Bytes b(44);
    memcpy(&b[0], "RIFF", 4);
    // The RIFF length leaves out its own first 8 bytes, so the 44-byte header contributes 36.
    badfiles::put32le(b, 4, 36 + static_cast<uint32_t>(data.size()));
    memcpy(&b[8], "WAVEfmt ", 8);
    badfiles::put32le(b, 16, 16);
    badfiles::put16le(b, 20, tag);
    badfiles::put16le(b, 22, channels);
    badfiles::put32le(b, 24, rate);
    badfiles::put32le(b, 28, rate * align);
    badfiles::put16le(b, 32, static_cast<uint16_t>(align));
    badfiles::put16le(b, 34, bits);
    memcpy(&b[36], "data", 4);
    badfiles::put32le(b, 40, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The guards against damaged headers leave every ordinary format playable.
TEST_F(BadSounds, OrdinaryFormatsAreHeard) {
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"8-bit mono 8 kHz", wavOf(1, 1, 8000, 8)},
        {"16-bit stereo 48 kHz", wavOf(1, 2, 48000, 16)},
        {"24-bit mono 44.1 kHz", wavOf(1, 1, 44100, 24)},
        {"32-bit stereo 96 kHz", wavOf(1, 2, 96000, 32)},
        {"float mono 192 kHz", wavOf(3, 1, 192000, 32)},
        {"16-bit six channels 22.05 kHz", wavOf(1, 6, 22050, 16)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(loadAndPlay(c.bytes, c.name)) << c.name;
}

// A sample rate of 1 Hz turns a small file into hours of sound at the
// device's rate; such a sample is refused instead of converted.
TEST_F(BadSounds, AbsurdDurationsAreRefusedWithoutAllocating) {
    long before = badfiles::peakMiB();
    // At 1 Hz the 13230 samples would last 13230 seconds, more than three and a half hours. The
    // byte rate is set to 2 so that it agrees with one 16-bit sample a second.
    Bytes slow = with32(with32(good, 24, 1), 28, 2);
    // Two channels halve the frames to 6615, which at 2 Hz is still about 55 minutes. The frame
    // size at offset 32 becomes 4 to match.
    Bytes slowStereo = with16(with16(with32(good, 24, 2), 22, 2), 32, 4);
    EXPECT_FALSE(loadAndPlay(slow, "1 Hz"));
    EXPECT_FALSE(loadAndPlay(slowStereo, "2 Hz stereo"));
    if (badfiles::measuresMemory()) {
        EXPECT_LT(badfiles::peakMiB() - before, 64);
    }
    // A short one at 1 Hz lasts under the limit but would still grow to
    // thousands of times its file: refused too.
    EXPECT_FALSE(loadAndPlay(with32(with32(wav(1), 24, 1), 28, 2), "22 samples at 1 Hz"));
}

TEST_F(BadSounds, MutatedFilesNeverBreakTheMixer) {
    Rng rng(106);
    int heard = 0;
    for (int i = 0; i < badfiles::scaled(300) && !HasFailure(); ++i)
        heard += loadAndPlay(badfiles::mutate(good, rng), "mutation " + std::to_string(i)) ? 1 : 0;
    // Both bounds matter: some mutations must still play and some must not, or the set would
    // exercise only one path.
    EXPECT_GT(heard, 0);
    EXPECT_LT(heard, badfiles::scaled(300));
}

// ---------------------------------------------------------------- archives

const std::string kTextA(3000, 'a');

// Steps of 7 through 26 letters visit each letter before repeating (A, H, O, V, C and so on), so a
// shifted or misplaced read shows, unlike in the uniform kTextA.
std::string textB() {
    std::string s;
    for (int i = 0; i < 700; ++i)
        s += static_cast<char>('A' + (i * 7) % 26);
    return s;
}

// The registered archives outlive a single test, so they are cleared before and after each one.
// TearDown runs while the data folder still exists, as members are destroyed later.
class BadArchives : public ::testing::Test {
protected:
    void SetUp() override {
        kengine::clearArchives();
    }
    void TearDown() override { kengine::clearArchives(); }

    // Builds the two-entry archive and returns its bytes. a.txt comes first, so damage to the
    // first directory entry hits a.txt and leaves dir/b.txt as the one that may survive. The file
    // is removed so that only files.pak is in the folder when a test reads.
    Bytes zipOf(bool stored) {
        std::string path = folder + "/make.zip";
        EXPECT_TRUE(badfiles::writeZip(path, {{"a.txt", kTextA}, {"dir/b.txt", textB()}}, stored ? 0 : 6));
        Bytes b = badfiles::read(path);
        unlink(path.c_str());
        return b;
    }

    // Fills in one ustar header: name at 0, mode at 100, size at 124, type at 156, magic at 257.
    // Numbers are octal text, so a size of 3000 is written as 00000005670. The name must fit its
    // 100 bytes.
    static Bytes tarHeader(const std::string& name, size_t size) {
        Bytes h(512, 0);
        memcpy(&h[0], name.data(), name.size());
        snprintf(reinterpret_cast<char*>(&h[100]), 8, "%07o", 0644);
        snprintf(reinterpret_cast<char*>(&h[124]), 12, "%011zo", size);
        h[156] = '0';
        memcpy(&h[257], "ustar", 6);
        // Has to come last, because the sum covers every field set above.
        fixTarSum(h, 0);
        return h;
    }
    // The tar checksum adds up all 512 header bytes with its own field counted as eight spaces, so
    // the field is blanked before summing. Six octal digits are enough: 512 * 255 is 130560, or
    // 377000 in octal.
    static void fixTarSum(Bytes& b, size_t at) {
        memset(&b[at + 148], ' ', 8);
        unsigned sum = 0;
        for (size_t i = at; i < at + 512; ++i)
            sum += b[i];
        snprintf(reinterpret_cast<char*>(&b[at + 148]), 8, "%06o", sum);
        b[at + 155] = ' ';
    }
    static Bytes tarOf() {
        Bytes t;
        const std::pair<const char*, std::string> entries[] = {{"a.txt", kTextA}, {"dir/b.txt", textB()}};
        for (auto& e : entries) {
            Bytes h = tarHeader(e.first, e.second.size());
            t.insert(t.end(), h.begin(), h.end());
            t.insert(t.end(), e.second.begin(), e.second.end());
            // Tar data fills whole 512-byte blocks. After the first entry the size is 512 + 3000 =
            // 3512, which rounds up to 3584, and the second header starts there.
            t.resize((t.size() + 511) / 512 * 512, 0);
        }
        // Two blocks of zeros mark the end of a tar archive. The complete file is 6144 bytes.
        t.resize(t.size() + 1024, 0);
        return t;
    }

    // Registers `bytes` as the archive and reads both entries: each one comes
    // out whole or not at all (a failed read leaves the caller's buffer). The
    // folder holds no loose copies, so nothing can come from there.
    long registerAndRead(const Bytes& bytes, const std::string& what, int* entriesRead = nullptr, bool tar = false) {
        SCOPED_TRACE(what);
        kengine::clearArchives();
        badfiles::write(folder + "/files.pak", bytes);
        long rc = KResource::addArchive(KMiscTools::makeFilePath("files.pak"), 0, "");
        // Registration has two accepted results, 0 for success and 1004 for refusal, whatever the
        // damage.
        EXPECT_TRUE(rc == 0 || rc == 1004) << rc;
        int read = 0;
        const std::pair<const char*, std::string> expect[] = {{"a.txt", kTextA}, {"dir/b.txt", textB()}};
        for (auto& e : expect) {
            // Marker values, never dereferenced: if a failed read changes either of them, the
            // checks below notice. A successful read replaces the pointer with an array that this
            // function must delete.
            unsigned char* buf = reinterpret_cast<unsigned char*>(0x10);
            unsigned long size = 12345;
            std::string path = KMiscTools::makeFilePath(e.first);
            if (KResource::loadResource(path.c_str(), buf, size)) {
                EXPECT_EQ(rc, 0) << "read from an archive that was refused";
                // A tar entry's data has no checksum: only its size is certain.
                if (tar)
                    EXPECT_EQ(size, e.second.size()) << e.first;
                else
                    EXPECT_TRUE(std::string(reinterpret_cast<char*>(buf), size) == e.second) << e.first;
                delete[] buf;
                ++read;
            } else {
                EXPECT_EQ(buf, reinterpret_cast<unsigned char*>(0x10));
                EXPECT_EQ(size, 12345u);
            }
        }
        // Callers that cannot predict a count, such as the mutation test, leave this null.
        if (entriesRead)
            *entriesRead = read;
        return rc;
    }
    DataFolder data;
    const std::string& folder = data.path;
};

TEST_F(BadArchives, GoodArchivesReadWhole) {
    int n = 0;
    EXPECT_EQ(registerAndRead(zipOf(false), "deflated zip", &n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(registerAndRead(zipOf(true), "stored zip", &n), 0);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(registerAndRead(tarOf(), "tar", &n), 0);
    EXPECT_EQ(n, 2);
}

// An entry larger than what the reader takes at once still comes out whole.
TEST_F(BadArchives, LargeEntryReadsWhole) {
    std::string big(20u << 20, 0);
    // Bytes that vary with their position let the comparison catch a block that is lost, repeated
    // or out of order, which a uniform filling would hide.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 2654435761u) >> 13);
    ASSERT_TRUE(badfiles::writeZip(folder + "/files.pak", {{"big.bin", big}}, 1, true));
    ASSERT_EQ(KResource::addArchive(KMiscTools::makeFilePath("files.pak"), 0, ""), 0);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    ASSERT_TRUE(KResource::loadResource(KMiscTools::makeFilePath("big.bin"), buf, size));
    EXPECT_EQ(size, big.size());
    EXPECT_TRUE(memcmp(buf, big.data(), big.size()) == 0);
    delete[] buf;
}

// Offsets of the central directory's first entry and of the end record.
struct ZipLayout {
    size_t cd = 0, eocd = 0;
};
ZipLayout layout(const Bytes& b) {
    ZipLayout l;
    // The end record is at least 22 bytes long and sits at the back, so the search runs backwards
    // from size - 22. It expects a complete archive, not one already cut short.
    for (size_t i = b.size() - 22 + 1; i-- > 0;)
        if (badfiles::get32le(b, i) == 0x06054b50) {
            l.eocd = i;
            break;
        }
    // Offset 16 of the end record holds the position of the central directory.
    l.cd = badfiles::get32le(b, l.eocd + 16);
    return l;
}

TEST_F(BadArchives, DamagedZipsAreRefusedOrTheirEntriesFail) {
    for (bool stored : {false, true}) {
        Bytes good = zipOf(stored);
        ZipLayout l = layout(good);
        // Confirms that the offset really points at a directory entry, since every cd-based edit
        // below depends on it.
        ASSERT_EQ(badfiles::get32le(good, l.cd), 0x02014b50u);
        // Edits at cd + n change a.txt's directory entry: 10 method, 16 CRC, 20 and 24 sizes, 28
        // to 32 lengths, 42 local header position. Plain offsets 26 and 28 lie in its local header
        // at the file's start, and end + n lies in the end record.
        const size_t cd = l.cd, end = l.eocd;
        struct Case {
            std::string name;
            Bytes bytes;
            long rc;    // -1: either
            int entries; // entries that still read whole; -1: any
        } cases[] = {
            {"empty", {}, 1004, 0},
            {"cut at 4", badfiles::truncated(good, 4), 1004, 0},
            {"cut in the first entry", badfiles::truncated(good, 40), 1004, 0},
            {"cut in the directory", badfiles::truncated(good, cd + 20), 1004, 0},
            {"cut in the end record", badfiles::truncated(good, end + 10), 1004, 0},
            {"method 99", with16(good, cd + 10, 99), -1, 1},
            {"crc wrong", with32(good, cd + 16, 0x12345678), -1, 1},
            {"compressed size 2^32-1", with32(good, cd + 20, 0xFFFFFFFFu), -1, 1},
            {"compressed size 2^31-1", with32(good, cd + 20, 0x7FFFFFFF), -1, 1},
            {"uncompressed size 2^32-1", with32(good, cd + 24, 0xFFFFFFFFu), -1, 1},
            {"uncompressed size 200 MB", with32(good, cd + 24, 200000000), -1, 1},
            {"uncompressed size 0", with32(good, cd + 24, 0), -1, 1},
            {"name length 65535", with16(good, cd + 28, 0xFFFF), -1, 0},
            {"extra length 65535", with16(good, cd + 30, 0xFFFF), -1, -1},
            {"comment length 65535", with16(good, cd + 32, 0xFFFF), -1, -1},
            {"local header past the end", with32(good, cd + 42, 0x7FFFFFFF), -1, 1},
            {"local header at 2^32-1", with32(good, cd + 42, 0xFFFFFFFFu), -1, -1},
            {"local header in the directory", with32(good, cd + 42, static_cast<uint32_t>(cd)), -1, 1},
            {"local name length 65535", with16(good, 26, 0xFFFF), -1, 1},
            {"local extra length 65535", with16(good, 28, 0xFFFF), -1, 1},
            {"65535 entries", with16(with16(good, end + 8, 0xFFFF), end + 10, 0xFFFF), -1, -1},
            {"no entries", with16(with16(good, end + 8, 0), end + 10, 0), -1, -1},
            {"directory size 2^32-1", with32(good, end + 12, 0xFFFFFFFFu), -1, -1},
            {"directory offset past the end", with32(good, end + 16, 0x7FFFFFFF), 1004, 0},
            {"directory offset 0", with32(good, end + 16, 0), -1, 0},
            {"comment length 65535 in the end record", with16(good, end + 20, 0xFFFF), -1, -1},
        };
        for (const Case& c : cases) {
            std::string what = c.name + (stored ? " (stored)" : " (deflated)");
            int n = 0;
            long rc = registerAndRead(c.bytes, what, &n);
            if (c.rc >= 0) {
                EXPECT_EQ(rc, c.rc) << what;
            }
            if (c.entries >= 0) {
                // An upper limit, not an exact count, because a reader may refuse the whole
                // archive or only the damaged entry.
                EXPECT_LE(n, c.entries) << what;
            }
        }
    }
}

TEST_F(BadArchives, DamagedTarsAreRefusedOrTheirEntriesFail) {
    Bytes good = tarOf();
    const size_t second = 512 + 3072; // header of the second entry
    // Overwrites part of a header in a copy of the good archive. The checksum is normally
    // recomputed so that the reader has to judge the field itself; the cases about the checksum or
    // a garbage header pass false.
    auto field = [&](size_t header, size_t at, const std::string& text, bool fixSum = true) {
        Bytes b = good;
        memcpy(&b[header + at], text.data(), text.size());
        if (fixSum)
            fixTarSum(b, header);
        return b;
    };
    Bytes base256 = good;
    // A set high bit in the first size byte marks a binary size instead of octal text.
    base256[124] = 0x80;
    fixTarSum(base256, 0);
    // Fills all 100 name bytes and leaves no terminator. The archive stays valid, but a.txt is no
    // longer found under its name, so one entry remains readable.
    Bytes longName = field(0, 0, std::string(100, 'n'));
    // A file that ends at or inside the second header keeps its first entry, while a complete
    // second header with a bad size or checksum makes the whole archive refused.
    struct Case {
        std::string name;
        Bytes bytes;
        long rc;
        int entries;
    } cases[] = {
        {"cut at 100", badfiles::truncated(good, 100), 1004, 0},
        {"header only", badfiles::truncated(good, 512), 1004, 0},
        {"cut in the first data", badfiles::truncated(good, 2000), 1004, 0},
        {"cut after the first entry", badfiles::truncated(good, second), 0, 1},
        {"cut in the second header", badfiles::truncated(good, second + 300), 0, 1},
        {"checksum wrong", field(0, 148, "000001 ", false), 1004, 0},
        {"checksum not a number", field(0, 148, "zzzzzz ", false), 1004, 0},
        {"size 8 GB", field(0, 124, "77777777777"), 1004, 0},
        {"size not octal", field(0, 124, "00000009999"), 1004, 0},
        {"size empty", field(0, 124, std::string(11, ' ')), 1004, 0},
        {"size in base 256", base256, 1004, 0},
        {"second size past the end", field(second, 124, "00000100000"), 1004, 0},
        {"second size 2^36", field(second, 124, "77777777777"), 1004, 0},
        {"second header garbage", field(second, 0, std::string(512, '\xFF'), false), 1004, 0},
        {"directory type", field(0, 156, "5"), 0, 1},
        {"name without terminator", longName, 0, 1},
        {"prefix without terminator", field(0, 345, std::string(155, 'p')), 0, 1},
    };
    for (const Case& c : cases) {
        int n = 0;
        // The last argument limits the comparison to sizes, as tar contents carry no checksum.
        long rc = registerAndRead(c.bytes, c.name, &n, true);
        EXPECT_EQ(rc, c.rc) << c.name;
        EXPECT_EQ(n, c.entries) << c.name;
    }
}

TEST_F(BadArchives, MutatedArchivesReadWholeOrNotAtAll) {
    const std::pair<const char*, Bytes> goods[] = {{"deflated zip", zipOf(false)}, {"stored zip", zipOf(true)},
                                                   {"tar", tarOf()}};
    // One generator serves all three archives in turn, so changing their order or the number of
    // rounds changes the mutations that follow.
    Rng rng(101);
    for (auto& g : goods)
        for (int i = 0; i < badfiles::scaled(150) && !HasFailure(); ++i)
            registerAndRead(badfiles::mutate(g.second, rng), std::string(g.first) + " mutation " + std::to_string(i),
                            nullptr, std::string(g.first) == "tar");
}

} // namespace
