#include "KFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KEngineState.h"

namespace kengine {
namespace {

// What changed is tracked in cells of 16 by 16 pixels.
const int kCell = 16;
// More operations than this without a frame being presented are drawn at
// once, so that a program that never presents keeps no growing list.
const size_t kMaxPending = 65536;

struct Grid {
    int cols, rows, w, h;
    size_t cells() const { return static_cast<size_t>(cols) * rows; }
    // The pixels of cell (c, r), the last ones cut to the area.
    Rect cell(int c, int r) const {
        return {c * kCell, r * kCell, std::min(w, (c + 1) * kCell), std::min(h, (r + 1) * kCell)};
    }
};

Grid gridOf(const Target& t) { return {(t.w + kCell - 1) / kCell, (t.h + kCell - 1) / kCell, t.w, t.h}; }

bool same(const FrameOp& a, const FrameOp& b) { return std::memcmp(&a, &b, sizeof(FrameOp)) == 0; }

bool sameOps(const std::vector<FrameOp>& a, const std::vector<FrameOp>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(FrameOp)) == 0);
}

bool touches(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The pixels an operation may write; only frames that differ from the one
// before ask.
Rect pixelsOf(const FrameOp& op) { return bounds(op, state().areaW, state().areaH); }

void mark(std::vector<uint8_t>& cells, const Grid& g, const Rect& b) {
    if (b.x0 >= b.x1)
        return;
    const int c0 = b.x0 / kCell, c1 = (b.x1 - 1) / kCell;
    for (int r = b.y0 / kCell; r <= (b.y1 - 1) / kCell; ++r)
        std::memset(&cells[static_cast<size_t>(r) * g.cols + c0], 1, c1 - c0 + 1);
}

// How many operations the two lists begin with alike, at most n: blocks of
// them are compared at once, where most frames differ in a few places only.
const size_t kBlock = 32;

size_t sameAtStart(const FrameOp* a, const FrameOp* b, size_t n) {
    size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock * sizeof(FrameOp)) == 0)
        i += kBlock;
    while (i < n && same(a[i], b[i]))
        ++i;
    return i;
}

// Likewise from the ends backwards; aEnd and bEnd point past the last ones.
size_t sameAtEnd(const FrameOp* aEnd, const FrameOp* bEnd, size_t n) {
    size_t i = 0;
    while (i + kBlock <= n && std::memcmp(aEnd - i - kBlock, bEnd - i - kBlock, kBlock * sizeof(FrameOp)) == 0)
        i += kBlock;
    while (i < n && same(aEnd[-1 - long(i)], bEnd[-1 - long(i)]))
        ++i;
    return i;
}

// The operations both frames begin and end with.
struct Common {
    size_t head, tail;
};

// Marks the cells where the two frames' operations may draw differently.
// After the operations both begin and end with, a frame that kept its number
// of operations is compared place by place: elsewhere the same operations
// touch each pixel in the same order. Otherwise everything between counts.
// `pixels` are those of `now`, `pixelsBefore` those of `before` (null: not
// known). False when the frames are the same.
bool markDifferences(const std::vector<FrameOp>& now, const std::vector<FrameOp>& before, const Common& c,
                     const std::vector<Rect>& pixels, const std::vector<Rect>* pixelsBefore,
                     std::vector<uint8_t>& cells, const Grid& g) {
    const size_t n = now.size(), m = before.size(), head = c.head, tail = c.tail;
    if (head + tail == n && n == m)
        return false;
    auto old = [&](size_t i) { return pixelsBefore ? (*pixelsBefore)[i] : pixelsOf(before[i]); };
    if (n == m) {
        for (size_t i = head; i < n - tail; ++i)
            if (!same(now[i], before[i])) {
                mark(cells, g, pixels[i]);
                mark(cells, g, old(i));
            }
        return true;
    }
    for (size_t i = head; i < n - tail; ++i)
        mark(cells, g, pixels[i]);
    for (size_t i = head; i < m - tail; ++i)
        mark(cells, g, old(i));
    return true;
}

// The pixels each operation of `now` may write: for the operations it begins
// and ends with, those of the frame before where known (`pixelsBefore`, of
// `m` operations), the others worked out.
void findPixels(const std::vector<FrameOp>& now, size_t m, const Common& c, const std::vector<Rect>* pixelsBefore,
                std::vector<Rect>& pixels) {
    const size_t n = now.size();
    pixels.resize(n);
    size_t from = 0, to = n;
    if (pixelsBefore) {
        const Rect* before = pixelsBefore->data();
        std::copy(before, before + c.head, pixels.begin());
        std::copy(before + m - c.tail, before + m, pixels.begin() + long(n - c.tail));
        from = c.head, to = n - c.tail;
    }
    for (size_t i = from; i < to; ++i)
        pixels[i] = pixelsOf(now[i]);
}

// The per-cell flags (0 or 1, `Blended` 2) are looked at eight at a time
// where most are 0: a frame redraws a few cells of 1200.
const uint64_t kOnes = 0x0101010101010101ull;

uint64_t word(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

void putWord(uint8_t* p, uint64_t w) { std::memcpy(p, &w, sizeof w); }

// A cell that changed in the last frame may change again under the same
// operations (a translucent blit over last frame's result). It keeps its
// pixels when one operation covers it whole with opaque pixels, or when every
// operation over it is opaque where it touches it (cells that no operation
// touches included); the others join the redraw.
void markStillChanging(const std::vector<FrameOp>& ops, const std::vector<Rect>& pixels,
                       const std::vector<uint8_t>& changed, std::vector<uint8_t>& cells, const Grid& g) {
    enum : uint8_t { Settled, Open, Blended };
    static_assert(Open == 1 && Blended == 2, "the word-wise steps below rely on these values");
    std::vector<uint8_t>& open = state().openCells;
    const size_t count = g.cells();
    open.resize(count);
    size_t left = 0, i = 0;
    for (; i + 8 <= count; i += 8) {
        const uint64_t o = word(&changed[i]) & ~word(&cells[i]) & kOnes;
        putWord(&open[i], o);
        left += size_t(__builtin_popcountll(o));
    }
    for (; i < count; ++i) {
        open[i] = changed[i] && !cells[i] ? Open : Settled;
        left += open[i];
    }
    for (size_t k = 0; k < ops.size() && left > 0; ++k) {
        const Rect& op = pixels[k];
        if (op.x0 >= op.x1)
            continue;
        const int c0 = op.x0 / kCell, c1 = (op.x1 - 1) / kCell, r0 = op.y0 / kCell, r1 = (op.y1 - 1) / kCell;
        bool any = false;
        for (int row = r0; row <= r1 && !any; ++row)
            for (int c = c0; c <= c1 && !any; ++c)
                any = open[static_cast<size_t>(row) * g.cols + c] != Settled;
        if (!any)
            continue;
        Rect r;
        const bool opaque = opaqueArea(ops[k], op, r);
        for (int row = r0; row <= r1; ++row)
            for (int c = c0; c <= c1; ++c) {
                uint8_t& o = open[static_cast<size_t>(row) * g.cols + c];
                if (o == Settled)
                    continue;
                const Rect cell = g.cell(c, row);
                if (opaque && cell.x0 >= r.x0 && cell.x1 <= r.x1 && cell.y0 >= r.y0 && cell.y1 <= r.y1) {
                    o = Settled, --left;
                    continue;
                }
                // The part of the cell the operation may write.
                const Rect part = {std::max(cell.x0, int(op.x0)), std::max(cell.y0, int(op.y0)),
                                   std::min(cell.x1, int(op.x1)), std::min(cell.y1, int(op.y1))};
                if (!opaque || part.x0 < r.x0 || part.x1 > r.x1 || part.y0 < r.y0 || part.y1 > r.y1)
                    o = Blended;
            }
    }
    for (i = 0; i + 8 <= count; i += 8)
        putWord(&cells[i], word(&cells[i]) | (word(&open[i]) >> 1 & kOnes));
    for (; i < count; ++i)
        cells[i] |= open[i] == Blended;
}

// The marked cells as few rectangles: runs along each row, joined with the
// same run of the row above.
void toRects(const std::vector<uint8_t>& cells, const Grid& g, std::vector<Rect>& out) {
    out.clear();
    for (int r = 0; r < g.rows; ++r) {
        const uint8_t* row = &cells[static_cast<size_t>(r) * g.cols];
        for (int c = 0; c < g.cols;) {
            if (c + 8 <= g.cols && word(row + c) == 0) {
                c += 8;
                continue;
            }
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < g.cols && row[end])
                ++end;
            const Rect run = {c * kCell, r * kCell, std::min(g.w, end * kCell), std::min(g.h, (r + 1) * kCell)};
            bool joined = false;
            for (Rect& o : out)
                if (o.y1 == run.y0 && o.x0 == run.x0 && o.x1 == run.x1) {
                    o.y1 = run.y1;
                    joined = true;
                    break;
                }
            if (!joined)
                out.push_back(run);
            c = end;
        }
    }
}

Target whole(Target t) {
    t.cx0 = t.cy0 = 0;
    t.cx1 = t.w;
    t.cy1 = t.h;
    return t;
}

void drawAll(const std::vector<FrameOp>& ops, size_t from, const Target& t) {
    const Target all = whole(t);
    for (size_t i = from; i < ops.size(); ++i)
        rasterize(ops[i], all);
}

Target checkTarget(const Target& t) {
    Target c = whole(t);
    c.px = state().checkPixels.data();
    c.pitch = t.w;
    return c;
}

// The check buffer starts as a copy of the frame it follows.
void syncCheck(const Target& t) {
    std::vector<Uint32>& px = state().checkPixels;
    if (!state().frameLost && px.size() == static_cast<size_t>(t.w) * t.h)
        return;
    px.resize(static_cast<size_t>(t.w) * t.h);
    for (int y = 0; y < t.h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * t.w], t.px + static_cast<size_t>(y) * t.pitch, t.w * 4);
}

void compareWithWhole(const Target& t) {
    EngineState& s = state();
    drawAll(s.ops, s.opsDrawn, checkTarget(t));
    long differ = 0;
    for (int y = 0; y < t.h; ++y) {
        const Uint32* a = t.px + static_cast<size_t>(y) * t.pitch;
        const Uint32* b = &s.checkPixels[static_cast<size_t>(y) * t.w];
        if (std::memcmp(a, b, t.w * 4) != 0)
            for (int x = 0; x < t.w; ++x)
                differ += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
    }
    if (differ == 0)
        return;
    if (s.frameStats.mismatched++ == 0)
        s.frameStats.firstMismatch = s.frames + 1;
    if (std::getenv("TANDREL_FRAME_CHECK"))
        std::fprintf(stderr, "Tandrel: frame %d differs from a whole redraw in %ld pixels\n", s.frames + 1, differ);
    // Compare the frames that follow on their own.
    for (int y = 0; y < t.h; ++y)
        std::memcpy(&s.checkPixels[static_cast<size_t>(y) * t.w], t.px + static_cast<size_t>(y) * t.pitch, t.w * 4);
}

// Draws the operations of this frame so far, now.
void drawPending() {
    EngineState& s = state();
    Target t;
    if (drawingTarget(t)) {
        if (s.frameCheck) {
            syncCheck(t);
            drawAll(s.ops, s.opsDrawn, checkTarget(t));
        }
        drawAll(s.ops, s.opsDrawn, t);
    }
    s.opsDrawn = s.ops.size();
}

} // namespace

void queueOp(const FrameOp& op) {
    EngineState& s = state();
    if (!s.window)
        return;
    s.ops.push_back(op);
    if (s.ops.size() - s.opsDrawn > kMaxPending)
        drawPending();
}

void pictureChanging(const KGraphicImpl* picture) {
    const EngineState& s = state();
    for (size_t i = s.opsDrawn; i < s.ops.size(); ++i)
        if (s.ops[i].picture == picture) {
            drawPending();
            return;
        }
}

void finishFrame(const Target& t, Presented& out) {
    EngineState& s = state();
    out.all = false;
    out.rects.clear();
    const Grid g = gridOf(t);
    if (s.changed.size() != g.cells()) {
        s.changed.assign(g.cells(), 1);
        s.wholeFrame = true;
    }
    if (s.frameCheck)
        syncCheck(t);
    ktest::FrameStats& stats = s.frameStats;
    if (s.wholeFrame || s.frameLost || s.opsDrawn > 0) {
        // Also when operations were drawn already: this frame has no list of
        // its own to compare with the next.
        drawAll(s.ops, s.opsDrawn, t);
        std::fill(s.changed.begin(), s.changed.end(), 1);
        s.changedAny = true;
        out.all = true;
        ++stats.whole;
        s.lastPixelsKnown = false; // not worked out for these operations
    } else if (!s.changedAny && sameOps(s.ops, s.lastOps)) {
        // Neither this frame nor the last changed a pixel.
        ++stats.unchanged;
    } else {
        // When the last frame changed nothing, comparing the lists decides.
        s.redraw.assign(g.cells(), 0);
        const size_t n = s.ops.size(), m = s.lastOps.size();
        Common c;
        c.head = sameAtStart(s.ops.data(), s.lastOps.data(), std::min(n, m));
        c.tail = sameAtEnd(s.ops.data() + n, s.lastOps.data() + m, std::min(n, m) - c.head);
        const std::vector<Rect>* pixelsBefore = s.lastPixelsKnown ? &s.lastPixels : nullptr;
        std::vector<Rect>& pixels = s.opPixels;
        findPixels(s.ops, m, c, pixelsBefore, pixels);
        const bool differs = markDifferences(s.ops, s.lastOps, c, pixels, pixelsBefore, s.redraw, g);
        if (s.changedAny)
            markStillChanging(s.ops, pixels, s.changed, s.redraw, g);
        if (differs || s.changedAny)
            toRects(s.redraw, g, out.rects);
        for (const Rect& r : out.rects) {
            Target clip = t;
            clip.cx0 = r.x0, clip.cy0 = r.y0, clip.cx1 = r.x1, clip.cy1 = r.y1;
            for (size_t i = 0; i < s.ops.size(); ++i)
                if (touches(pixels[i], r))
                    rasterize(s.ops[i], clip);
            stats.pixelsRedrawn += long(r.x1 - r.x0) * (r.y1 - r.y0);
        }
        s.changed.swap(s.redraw);
        s.changedAny = !out.rects.empty();
        s.lastPixels.swap(pixels);
        s.lastPixelsKnown = true;
        ++(out.rects.empty() ? stats.unchanged : stats.partial);
    }
    if (s.frameCheck)
        compareWithWhole(t);
    s.lastOps.swap(s.ops);
    s.ops.clear();
    s.opsDrawn = 0;
    s.wholeFrame = false;
    s.frameLost = false;
}

void forgetFrames() {
    EngineState& s = state();
    s.ops.clear();
    s.lastOps.clear();
    s.lastPixelsKnown = false;
    s.opsDrawn = 0;
    s.wholeFrame = true;
    s.changed.clear();
    s.checkPixels.clear();
}

} // namespace kengine
