// Checks the generated pictures and sounds, as the build's "files.pak" holds
// them, against the rectangles the game reads (tools/contact/PictureMap.h),
// and that the data folder holds nothing beside what a player gets.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../tools/contact/PictureMap.h"
#include "BuiltData.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"
#include "TempFolder.h"

namespace {

using pakfile::Bytes;

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px; // RGBA
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
};

bool loadPng(const Bytes& file, Image& img) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&p, file.data(), file.size())) return false;
    p.format = PNG_FORMAT_RGBA;
    img.w = int(p.width);
    img.h = int(p.height);
    img.px.resize(PNG_IMAGE_SIZE(p));
    bool ok = png_image_finish_read(&p, nullptr, img.px.data(), 0, nullptr) != 0;
    png_image_free(&p);
    return ok;
}

const Image& picture(const std::string& name) {
    static std::map<std::string, Image> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        Image img;
        EXPECT_TRUE(loadPng(built::fromArchive(name), img)) << name;
        it = cache.emplace(name, img).first;
    }
    return it->second;
}

Bytes readFile(const std::string& path) { return testfs::readBytes(path); }

bool isMagenta(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

} // namespace

TEST(ArtPictures, HaveAtLeastTheSizesTheGameReads) {
    for (const picmap::Size& s : picmap::minimumSizes()) {
        const Image& img = picture(s.picture);
        EXPECT_GE(img.w, s.w) << s.picture;
        EXPECT_GE(img.h, s.h) << s.picture;
    }
}

// Opaque pieces are painted everywhere without the colour key, blended pieces
// show something, and shared or empty cells stay clear.
TEST(ArtPictures, EveryRectangleHoldsWhatItsDrawingNeeds) {
    for (const picmap::Piece& p : picmap::pieces()) {
        const Image& img = picture(p.picture);
        ASSERT_LE(p.x2, img.w) << p.picture << " " << p.label;
        ASSERT_LE(p.y2, img.h) << p.picture << " " << p.label;
        int area = (p.x2 - p.x1) * (p.y2 - p.y1), seen = 0, holes = 0, painted = 0, magenta = 0;
        for (int y = p.y1; y < p.y2; ++y)
            for (int x = p.x1; x < p.x2; ++x) {
                const uint8_t* px = img.at(x, y);
                if (px[3] >= 128) ++seen;
                if (px[3] < 255) ++holes;
                if (px[3] > 0) ++painted;
                if (px[3] > 0 && isMagenta(px)) ++magenta;
            }
        std::string what = p.picture + " " + p.label + " (" + std::to_string(p.x1) + "," + std::to_string(p.y1) + ")";
        EXPECT_EQ(magenta, 0) << what;
        bool glyph = p.picture.rfind("fonts", 0) == 0 && p.label != "underline";
        switch (p.need) {
        case picmap::Need::Opaque: EXPECT_EQ(holes, 0) << what; break;
        case picmap::Need::Visible:
            if (glyph) EXPECT_GE(seen, 1) << what;
            else EXPECT_GE(seen * 10, area) << what << ": only " << seen << " of " << area << " pixels visible";
            break;
        case picmap::Need::Clear: EXPECT_EQ(painted, 0) << what; break;
        case picmap::Need::Unused: break;
        }
    }
}

TEST(ArtPictures, WallSheetsAreOpaqueThroughout) {
    for (const char* name : {"walls_32x32.png", "bigwalls_32x32.png", "background.png"}) {
        const Image& img = picture(name);
        int holes = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                if (img.at(x, y)[3] != 255 || isMagenta(img.at(x, y))) ++holes;
        EXPECT_EQ(holes, 0) << name;
    }
}

// A glyph that spills over its rectangle would show as a sliver on its
// neighbour; every painted pixel must belong to a glyph or the underline.
TEST(ArtPictures, GlyphsStayInsideTheirRectangles) {
    for (int font = 0; font < 2; ++font) {
        const char* name = font == 0 ? "fonts.png" : "fonts2.png";
        const Image& img = picture(name);
        std::vector<picmap::Piece> rects = picmap::glyphs(font);
        for (const picmap::Piece& p : picmap::pieces())
            if (p.picture == name && p.label == "underline") rects.push_back(p);
        int stray = 0;
        std::string first;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                if (img.at(x, y)[3] == 0) continue;
                bool inside = false;
                for (const picmap::Piece& r : rects)
                    if (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2) inside = true;
                if (!inside && stray++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(stray, 0) << name << ": first stray pixel at " << first;
    }
}

TEST(ArtPictures, GlyphTablesMatchTheSampleEntries) {
    std::vector<picmap::Piece> large = picmap::glyphs(0), small = picmap::glyphs(1);
    ASSERT_EQ(large.size(), 109u);
    ASSERT_EQ(small.size(), 107u);
    auto same = [](const picmap::Piece& p, int x1, int y1, int x2, int y2) {
        return p.x1 == x1 && p.y1 == y1 && p.x2 == x2 && p.y2 == y2;
    };
    EXPECT_TRUE(same(large[12], 131, 0, 148, 26));
    EXPECT_TRUE(same(large[108], 80, 135, 107, 160));
    EXPECT_TRUE(same(small[48], 0, 44, 17, 65));
    EXPECT_TRUE(same(small[106], 83, 88, 100, 109));
}

// Pieces that the game repeats side by side must meet themselves without a
// seam: the last column (or row) of one copy runs into the first of the next.
TEST(ArtPictures, RepeatedPiecesJoinThemselves) {
    struct Run { int x1, y1, x2, y2; bool across; const char* what; };
    const Run runs[] = {
        {239, 139, 255, 183, true, "framed strip middle"},
        {299, 139, 315, 183, true, "highlighted strip middle"},
        {118, 128, 148, 148, true, "slider filled piece"},
        {114, 148, 144, 168, true, "slider empty piece"},
        {105, 168, 135, 173, true, "window top edge"},
        {105, 203, 135, 208, true, "window bottom edge"},
        {100, 173, 105, 203, false, "window left edge"},
        {135, 173, 140, 203, false, "window right edge"},
        {104, 172, 136, 204, true, "window fill"},
        {104, 172, 136, 204, false, "window fill"},
    };
    const Image& img = picture("tiles.png");
    for (const Run& r : runs) {
        int n = r.across ? r.y2 - r.y1 : r.x2 - r.x1, diff = 0;
        for (int i = 0; i < n; ++i) {
            const uint8_t* a = r.across ? img.at(r.x2 - 1, r.y1 + i) : img.at(r.x1 + i, r.y2 - 1);
            const uint8_t* b = r.across ? img.at(r.x1, r.y1 + i) : img.at(r.x1 + i, r.y1);
            for (int k = 0; k < 4; ++k) diff = std::max(diff, std::abs(int(a[k]) - int(b[k])));
        }
        EXPECT_LE(diff, 8) << r.what;
    }
    // The fill tile also holds the border's innermost ring: it must be the
    // fill colour, or every window shows a grid of lines.
    const uint8_t* centre = img.at(120, 188);
    int off = 0;
    for (int i = 104; i < 136; ++i)
        for (const uint8_t* p : {img.at(i, 172), img.at(i, 203), img.at(104, 68 + i), img.at(135, 68 + i)})
            for (int k = 0; k < 4; ++k) off = std::max(off, std::abs(int(p[k]) - int(centre[k])));
    EXPECT_LE(off, 8);
}

namespace {

struct Wav {
    int channels = 0, bits = 0, rate = 0;
    std::vector<int16_t> samples;
};

bool parseWav(const Bytes& b, Wav& w) {
    auto u32 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
    auto u16 = [&](size_t o) { return uint16_t(b[o] | b[o + 1] << 8); };
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return false;
    size_t o = 12;
    bool fmt = false;
    while (o + 8 <= b.size()) {
        uint32_t len = u32(o + 4);
        if (o + 8 + len > b.size()) return false;
        if (!std::memcmp(b.data() + o, "fmt ", 4)) {
            if (u16(o + 8) != 1) return false; // PCM
            w.channels = u16(o + 10);
            w.rate = int(u32(o + 12));
            w.bits = u16(o + 22);
            fmt = true;
        } else if (!std::memcmp(b.data() + o, "data", 4) && fmt) {
            for (size_t i = 0; i + 1 < len; i += 2) w.samples.push_back(int16_t(u16(o + 8 + i)));
            return true;
        }
        o += 8 + len + (len & 1);
    }
    return false;
}

const char* const kSounds[9] = {"click.wav", "rollover.wav", "push.wav", "walk.wav", "walkslow.wav",
                                "door.wav",  "exit.wav",     "yeah.wav", "sink.wav"};

} // namespace

// Short, 16-bit PCM, silent at both ends (no click), neither faint nor clipped.
TEST(ArtSounds, AreShortCleanSixteenBitSamples) {
    for (const char* name : kSounds) {
        Wav w;
        ASSERT_TRUE(parseWav(built::fromArchive(name), w)) << name;
        EXPECT_EQ(w.bits, 16) << name;
        ASSERT_GT(w.rate, 0);
        double seconds = double(w.samples.size()) / w.channels / w.rate;
        EXPECT_GE(seconds, 0.02) << name;
        EXPECT_LE(seconds, 1.5) << name;
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GE(peak, 8000) << name;
        EXPECT_LT(peak, 32767) << name;
        EXPECT_LT(std::abs(int(w.samples.front())), 300) << name;
        EXPECT_LT(std::abs(int(w.samples.back())), 300) << name;
    }
}

// The archive holds every picture and sample (and the language files when
// their sources exist, the same bytes) under bare names, each reading back
// whole.
TEST(ArtArchive, HoldsEveryDataFileUnderItsBareName) {
    std::map<std::string, Bytes> entries;
    ASSERT_TRUE(pakfile::readAll(built::path("files.pak"), entries));
    std::vector<std::string> want;
    for (const picmap::Size& s : picmap::minimumSizes()) want.push_back(s.picture);
    for (const char* s : kSounds) want.push_back(s);
    for (const std::string& n : want) {
        ASSERT_TRUE(entries.count(n)) << n << " missing from files.pak";
        EXPECT_FALSE(entries[n].empty()) << n;
    }
    for (const char* t : {"English.txt", "German.txt"}) {
        const std::string source = std::string(TANDREL_SOURCE_DIR) + "/assets/text/" + t;
        if (!testfs::exists(source)) continue;
        ASSERT_TRUE(entries.count(t)) << t << " missing from files.pak";
        EXPECT_EQ(entries[t], readFile(source)) << t;
    }
    for (const auto& e : entries) EXPECT_EQ(e.first.find('/'), std::string::npos) << e.first;
}

// The data folder a player gets: "files.pak" and "levels.dat", and the files
// the game itself writes once it has run from the build (settings and
// progress). A loose picture or sample beside the archive would be read in
// place of one the archive lacks.
TEST(BuiltDataFolder, HoldsTheArchiveAndTheLevelsOnly) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(TANDREL_DATA_DIR, ec))
        names.insert(e.path().filename().string());
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_TRUE(names.count("files.pak"));
    EXPECT_TRUE(names.count("levels.dat"));
    for (const std::string& n : names)
        EXPECT_TRUE(n == "files.pak" || n == "levels.dat" || n == "config.ini" || n == "save.dat")
            << n << " in the data folder";
}

// Running the generators again gives the bytes the archive holds: nothing
// depends on the time, the machine's fonts setup or a random seed.
TEST(ArtBuild, GeneratorsWriteTheSameBytesEveryTime) {
    std::string tools = std::string(TANDREL_DATA_DIR) + "/../tools/art/";
    TempFolder folder("tandrel_art");
    const std::string& dir = folder.path;
    ASSERT_EQ(std::system((tools + "tandrel_artgen " + dir + " " + TANDREL_SOURCE_DIR + "/assets/art").c_str()), 0);
    ASSERT_EQ(std::system((tools + "tandrel_soundgen " + dir).c_str()), 0);
    std::vector<std::string> names;
    for (const picmap::Size& s : picmap::minimumSizes()) names.push_back(s.picture);
    for (const char* s : kSounds) names.push_back(s);
    // The build's drawn files (the archive holds the pictures rewritten).
    const std::string art = std::string(TANDREL_DATA_DIR) + "/../art/";
    for (const std::string& n : names) {
        EXPECT_EQ(readFile(dir + "/" + n), readFile(art + n)) << n;
    }
    std::string files;
    for (const std::string& n : names) files += " " + dir + "/" + n;
    ASSERT_EQ(std::system((tools + "tandrel_pak " + dir + "/a.pak" + files +
                           " && sleep 1 && " + tools + "tandrel_pak " + dir + "/b.pak" + files).c_str()), 0);
    EXPECT_EQ(readFile(dir + "/a.pak"), readFile(dir + "/b.pak"));
    std::map<std::string, Bytes> packed;
    ASSERT_TRUE(pakfile::readAll(dir + "/a.pak", packed));
    for (const std::string& n : names) {
        EXPECT_EQ(packed[n], built::fromArchive(n)) << n;
    }
}

// The archive holds the pictures rewritten for fast decoding, and the engine
// decodes each to the very pixels of the file that was drawn.
TEST(ArtArchive, PicturesDecodeToThePixelsOfTheirDrawnFiles) {
    const std::string art = std::string(TANDREL_DATA_DIR) + "/../art";
    auto decode = [](const std::string& folder, bool fromArchive, const std::string& name, std::vector<uint32_t>& px) {
        ktest::resetEngine();
        ktest::setDataFolder(folder);
        if (fromArchive) KResource::addArchive(KMiscTools::makeFilePath("files.pak"), 0, "");
        KGraphic g;
        int w = 0, h = 0;
        const bool ok = g.loadPicture(KMiscTools::makeFilePath(name.c_str()), true, true, false, 0, nullptr) &&
                        ktest::picturePixels(&g, px, w, h);
        return ok ? w * 10000 + h : 0;
    };
    for (const picmap::Size& s : picmap::minimumSizes()) {
        SCOPED_TRACE(s.picture);
        ASSERT_FALSE(readFile(art + "/" + s.picture).empty());
        EXPECT_NE(built::fromArchive(s.picture), readFile(art + "/" + s.picture));
        std::vector<uint32_t> drawn, packed;
        const int drawnSize = decode(art, false, s.picture, drawn);
        EXPECT_NE(drawnSize, 0);
        EXPECT_EQ(decode(TANDREL_DATA_DIR, true, s.picture, packed), drawnSize);
        EXPECT_TRUE(packed == drawn);
    }
    ktest::resetEngine();
}

// A picture that a rewrite would not decode the same keeps its own bytes:
// 16-bit files, which the game reads at their full depth first.
TEST(ArtArchive, SixteenBitPicturesAreKeptAsTheyAre) {
    TempFolder folder("tandrel_pak16");
    std::vector<uint16_t> deep(8 * 8 * 4);
    for (size_t i = 0; i < deep.size(); ++i) deep[i] = uint16_t(i * 1021 + 7);
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    p.width = p.height = 8;
    p.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
    ASSERT_TRUE(png_image_write_to_file(&p, (folder.path + "/deep.png").c_str(), 0, deep.data(), 0, nullptr));
    std::vector<uint8_t> flat(8 * 8 * 4, 200);
    p.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&p, (folder.path + "/flat.png").c_str(), 0, flat.data(), 0, nullptr));
    const std::string pak = std::string(TANDREL_DATA_DIR) + "/../tools/art/tandrel_pak";
    ASSERT_EQ(std::system((pak + " " + folder.path + "/t.pak " + folder.path + "/deep.png " + folder.path +
                           "/flat.png").c_str()), 0);
    std::map<std::string, Bytes> entries;
    ASSERT_TRUE(pakfile::readAll(folder.path + "/t.pak", entries));
    EXPECT_EQ(entries["deep.png"], readFile(folder.path + "/deep.png"));
    EXPECT_NE(entries["flat.png"], readFile(folder.path + "/flat.png"));
}
