#include "KGraphic.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "KEngineShared.h"
#include "KEngineState.h"
#include "KResource.h"

struct KGraphicImpl {
    std::vector<uint32_t> pixels; // ARGB, row by row
    int w = 0, h = 0;
    bool keyOn = false;
    unsigned char kr = 0, kg = 0, kb = 0;
    float r = 1, g = 1, b = 1, a = 1;
    std::string name;
};

namespace {

// Pictures larger than this are refused rather than allocated (the game's
// largest is 640 by 480).
const png_uint_32 kMaxSide = 4096;

float clamp01(float v) {
    if (!(v > 0)) // also NaN
        return 0;
    return v > 1 ? 1 : v;
}

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

// Deflate packs at most 1032 bytes into one, so rows that need more raw bytes
// than the file could hold mean a damaged header; refusing it here saves
// allocating the picture it claims. `data` starts with the signature and the
// header chunk (width, height, bit depth at 24, colour type at 25).
bool plausibleSize(const unsigned char* data, unsigned long size, png_uint_32 w, png_uint_32 h) {
    static const int channelsOfType[7] = {1, 0, 3, 1, 2, 0, 4};
    const int type = data[25];
    const uint64_t bitsPerPixel = uint64_t(data[24]) * (type < 7 && channelsOfType[type] ? channelsOfType[type] : 1);
    const uint64_t raw = uint64_t(h) * (1 + (uint64_t(w) * bitsPerPixel + 7) / 8);
    return raw <= uint64_t(size) * 1032 + 1024;
}

// Whether a colour-space chunk (gAMA, sRGB, iCCP, cHRM) comes before the
// image data.
bool hasColourSpace(const unsigned char* data, unsigned long size) {
    unsigned long pos = 8;
    while (pos + 8 <= size) {
        const unsigned long len = (unsigned long)data[pos] << 24 | data[pos + 1] << 16 | data[pos + 2] << 8 | data[pos + 3];
        const unsigned char* type = data + pos + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return false;
        if (std::memcmp(type, "gAMA", 4) == 0 || std::memcmp(type, "sRGB", 4) == 0 ||
            std::memcmp(type, "iCCP", 4) == 0 || std::memcmp(type, "cHRM", 4) == 0)
            return true;
        if (len > size - pos - 8)
            return false;
        pos += 12 + len;
    }
    return false;
}

// libpng's simple reader takes 16-bit values without a colour space for
// linear light and would brighten them on the way to 8 bits. Such files hold
// plain colours like any other: read them as they are (premultiplied) and
// take the upper byte of each channel.
bool finishRead16(png_image& image, std::vector<uint32_t>& out) {
    image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
    std::vector<png_uint_16> rgba;
    try {
        rgba.resize(PNG_IMAGE_SIZE(image) / sizeof(png_uint_16));
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return false;
    }
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    auto byte = [](uint32_t v16) { return (v16 * 255 + 32767) / 65535; };
    for (size_t i = 0; i < out.size(); ++i) {
        const png_uint_16* p = &rgba[i * 4];
        const uint32_t a = p[3];
        uint32_t c[3] = {0, 0, 0};
        if (a != 0)
            for (int k = 0; k < 3; ++k)
                c[k] = byte(std::min<uint32_t>(65535, (uint32_t(p[k]) * 65535 + a / 2) / a));
        out[i] = (byte(a) << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
    }
    return true;
}

bool decodePng(const unsigned char* data, unsigned long size, std::vector<uint32_t>& out, int& w, int& h) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        size < 33 || !plausibleSize(data, size, image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    const bool plain16 = (image.format & PNG_FORMAT_FLAG_LINEAR) && !hasColourSpace(data, size);
    try {
        out.resize(static_cast<size_t>(image.width) * image.height);
    } catch (const std::bad_alloc&) {
        png_image_free(&image); // no memory for it: the picture stays empty
        return false;
    }
    if (plain16) {
        if (!finishRead16(image, out))
            return false;
    } else {
        // Straight into the pixels: bytes in this order make ARGB words.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        image.format = PNG_FORMAT_BGRA;
#else
        image.format = PNG_FORMAT_ARGB;
#endif
        if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
            png_image_free(&image);
            return false;
        }
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

void record(KGraphic* g, ktest::Op op, float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
            float dy2, float angle, float zoom, float blend, bool flipX, bool flipY, float cx, float cy, float r,
            float gr, float b, float a) {
    kengine::EngineState& s = kengine::state();
    if (!s.recording)
        return;
    ktest::DrawCall c;
    c.op = op;
    c.picture = g;
    c.name = g->getName();
    c.sx1 = sx1, c.sy1 = sy1, c.sx2 = sx2, c.sy2 = sy2;
    c.dx1 = dx1, c.dy1 = dy1, c.dx2 = dx2, c.dy2 = dy2;
    c.angle = angle, c.zoom = zoom, c.blend = blend;
    c.flipX = flipX, c.flipY = flipY;
    c.cx = cx, c.cy = cy;
    c.r = r, c.g = gr, c.b = b, c.a = a;
    s.calls.push_back(c);
}

// The frame being drawn: the window's game area, none without a window.
struct Target {
    Uint32* px = nullptr;
    int w = 0, h = 0, pitch = 0; // pitch in pixels
};

bool currentTarget(Target& t) {
    SDL_Surface* s = kengine::state().screen;
    if (!s)
        return false;
    t.px = static_cast<Uint32*>(s->pixels);
    t.w = s->w;
    t.h = s->h;
    t.pitch = s->pitch / 4;
    return true;
}

// Colour and opacity multipliers, 0 to 255.
struct Mod {
    unsigned r, g, b, a;
};

Mod modOf(const KGraphicImpl* p, float blend) {
    return {toByte(p->r), toByte(p->g), toByte(p->b), toByte(p->a * clamp01(blend))};
}

// x * y / 255, rounded.
inline unsigned mul255(unsigned x, unsigned y) {
    const unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// s over d at opacity a (0 to 255), two channels at a time.
inline Uint32 mix(Uint32 s, Uint32 d, unsigned a) {
    const Uint32 a1 = a + (a >> 7);
    const Uint32 drb = d & 0xFF00FF, dg = d & 0x00FF00;
    const Uint32 rb = ((((s & 0xFF00FF) - drb) * a1 >> 8) + drb) & 0xFF00FF;
    const Uint32 g = ((((s & 0x00FF00) - dg) * a1 >> 8) + dg) & 0x00FF00;
    return rb | g;
}

// One source pixel onto the screen: tinted, and either copied (opaque) or
// mixed over the screen by its opacity.
template <bool Tinted, bool Blend> inline void put(Uint32& dst, Uint32 src, const Mod& m) {
    Uint32 rgb = src & 0xFFFFFF;
    if (Tinted)
        rgb = mul255((src >> 16) & 0xFF, m.r) << 16 | mul255((src >> 8) & 0xFF, m.g) << 8 | mul255(src & 0xFF, m.b);
    if (!Blend) {
        dst = rgb;
        return;
    }
    unsigned a = src >> 24;
    if (m.a != 255)
        a = mul255(a, m.a);
    if (a == 255)
        dst = rgb;
    else if (a != 0)
        dst = mix(rgb, dst, a);
}

// Calls f with put specialised for the tint and blend in force.
template <class F> void withPut(const Mod& m, bool blend, F f) {
    const bool tinted = m.r != 255 || m.g != 255 || m.b != 255;
    if (tinted && blend)
        f(put<true, true>);
    else if (tinted)
        f(put<true, false>);
    else if (blend)
        f(put<false, true>);
    else
        f(put<false, false>);
}

bool isWhole(float v) { return v == std::floor(v); }

// Coordinates far beyond any picture or screen draw nothing (and stay clear
// of overflowing conversions).
bool sane(double v) { return std::isfinite(v) && std::fabs(v) < 1e7; }

// The first pixel whose centre lies at or after v.
inline long firstPixel(double v) { return static_cast<long>(std::ceil(v - 0.5)); }

// An unturned, unscaled copy of a whole-pixel source rectangle.
void blitAxis(const KGraphicImpl* p, int sx, int sy, int w, int h, int dx, int dy, bool flipX, bool flipY, Mod m,
              bool blend) {
    Target t;
    if (!currentTarget(t))
        return;
    // Keep to the picture, then to the screen.
    int x0 = 0, y0 = 0, x1 = w, y1 = h; // offsets into the source rectangle
    if (flipX) {
        x0 = std::max(x0, sx + w - p->w);
        x1 = std::min(x1, sx + w);
    } else {
        x0 = std::max(x0, -sx);
        x1 = std::min(x1, p->w - sx);
    }
    if (flipY) {
        y0 = std::max(y0, sy + h - p->h);
        y1 = std::min(y1, sy + h);
    } else {
        y0 = std::max(y0, -sy);
        y1 = std::min(y1, p->h - sy);
    }
    x0 = std::max(x0, -dx);
    x1 = std::min(x1, t.w - dx);
    y0 = std::max(y0, -dy);
    y1 = std::min(y1, t.h - dy);
    withPut(m, blend, [&](auto putPixel) {
        for (int oy = y0; oy < y1; ++oy) {
            const int srcY = flipY ? sy + h - 1 - oy : sy + oy;
            const Uint32* srow = &p->pixels[static_cast<size_t>(srcY) * p->w];
            Uint32* drow = t.px + static_cast<size_t>(dy + oy) * t.pitch + dx;
            if (flipX)
                for (int ox = x0; ox < x1; ++ox)
                    putPixel(drow[ox], srow[sx + w - 1 - ox], m);
            else
                for (int ox = x0; ox < x1; ++ox)
                    putPixel(drow[ox], srow[sx + ox], m);
        }
    });
}

// The source rectangle mapped onto the screen parallelogram whose corners
// q[0], q[1], q[3] are where the source's top left, top right and bottom left
// land (before flipping). Each screen pixel whose centre falls inside takes
// the nearest picture pixel, so fractional source rectangles are exact.
void blitMapped(const KGraphicImpl* p, float sx1, float sy1, float sx2, float sy2, const SDL_FPoint q[4], bool flipX,
                bool flipY, Mod m, bool blend) {
    Target t;
    if (!currentTarget(t) || p->pixels.empty())
        return;
    if (!sane(sx1) || !sane(sy1) || !sane(sx2) || !sane(sy2))
        return;
    for (int i = 0; i < 4; ++i)
        if (!sane(q[i].x) || !sane(q[i].y))
            return;
    const double sw = sx2 - sx1, sh = sy2 - sy1;
    if (!(sw > 0) || !(sh > 0))
        return;
    const double e1x = (q[1].x - q[0].x) / sw, e1y = (q[1].y - q[0].y) / sw;
    const double e2x = (q[3].x - q[0].x) / sh, e2y = (q[3].y - q[0].y) / sh;
    const double det = e1x * e2y - e1y * e2x;
    if (!std::isfinite(det) || std::fabs(det) < 1e-9)
        return;
    double minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, double(q[i].x)), maxX = std::max(maxX, double(q[i].x));
        minY = std::min(minY, double(q[i].y)), maxY = std::max(maxY, double(q[i].y));
    }
    const long px0 = std::max(0L, firstPixel(minX)), px1 = std::min(long(t.w), firstPixel(maxX));
    const long py0 = std::max(0L, firstPixel(minY)), py1 = std::min(long(t.h), firstPixel(maxY));
    // Limits of the sampled pixels: the source rectangle's (rounding at its
    // edges stays inside it). Those beyond the picture draw nothing, as in
    // an unturned copy.
    const long ixMin = long(std::floor(sx1)), ixMax = long(std::ceil(sx2)) - 1;
    const long iyMin = long(std::floor(sy1)), iyMax = long(std::ceil(sy2)) - 1;
    if (std::max(0L, ixMin) > std::min(long(p->w) - 1, ixMax) || std::max(0L, iyMin) > std::min(long(p->h) - 1, iyMax))
        return;
    // d(u, v) per screen pixel step in x, from the inverse of the mapping.
    const double dux = e2y / det, dvx = -e1y / det;
    withPut(m, blend, [&](auto putPixel) {
        for (long y = py0; y < py1; ++y) {
            const double ry = y + 0.5 - q[0].y;
            const double rx = px0 + 0.5 - q[0].x;
            double du = (rx * e2y - ry * e2x) / det;
            double dv = (e1x * ry - e1y * rx) / det;
            Uint32* drow = t.px + static_cast<size_t>(y) * t.pitch;
            for (long x = px0; x < px1; ++x, du += dux, dv += dvx) {
                if (du < 0 || du >= sw || dv < 0 || dv >= sh)
                    continue;
                long ix = long(std::floor(flipX ? sx2 - du : sx1 + du));
                long iy = long(std::floor(flipY ? sy2 - dv : sy1 + dv));
                ix = std::min(std::max(ix, ixMin), ixMax);
                iy = std::min(std::max(iy, iyMin), iyMax);
                if (ix < 0 || ix >= p->w || iy < 0 || iy >= p->h)
                    continue;
                putPixel(drow[x], p->pixels[static_cast<size_t>(iy) * p->w + ix], m);
            }
        }
    });
}

// The rectangle (x1, y1)-(x2, y2) turned by `angle` degrees (counter-clockwise
// on the screen) and scaled by `zoom` about (px, py).
void turnedQuad(float x1, float y1, float x2, float y2, float px, float py, float angle, float zoom, SDL_FPoint q[4]) {
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad) * zoom, s = std::sin(rad) * zoom;
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
        const double vx = xs[i] - px, vy = ys[i] - py;
        q[i].x = float(px + vx * c + vy * s);
        q[i].y = float(py - vx * s + vy * c);
    }
}

// Unturned, unscaled copy at (dx, dy).
void plainBlit(const KGraphicImpl* p, float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
               bool flipY, bool blend) {
    if (p->pixels.empty() || !(sx2 > sx1) || !(sy2 > sy1) || !sane(sx1) || !sane(sy1) || !sane(sx2) || !sane(sy2))
        return;
    const Mod m = modOf(p, 1);
    if (blend && m.a == 0)
        return;
    if (isWhole(sx1) && isWhole(sy1) && isWhole(sx2) && isWhole(sy2) && sx2 - sx1 < 65536 && sy2 - sy1 < 65536) {
        blitAxis(p, int(sx1), int(sy1), int(sx2 - sx1), int(sy2 - sy1), dx, dy, flipX, flipY, m, blend);
        return;
    }
    const float w = sx2 - sx1, h = sy2 - sy1;
    const SDL_FPoint q[4] = {{float(dx), float(dy)}, {dx + w, float(dy)}, {dx + w, dy + h}, {float(dx), dy + h}};
    blitMapped(p, sx1, sy1, sx2, sy2, q, flipX, flipY, m, blend);
}
} // namespace

namespace {

struct DecodeJob {
    std::string name; // the archive entry
    std::unique_ptr<unsigned char[]> file;
    unsigned long size = 0;
    kengine::DecodedPicture picture;
    bool taken = false;
};

struct DecodeBatch {
    std::vector<DecodeJob> jobs;
    std::vector<std::thread> workers;
    std::atomic<size_t> next{0};
    bool finished = false;

    void work() {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            DecodeJob& j = jobs[i];
            j.picture.ok = decodePng(j.file.get(), j.size, j.picture.pixels, j.picture.w, j.picture.h);
            j.file.reset();
        }
    }
    void join() {
        for (std::thread& t : workers)
            t.join();
        workers.clear();
    }
};

// Left to the process's end on purpose: no static destructor waits on threads.
DecodeBatch* g_batch = nullptr;

} // namespace

void kengine::startDecodingPictures() {
    if (g_batch)
        return; // under way, or done and waiting to be taken
    std::vector<std::string> names = archivedNames(".png");
    if (names.empty())
        return;
    g_batch = new DecodeBatch;
    // The files are read here, on the calling thread (the archive reader is
    // not shared); only decoding runs on the workers, largest picture first.
    for (const std::string& name : names) {
        unsigned char* data = nullptr;
        unsigned long size = 0;
        if (!readArchived(name, data, size))
            continue;
        DecodeJob j;
        j.name = name;
        j.file.reset(data);
        j.size = size;
        g_batch->jobs.push_back(std::move(j));
    }
    std::sort(g_batch->jobs.begin(), g_batch->jobs.end(),
              [](const DecodeJob& a, const DecodeJob& b) { return a.size > b.size; });
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min(g_batch->jobs.size(), std::min<size_t>(cores, 8));
    oneAllocatorArena();
    for (size_t i = 0; i < count; ++i) {
        try {
            g_batch->workers.emplace_back(&DecodeBatch::work, g_batch);
        } catch (const std::system_error&) {
            break; // no thread to be had: the calling thread decodes the rest
        }
    }
}

void kengine::finishDecodingPictures() {
    if (!g_batch)
        return;
    g_batch->join();
    delete g_batch;
    g_batch = nullptr;
}

bool kengine::takeDecodedPicture(const char* path, DecodedPicture& out) {
    if (!g_batch)
        return false;
    const std::string name = archivedNameOf(path);
    for (DecodeJob& j : g_batch->jobs) {
        if (j.name != name || j.taken)
            continue;
        if (!g_batch->finished) {
            g_batch->work(); // help with what is left, then wait for the rest
            g_batch->join();
            g_batch->finished = true;
            releaseFreeHeap(); // the files and the decoders' buffers are gone
            traceStartup("pictures decoded");
        }
        j.taken = true;
        out = std::move(j.picture);
        return true;
    }
    return false;
}

namespace {

// Kept for the whole process (never destroyed, so no picture outlives it).
std::vector<KGraphic*>& adopted() {
    static std::vector<KGraphic*>* list = new std::vector<KGraphic*>();
    return *list;
}

} // namespace

void kengine::adoptPicture(KGraphic* picture) { adopted().push_back(picture); }

KGraphic::KGraphic() : m_impl(new KGraphicImpl) {}

KGraphic::~KGraphic() {
    std::vector<KGraphic*>& list = adopted();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    delete m_impl;
}

void KGraphic::setColorKey(bool on, unsigned char r, unsigned char g, unsigned char b) {
    m_impl->keyOn = on;
    m_impl->kr = r, m_impl->kg = g, m_impl->kb = b;
}

bool KGraphic::loadPicture(const char* path, bool, bool hasAlpha, bool, long, KGraphicSpliceStruct*) {
    freePicture();
    if (!path)
        return false;
    const char* slash = std::strrchr(path, '/');
    m_impl->name = slash ? slash + 1 : path;

    kengine::DecodedPicture decoded;
    if (!kengine::takeDecodedPicture(path, decoded)) {
        unsigned char* data = nullptr;
        unsigned long size = 0;
        if (!KResource::loadResource(path, data, size))
            return false;
        decoded.ok = decodePng(data, size, decoded.pixels, decoded.w, decoded.h);
        delete[] data;
    }
    if (!decoded.ok)
        return false;
    kengine::traceStartup("picture loaded");
    std::vector<uint32_t>& px = decoded.pixels;
    const int w = decoded.w, h = decoded.h;

    const uint32_t key = (uint32_t(m_impl->kr) << 16) | (uint32_t(m_impl->kg) << 8) | m_impl->kb;
    for (uint32_t& v : px) {
        if (!hasAlpha)
            v |= 0xFF000000u;
        else if (m_impl->keyOn && (v & 0x00FFFFFFu) == key)
            v &= 0x00FFFFFFu;
    }
    m_impl->pixels.swap(px);
    m_impl->w = w;
    m_impl->h = h;
    return true;
}

void KGraphic::freePicture() {
    m_impl->pixels.clear();
    m_impl->pixels.shrink_to_fit();
    m_impl->w = m_impl->h = 0;
}

void KGraphic::setBlitColor(float r, float g, float b, float a) {
    m_impl->r = clamp01(r);
    m_impl->g = clamp01(g);
    m_impl->b = clamp01(b);
    m_impl->a = clamp01(a);
}

void KGraphic::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    record(this, ktest::Op::DrawRect, x1, y1, x2, y2, x1, y1, x2, y2, 0, 1, 1, false, false, 0, 0, r, g, b, a);
    Target t;
    if (!(a > 0) || !currentTarget(t))
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return;
    x1 = std::max(-1.0f, std::min(x1, 1e7f)), x2 = std::max(-1.0f, std::min(x2, 1e7f));
    y1 = std::max(-1.0f, std::min(y1, 1e7f)), y2 = std::max(-1.0f, std::min(y2, 1e7f));
    const long px0 = std::max(0L, firstPixel(x1)), px1 = std::min(long(t.w), firstPixel(x2));
    const long py0 = std::max(0L, firstPixel(y1)), py1 = std::min(long(t.h), firstPixel(y2));
    const Mod m = {255, 255, 255, toByte(a)};
    const Uint32 src = 0xFF000000u | (Uint32(toByte(r)) << 16) | (Uint32(toByte(g)) << 8) | toByte(b);
    for (long y = py0; y < py1; ++y) {
        Uint32* row = t.px + static_cast<size_t>(y) * t.pitch;
        for (long x = px0; x < px1; ++x)
            put<false, true>(row[x], src, m);
    }
}

void KGraphic::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX, bool flipY) {
    KGraphicImpl* p = m_impl;
    record(this, ktest::Op::BlitRect, sx1, sy1, sx2, sy2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1), 0, 1, 1, flipX,
           flipY, 0, 0, p->r, p->g, p->b, p->a);
    plainBlit(p, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, false);
}

void KGraphic::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX, bool flipY) {
    KGraphicImpl* p = m_impl;
    record(this, ktest::Op::BlitAlphaRect, sx1, sy1, sx2, sy2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1), 0, 1, 1,
           flipX, flipY, 0, 0, p->r, p->g, p->b, p->a);
    plainBlit(p, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, true);
}

void KGraphic::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                               float blend, bool flipX, bool flipY, float cx, float cy) {
    KGraphicImpl* p = m_impl;
    const float w = sx2 - sx1, h = sy2 - sy1;
    record(this, ktest::Op::BlitAlphaRectFx, sx1, sy1, sx2, sy2, dx, dy, dx + w, dy + h, angle, zoom, blend, flipX,
           flipY, cx, cy, p->r, p->g, p->b, p->a);
    if (!(zoom > 0) || !(blend > 0) || !(w > 0) || !(h > 0) || p->pixels.empty())
        return;
    SDL_FPoint q[4];
    turnedQuad(dx, dy, dx + w, dy + h, dx + w / 2 + cx, dy + h / 2 + cy, angle, zoom, q);
    blitMapped(p, sx1, sy1, sx2, sy2, q, flipX, flipY, modOf(p, blend), true);
}

void KGraphic::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                                float blend, float angle, bool flipX, bool flipY, float cx, float cy) {
    KGraphicImpl* p = m_impl;
    record(this, ktest::Op::StretchAlphaRect, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, angle, 1, blend, flipX, flipY,
           cx, cy, p->r, p->g, p->b, p->a);
    if (!(blend > 0) || p->pixels.empty())
        return;
    SDL_FPoint q[4];
    turnedQuad(dx1, dy1, dx2, dy2, (dx1 + dx2) / 2 + cx, (dy1 + dy2) / 2 + cy, angle, 1, q);
    blitMapped(p, sx1, sy1, sx2, sy2, q, flipX, flipY, modOf(p, blend), true);
}

bool ktest::picturePixels(KGraphic* picture, std::vector<uint32_t>& argb, int& w, int& h) {
    if (!picture || picture->impl()->pixels.empty())
        return false;
    argb = picture->impl()->pixels;
    w = picture->impl()->w;
    h = picture->impl()->h;
    return true;
}

long KGraphic::getWidth() const { return m_impl->w; }
long KGraphic::getHeight() const { return m_impl->h; }
const char* KGraphic::getName() const { return m_impl->name.c_str(); }
