// Writes small seed files in the formats the built data does not use: PNG
// pictures of every colour type and depth, and WAV samples of other widths,
// channel counts and rates. Usage: tandrel_fuzz_seeds <png folder> <wav folder>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Writes a 17 by 11 picture through libpng's simplified API, which picks colour type and depth
// from the format flags; the linear formats come out with 16 bits a channel.
bool writePng(const std::string& path, png_uint_32 format) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = 17;
    image.height = 11;
    image.format = format;
    const bool indexed = format & PNG_FORMAT_FLAG_COLORMAP;
    image.colormap_entries = indexed ? 16 : 0;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // An indexed pixel has to stay below the 16 colour map entries, hence the smaller modulus;
    // other formats use the full byte range.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(((i * 37) ^ (i >> 3)) % (indexed ? 16 : 256));
    std::vector<unsigned char> colormap(indexed ? PNG_IMAGE_COLORMAP_SIZE(image) : 0);
    for (size_t i = 0; i < colormap.size(); ++i)
        colormap[i] = static_cast<unsigned char>(i * 11);
    // The first 0 keeps linear samples at 16 bits instead of converting them to 8; the second says
    // the rows are tightly packed.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0,
                                      indexed ? colormap.data() : nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// A copy of a PNG file without its colour-space chunks: 16-bit pictures
// without them take their own path in the loader.
bool withoutColourSpace(const std::string& from, const std::string& to) {
    // A source that cannot be opened gives an empty string, which the size test below turns into
    // false.
    std::ifstream in(from, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 8)
        return false;
    std::string out = b.substr(0, 8);
    // After the 8-byte signature each chunk is a 4-byte big-endian length, a 4-byte type, the data
    // and a 4-byte check sum, so 12 + len bytes. The sum covers only its own chunk, so the kept
    // ones stay valid when copied whole.
    for (size_t at = 8; at + 12 <= b.size();) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&b[at]);
        const size_t len = size_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        const std::string type = b.substr(at + 4, 4);
        if (type != "gAMA" && type != "sRGB" && type != "cHRM" && type != "iCCP")
            out += b.substr(at, 12 + len);
        at += 12 + len;
    }
    std::ofstream f(to, std::ios::binary);
    f << out;
    return bool(f);
}

// Appends the low bytes of v, least significant first, as WAV fields need: 48000 in 4 bytes
// becomes 80 BB 00 00.
void put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>(v >> (8 * i));
}

// Writes a twentieth of a second behind a 44-byte header. Stereo 16-bit at 48000 gives 2400 frames
// of 4 bytes, so 9600 data bytes and a RIFF size of 9636. Tag 1 is integer PCM, 3 is float.
bool writeWav(const std::string& path, uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    const uint32_t frames = rate / 20, align = channels * bits / 8;
    std::string data;
    for (uint32_t i = 0; i < frames * align; ++i)
        data += static_cast<char>((i / 97) % 2 ? 0x30 : 0xC0);
    std::string b = "RIFF";
    put(b, 36 + static_cast<uint32_t>(data.size()), 4);
    b += "WAVEfmt ";
    put(b, 16, 4);
    put(b, tag, 2);
    put(b, channels, 2);
    put(b, rate, 4);
    put(b, rate * align, 4);
    put(b, align, 2);
    put(b, bits, 2);
    b += "data";
    put(b, static_cast<uint32_t>(data.size()), 4);
    b += data;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Closing comes first in the test, so the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

} // namespace

// Both folders must exist already, as nothing here creates them.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <png folder> <wav folder>\n", argv[0]);
        return 2;
    }
    const std::string png = argv[1], wav = argv[2];
    const std::pair<const char*, png_uint_32> pictures[] = {
        {"grey", PNG_FORMAT_GRAY},           {"grey-alpha", PNG_FORMAT_GA},
        {"rgb", PNG_FORMAT_RGB},             {"rgba", PNG_FORMAT_RGBA},
        {"palette", PNG_FORMAT_RGB_COLORMAP}, {"palette-alpha", PNG_FORMAT_RGBA_COLORMAP},
        {"grey16", PNG_FORMAT_LINEAR_Y},     {"rgba16", PNG_FORMAT_LINEAR_RGB_ALPHA},
    };
    bool ok = true;
    // The call stands before "&& ok", so one failure does not keep the remaining seeds from being
    // written.
    for (auto& p : pictures)
        ok = writePng(png + "/" + p.first + ".png", p.second) && ok;
    // Reads the rgba16 picture the loop has just written, so it must come after it.
    ok = withoutColourSpace(png + "/rgba16.png", png + "/rgba16-plain.png") && ok;
    ok = writeWav(wav + "/u8-mono-8k.wav", 1, 1, 8000, 8) && ok;
    ok = writeWav(wav + "/s24-mono-44k.wav", 1, 1, 44100, 24) && ok;
    ok = writeWav(wav + "/s16-stereo-48k.wav", 1, 2, 48000, 16) && ok;
    ok = writeWav(wav + "/f32-mono-96k.wav", 3, 1, 96000, 32) && ok;
    return ok ? 0 : 1;
}
