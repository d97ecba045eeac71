#pragma once
// The frame being drawn, kept as a list of picture operations and drawn when
// it is presented: a frame that repeats the one before costs nothing, and one
// that differs in places is redrawn and presented in those places only.
// Private to the engine.
#include <SDL.h>

#include <cstdint>
#include <vector>

struct KGraphicImpl;

namespace kengine {

// Pixels to draw into (XRGB, pitch in pixels) and the part that may be
// written: x from cx0 included to cx1 excluded, y likewise.
struct Target {
    Uint32* px = nullptr;
    int w = 0, h = 0, pitch = 0;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
};

enum class OpKind : uint8_t { DrawRect, Blit, BlitAlpha, BlitFx, Stretch };

// One picture operation with everything its pixels depend on. Two operations
// draw the same pixels when their bytes are equal (the struct has no padding),
// so a frame's list is compared with the last one's in one memcmp. The pixels
// it may write follow from its bytes alone: the last frame's operations are
// looked at after their pictures may have gone.
struct FrameOp {
    const KGraphicImpl* picture; // null for drawRect
    uint64_t version;            // the picture's content version
    float sx1, sy1, sx2, sy2;    // source (drawRect: the screen rectangle)
    float dx1, dy1, dx2, dy2;    // destination (plain blits: the point in dx1, dy1)
    float angle, zoom, blend, cx, cy;
    float r, g, b, a;            // blit colour in force (drawRect: its colour)
    OpKind kind;
    uint8_t flips;     // 1: flipX, 2: flipY
    uint8_t hasPixels; // the picture had pixels when the operation was asked for
    uint8_t unused;    // zero
};
static_assert(sizeof(FrameOp) == 88, "FrameOp must have no padding: frames are compared bytewise");

// A rectangle of game pixels: x from x0 included to x1 excluded, y likewise.
struct Rect {
    int x0, y0, x1, y1;
};

// Set by the drawing code: draws op into t, within t's clip; the pixels it may
// write, clipped to the game area (x0 == x1: none); given those, the rectangle
// it covers with opaque pixels whatever lies below (false when it cannot be
// told cheaply).
void rasterize(const FrameOp& op, const Target& t);
Rect bounds(const FrameOp& op, int areaW, int areaH);
bool opaqueArea(const FrameOp& op, const Rect& written, Rect& r);

// Adds an operation at the end of the frame being drawn; without a window
// nothing is kept.
void queueOp(const FrameOp& op);
// Called before a picture's pixels change or go: operations of this frame
// that still read them are drawn at once.
void pictureChanging(const KGraphicImpl* picture);

// What presenting has to send to the window.
struct Presented {
    bool all = false;        // the whole frame
    std::vector<Rect> rects; // else only these (none: the frame is unchanged)
};
// Draws the frame into t, which holds the frame before it unless the window
// set frameLost, then starts the next frame. Fills `out` with what changed.
void finishFrame(const Target& t, Presented& out);
// Forgets the frames drawn so far (a new or closed window).
void forgetFrames();

// Defined with the window: the surface that holds the frame (switching to
// another sets the engine state's frameLost when its pixels are not known).
bool drawingTarget(Target& t);

} // namespace kengine
