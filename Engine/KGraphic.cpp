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
#include "KFrame.h"
#include "KResource.h"

struct KGraphicImpl {
    std::vector<uint32_t> pixels; // ARGB, row by row
    int w = 0, h = 0;
    bool keyOn = false;
    unsigned char kr = 0, kg = 0, kb = 0;
    float r = 1, g = 1, b = 1, a = 1;
    std::string name;
    // Changes with the pixels, and is never shared by two pictures: equal
    // operations on equal versions draw equal pixels.
    uint64_t version = 0;
};

namespace {

uint64_t newVersion() {
    static uint64_t last = 0;
    return ++last;
}

using kengine::FrameOp;
using kengine::OpKind;
using kengine::Target;

// Pictures larger than this are refused rather than allocated (the game's
// largest is 640 by 480).
const png_uint_32 kMaxSide = 4096;
// Decoded pixels up to this size are allowed whatever the file's size.
const uint64_t kAnyPictureBytes = 4u << 20;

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
    // The pixels (and the 16-bit rows read on the way) are allocated at most
    // at deflate's ratio to the file, and a few megabytes for any picture.
    const uint64_t decoded = uint64_t(image.width) * image.height * (plain16 ? 8 : 4);
    if (decoded > uint64_t(size) * 1032 + kAnyPictureBytes) {
        png_image_free(&image);
        return false;
    }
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

// Tests only: the caller checks recordingCalls() first, so that drawing
// gathers none of these arguments otherwise.
void record(KGraphic* g, ktest::Op op, float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
            float dy2, float angle, float zoom, float blend, bool flipX, bool flipY, float cx, float cy, float r,
            float gr, float b, float a) {
    kengine::EngineState& s = kengine::state();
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

bool recordingCalls() { return kengine::state().recording; }

// Colour and opacity multipliers, 0 to 255.
struct Mod {
    unsigned r, g, b, a;
};

// The blit colour in force when the operation was asked for.
Mod modOf(const FrameOp& op, float blend) {
    return {toByte(op.r), toByte(op.g), toByte(op.b), toByte(op.a * clamp01(blend))};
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

// Coordinates far beyond any picture or screen draw nothing (and stay clear
// of overflowing conversions). False for NaN and infinities too.
bool sane(double v) { return std::fabs(v) < 1e7; }

// The first pixel whose centre lies at or after v.
inline long firstPixel(double v) { return static_cast<long>(std::ceil(v - 0.5)); }

// The part of an unturned, unscaled copy of a whole-pixel source rectangle
// that lies on the picture and within the target's clip: offsets into the
// source rectangle.
struct Span {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Span axisSpan(const KGraphicImpl* p, int sx, int sy, int w, int h, int dx, int dy, bool flipX, bool flipY,
              const Target& t) {
    // Keep to the picture, then to the clip.
    Span s = {0, 0, w, h};
    if (flipX) {
        s.x0 = std::max(s.x0, sx + w - p->w);
        s.x1 = std::min(s.x1, sx + w);
    } else {
        s.x0 = std::max(s.x0, -sx);
        s.x1 = std::min(s.x1, p->w - sx);
    }
    if (flipY) {
        s.y0 = std::max(s.y0, sy + h - p->h);
        s.y1 = std::min(s.y1, sy + h);
    } else {
        s.y0 = std::max(s.y0, -sy);
        s.y1 = std::min(s.y1, p->h - sy);
    }
    s.x0 = std::max(s.x0, t.cx0 - dx);
    s.x1 = std::min(s.x1, t.cx1 - dx);
    s.y0 = std::max(s.y0, t.cy0 - dy);
    s.y1 = std::min(s.y1, t.cy1 - dy);
    return s;
}

// An unturned, unscaled copy of a whole-pixel source rectangle.
void blitAxis(const KGraphicImpl* p, int sx, int sy, int w, int h, int dx, int dy, bool flipX, bool flipY, Mod m,
              bool blend, const Target& t) {
    const Span s = axisSpan(p, sx, sy, w, h, dx, dy, flipX, flipY, t);
    if (s.empty())
        return;
    // A small part of a picture and of the screen (a frame redrawn only
    // where it changed) is seldom in the cache: ask for all its rows at once,
    // so that the misses overlap rather than come one after the other.
    const int firstX = flipX ? sx + w - s.x1 : sx + s.x0, lastX = flipX ? sx + w - 1 - s.x0 : sx + s.x1 - 1;
    if (long(s.x1 - s.x0) * (s.y1 - s.y0) <= 8192)
        for (int oy = s.y0; oy < s.y1; ++oy) {
            const Uint32* srow = &p->pixels[static_cast<size_t>(flipY ? sy + h - 1 - oy : sy + oy) * p->w];
            const Uint32* drow = t.px + static_cast<size_t>(dy + oy) * t.pitch + dx;
            for (int x = firstX; x <= lastX; x += 16)
                __builtin_prefetch(srow + x);
            __builtin_prefetch(srow + lastX);
            for (int x = s.x0; x < s.x1; x += 16)
                __builtin_prefetch(drow + x, 1);
            __builtin_prefetch(drow + s.x1 - 1, 1);
        }
    withPut(m, blend, [&](auto putPixel) {
        for (int oy = s.y0; oy < s.y1; ++oy) {
            const int srcY = flipY ? sy + h - 1 - oy : sy + oy;
            const Uint32* srow = &p->pixels[static_cast<size_t>(srcY) * p->w];
            Uint32* drow = t.px + static_cast<size_t>(dy + oy) * t.pitch + dx;
            if (flipX)
                for (int ox = s.x0; ox < s.x1; ++ox)
                    putPixel(drow[ox], srow[sx + w - 1 - ox], m);
            else
                for (int ox = s.x0; ox < s.x1; ++ox)
                    putPixel(drow[ox], srow[sx + ox], m);
        }
    });
}

// The pixels whose centres a parallelogram with corners q may cover, within
// 0..w by 0..h; false for corners far beyond any screen.
bool quadPixels(const SDL_FPoint q[4], long w, long h, long& px0, long& py0, long& px1, long& py1) {
    for (int i = 0; i < 4; ++i)
        if (!sane(q[i].x) || !sane(q[i].y))
            return false;
    double minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, double(q[i].x)), maxX = std::max(maxX, double(q[i].x));
        minY = std::min(minY, double(q[i].y)), maxY = std::max(maxY, double(q[i].y));
    }
    px0 = std::max(0L, firstPixel(minX)), px1 = std::min(w, firstPixel(maxX));
    py0 = std::max(0L, firstPixel(minY)), py1 = std::min(h, firstPixel(maxY));
    return true;
}

// The source rectangle mapped onto the screen parallelogram whose corners
// q[0], q[1], q[3] are where the source's top left, top right and bottom left
// land (before flipping). Each screen pixel whose centre falls inside takes
// the nearest picture pixel, so fractional source rectangles are exact.
void blitMapped(const KGraphicImpl* p, float sx1, float sy1, float sx2, float sy2, const SDL_FPoint q[4], bool flipX,
                bool flipY, Mod m, bool blend, const Target& t) {
    if (p->pixels.empty())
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
    long px0, py0, px1, py1;
    quadPixels(q, t.w, t.h, px0, py0, px1, py1);
    // Rows and columns outside the clip are not written; each row still
    // steps from its first pixel, so clipping changes no pixel inside.
    const long wx0 = std::max(px0, long(t.cx0)), wx1 = std::min(px1, long(t.cx1));
    py0 = std::max(py0, long(t.cy0)), py1 = std::min(py1, long(t.cy1));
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
            for (long x = px0; x < wx1; ++x, du += dux, dv += dvx) {
                if (x < wx0 || du < 0 || du >= sw || dv < 0 || dv >= sh)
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

// Within sane() and whole.
inline bool saneWhole(float v) {
    return std::fabs(v) < 1e7f && v == static_cast<float>(static_cast<int32_t>(v));
}

// A plain blit's source rectangle in sane whole pixels, less than 65536 wide
// and high: copied row by row. plainDraws then only asks for pixels and a
// positive size.
bool wholePixels(const FrameOp& op) {
    return saneWhole(op.sx1) && saneWhole(op.sy1) && saneWhole(op.sx2) && saneWhole(op.sy2) &&
           op.sx2 - op.sx1 < 65536 && op.sy2 - op.sy1 < 65536;
}

bool plainDraws(const FrameOp& op) {
    return op.hasPixels && op.sx2 > op.sx1 && op.sy2 > op.sy1 && sane(op.sx1) && sane(op.sy1) &&
           sane(op.sx2) && sane(op.sy2);
}

// The corners of a plain blit that is not in whole pixels.
void plainQuad(const FrameOp& op, SDL_FPoint q[4]) {
    const float w = op.sx2 - op.sx1, h = op.sy2 - op.sy1, dx = op.dx1, dy = op.dy1;
    q[0] = {dx, dy}, q[1] = {dx + w, dy}, q[2] = {dx + w, dy + h}, q[3] = {dx, dy + h};
}

Span plainSpan(const FrameOp& op, const Target& t) {
    return axisSpan(op.picture, int(op.sx1), int(op.sy1), int(op.sx2 - op.sx1), int(op.sy2 - op.sy1), int(op.dx1),
                    int(op.dy1), op.flips & 1, op.flips & 2, t);
}

// An operation's copy of its whole-pixel source rectangle to (dx1, dy1).
void axisBlitOf(const FrameOp& op, Mod m, bool blend, const Target& t) {
    blitAxis(op.picture, int(op.sx1), int(op.sy1), int(op.sx2 - op.sx1), int(op.sy2 - op.sy1), int(op.dx1),
             int(op.dy1), op.flips & 1, op.flips & 2, m, blend, t);
}

// Unturned, unscaled copy at (dx1, dy1).
void plainBlit(const FrameOp& op, bool blend, const Target& t) {
    if (!plainDraws(op))
        return;
    const Mod m = modOf(op, 1);
    if (blend && m.a == 0)
        return;
    if (wholePixels(op)) {
        axisBlitOf(op, m, blend, t);
        return;
    }
    SDL_FPoint q[4];
    plainQuad(op, q);
    blitMapped(op.picture, op.sx1, op.sy1, op.sx2, op.sy2, q, op.flips & 1, op.flips & 2, m, blend, t);
}

// The screen pixels of drawRect's rectangle within 0..w by 0..h; false when
// it draws nothing.
bool fillPixels(const FrameOp& op, long w, long h, long& px0, long& py0, long& px1, long& py1) {
    float x1 = op.sx1, y1 = op.sy1, x2 = op.sx2, y2 = op.sy2;
    if (!(op.a > 0))
        return false;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return false;
    x1 = std::max(-1.0f, std::min(x1, 1e7f)), x2 = std::max(-1.0f, std::min(x2, 1e7f));
    y1 = std::max(-1.0f, std::min(y1, 1e7f)), y2 = std::max(-1.0f, std::min(y2, 1e7f));
    px0 = std::max(0L, firstPixel(x1)), px1 = std::min(w, firstPixel(x2));
    py0 = std::max(0L, firstPixel(y1)), py1 = std::min(h, firstPixel(y2));
    return true;
}

void fillRect(const FrameOp& op, const Target& t) {
    long px0, py0, px1, py1;
    if (!fillPixels(op, t.w, t.h, px0, py0, px1, py1))
        return;
    px0 = std::max(px0, long(t.cx0)), px1 = std::min(px1, long(t.cx1));
    py0 = std::max(py0, long(t.cy0)), py1 = std::min(py1, long(t.cy1));
    const Mod m = {255, 255, 255, toByte(op.a)};
    const Uint32 src = 0xFF000000u | (Uint32(toByte(op.r)) << 16) | (Uint32(toByte(op.g)) << 8) | toByte(op.b);
    for (long y = py0; y < py1; ++y) {
        Uint32* row = t.px + static_cast<size_t>(y) * t.pitch;
        for (long x = px0; x < px1; ++x)
            put<false, true>(row[x], src, m);
    }
}

// The corners of blitAlphaRectFx's and stretchAlphaRect's turned rectangle;
// false when the operation draws nothing.
bool turnedCorners(const FrameOp& op, SDL_FPoint q[4]) {
    if (!(op.blend > 0) || !op.hasPixels)
        return false;
    if (op.kind == OpKind::Stretch) {
        turnedQuad(op.dx1, op.dy1, op.dx2, op.dy2, (op.dx1 + op.dx2) / 2 + op.cx, (op.dy1 + op.dy2) / 2 + op.cy,
                   op.angle, 1, q);
        return true;
    }
    const float w = op.sx2 - op.sx1, h = op.sy2 - op.sy1, dx = op.dx1, dy = op.dy1;
    if (!(op.zoom > 0) || !(w > 0) || !(h > 0))
        return false;
    turnedQuad(dx, dy, dx + w, dy + h, dx + w / 2 + op.cx, dy + h / 2 + op.cy, op.angle, op.zoom, q);
    return true;
}

// An operation of the frame, its picture and colour as they are now; every
// byte not set here is zero (the frames are compared bytewise).
FrameOp opOf(const KGraphicImpl* p, OpKind kind, float sx1, float sy1, float sx2, float sy2, bool flipX, bool flipY) {
    FrameOp op = {};
    op.picture = p;
    op.version = p->version;
    op.kind = kind;
    op.sx1 = sx1, op.sy1 = sy1, op.sx2 = sx2, op.sy2 = sy2;
    op.flips = static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0));
    op.hasPixels = !p->pixels.empty();
    op.r = p->r, op.g = p->g, op.b = p->b, op.a = p->a;
    op.zoom = op.blend = 1;
    return op;
}

} // namespace

void kengine::rasterize(const FrameOp& op, const Target& t) {
    switch (op.kind) {
    case OpKind::DrawRect:
        fillRect(op, t);
        break;
    case OpKind::Blit:
    case OpKind::BlitAlpha:
        plainBlit(op, op.kind == OpKind::BlitAlpha, t);
        break;
    case OpKind::BlitFx:
        if (op.angle == 0 && op.zoom == 1 && op.blend > 0 && wholePixels(op) && plainDraws(op) &&
            !kengine::state().generalBlits) {
            // Neither turned nor scaled, at whole pixels (a fade, translucent
            // text): the general mapping picks the very pixels of a plain
            // copy, which draws them faster.
            axisBlitOf(op, modOf(op, op.blend), true, t);
            break;
        }
        [[fallthrough]];
    case OpKind::Stretch: {
        SDL_FPoint q[4];
        if (turnedCorners(op, q))
            blitMapped(op.picture, op.sx1, op.sy1, op.sx2, op.sy2, q, op.flips & 1, op.flips & 2,
                       modOf(op, op.blend), true, t);
        break;
    }
    }
}

kengine::Rect kengine::bounds(const FrameOp& op, int areaW, int areaH) {
    long px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    bool any = false;
    SDL_FPoint q[4];
    switch (op.kind) {
    case OpKind::DrawRect:
        any = fillPixels(op, areaW, areaH, px0, py0, px1, py1);
        break;
    case OpKind::Blit:
    case OpKind::BlitAlpha:
        if (wholePixels(op)) {
            // The common case, decided without the general checks.
            if (!op.hasPixels || op.sx2 <= op.sx1 || op.sy2 <= op.sy1)
                break;
            const long dx = long(op.dx1), dy = long(op.dy1);
            px0 = std::max(0L, dx), px1 = std::min(long(areaW), dx + long(op.sx2 - op.sx1));
            py0 = std::max(0L, dy), py1 = std::min(long(areaH), dy + long(op.sy2 - op.sy1));
            any = true;
            break;
        }
        if (!plainDraws(op))
            break;
        plainQuad(op, q);
        any = quadPixels(q, areaW, areaH, px0, py0, px1, py1);
        break;
    case OpKind::BlitFx:
    case OpKind::Stretch:
        any = turnedCorners(op, q) && quadPixels(q, areaW, areaH, px0, py0, px1, py1);
        break;
    }
    if (!any || px0 >= px1 || py0 >= py1)
        return {0, 0, 0, 0};
    return {int(px0), int(py0), int(px1), int(py1)};
}

bool kengine::opaqueArea(const FrameOp& op, const Rect& written, Rect& r) {
    if (written.x0 >= written.x1)
        return false;
    if (op.kind == OpKind::DrawRect) {
        if (toByte(op.a) != 255)
            return false;
        r = written;
        return true;
    }
    if ((op.kind != OpKind::Blit && op.kind != OpKind::BlitAlpha) || !wholePixels(op))
        return false;
    if (op.kind == OpKind::BlitAlpha && modOf(op, 1).a != 255)
        return false;
    Target area;
    area.cx0 = written.x0, area.cy0 = written.y0, area.cx1 = written.x1, area.cy1 = written.y1;
    const Span s = plainSpan(op, area);
    if (s.empty())
        return false;
    if (op.kind == OpKind::BlitAlpha) {
        // Opaque only where every source pixel is.
        const KGraphicImpl* p = op.picture;
        const int sx = int(op.sx1), sy = int(op.sy1), w = int(op.sx2 - op.sx1), h = int(op.sy2 - op.sy1);
        const int c0 = op.flips & 1 ? sx + w - s.x1 : sx + s.x0, c1 = c0 + (s.x1 - s.x0);
        const int r0 = op.flips & 2 ? sy + h - s.y1 : sy + s.y0, r1 = r0 + (s.y1 - s.y0);
        for (int y = r0; y < r1; ++y) {
            const uint32_t* row = &p->pixels[static_cast<size_t>(y) * p->w];
            for (int x = c0; x < c1; ++x)
                if (row[x] < 0xFF000000u)
                    return false;
        }
    }
    const int dx = int(op.dx1), dy = int(op.dy1);
    r = {dx + s.x0, dy + s.y0, dx + s.x1, dy + s.y1};
    return true;
}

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
    std::thread leader;                // starts the other workers, then decodes too
    std::vector<std::thread> helpers;  // the leader's, joined by it
    std::atomic<size_t> next{0};
    bool finished = false;

    void work() {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            DecodeJob& j = jobs[i];
            j.picture.ok = decodePng(j.file.get(), j.size, j.picture.pixels, j.picture.w, j.picture.h);
            j.file.reset();
        }
    }
    void lead(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            try {
                helpers.emplace_back(&DecodeBatch::work, this);
            } catch (const std::system_error&) {
                break; // no thread to be had: fewer decode
            }
        }
        work();
        for (std::thread& t : helpers)
            t.join();
        helpers.clear();
    }
    void join() {
        if (leader.joinable())
            leader.join();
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
    if (count == 0)
        return; // no file could be read
    oneAllocatorArena();
    // Only the first worker is started here and it starts the others: making
    // a thread took from a tenth of a millisecond to several on a virtual
    // machine, time the window's start waited for.
    try {
        g_batch->leader = std::thread(&DecodeBatch::lead, g_batch, count - 1);
    } catch (const std::system_error&) {
        // no thread to be had: the calling thread decodes them all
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

KGraphic::KGraphic() : m_impl(new KGraphicImpl) { m_impl->version = newVersion(); }

KGraphic::~KGraphic() {
    kengine::pictureChanging(m_impl);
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

    // One plain loop per case, which the compiler turns into vector code:
    // these run over every pixel before the first frame.
    const uint32_t key = (uint32_t(m_impl->kr) << 16) | (uint32_t(m_impl->kg) << 8) | m_impl->kb;
    uint32_t* v = px.data();
    const size_t n = px.size();
    if (!hasAlpha) {
        for (size_t i = 0; i < n; ++i)
            v[i] |= 0xFF000000u;
    } else if (m_impl->keyOn) {
        for (size_t i = 0; i < n; ++i)
            v[i] = (v[i] & 0x00FFFFFFu) == key ? v[i] & 0x00FFFFFFu : v[i];
    }
    m_impl->pixels.swap(px);
    m_impl->w = w;
    m_impl->h = h;
    m_impl->version = newVersion();
    return true;
}

void KGraphic::freePicture() {
    kengine::pictureChanging(m_impl);
    m_impl->pixels.clear();
    m_impl->pixels.shrink_to_fit();
    m_impl->w = m_impl->h = 0;
    m_impl->version = newVersion();
}

void KGraphic::setBlitColor(float r, float g, float b, float a) {
    m_impl->r = clamp01(r);
    m_impl->g = clamp01(g);
    m_impl->b = clamp01(b);
    m_impl->a = clamp01(a);
}

// Every drawing operation is recorded for tests, then kept with the frame,
// which draws it when it is presented.

void KGraphic::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (recordingCalls())
        record(this, ktest::Op::DrawRect, x1, y1, x2, y2, x1, y1, x2, y2, 0, 1, 1, false, false, 0, 0, r, g, b, a);
    FrameOp op = opOf(m_impl, OpKind::DrawRect, x1, y1, x2, y2, false, false);
    op.picture = nullptr; // the picture's pixels play no part
    op.version = 0;
    op.r = r, op.g = g, op.b = b, op.a = a;
    kengine::queueOp(op);
}

namespace {

// blitRect and blitAlphaRect: a source rectangle to a point.
void queuePlain(KGraphic* g, KGraphicImpl* p, ktest::Op call, OpKind kind, float sx1, float sy1, float sx2, float sy2,
                short dx, short dy, bool flipX, bool flipY) {
    if (recordingCalls())
        record(g, call, sx1, sy1, sx2, sy2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1), 0, 1, 1, flipX, flipY, 0, 0,
               p->r, p->g, p->b, p->a);
    FrameOp op = opOf(p, kind, sx1, sy1, sx2, sy2, flipX, flipY);
    op.dx1 = dx, op.dy1 = dy;
    kengine::queueOp(op);
}

} // namespace

void KGraphic::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX, bool flipY) {
    queuePlain(this, m_impl, ktest::Op::BlitRect, OpKind::Blit, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void KGraphic::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX, bool flipY) {
    queuePlain(this, m_impl, ktest::Op::BlitAlphaRect, OpKind::BlitAlpha, sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void KGraphic::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                               float blend, bool flipX, bool flipY, float cx, float cy) {
    KGraphicImpl* p = m_impl;
    if (recordingCalls())
        record(this, ktest::Op::BlitAlphaRectFx, sx1, sy1, sx2, sy2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1), angle,
               zoom, blend, flipX, flipY, cx, cy, p->r, p->g, p->b, p->a);
    FrameOp op = opOf(p, OpKind::BlitFx, sx1, sy1, sx2, sy2, flipX, flipY);
    op.dx1 = dx, op.dy1 = dy;
    op.angle = angle, op.zoom = zoom, op.blend = blend, op.cx = cx, op.cy = cy;
    kengine::queueOp(op);
}

void KGraphic::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                                float blend, float angle, bool flipX, bool flipY, float cx, float cy) {
    KGraphicImpl* p = m_impl;
    if (recordingCalls())
        record(this, ktest::Op::StretchAlphaRect, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, angle, 1, blend, flipX, flipY,
               cx, cy, p->r, p->g, p->b, p->a);
    FrameOp op = opOf(p, OpKind::Stretch, sx1, sy1, sx2, sy2, flipX, flipY);
    op.dx1 = dx1, op.dy1 = dy1, op.dx2 = dx2, op.dy2 = dy2;
    op.angle = angle, op.blend = blend, op.cx = cx, op.cy = cy;
    kengine::queueOp(op);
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
