#pragma once
// One picture: decoded pixels plus the blits the game draws from it.
// Source rectangles run from (sx1, sy1) included to (sx2, sy2) excluded.

struct KGraphicSpliceStruct;
struct KGraphicImpl;

class KGraphic {
public:
    KGraphic();
    ~KGraphic();

    void setColorKey(bool on, unsigned char r, unsigned char g, unsigned char b);
    bool loadPicture(const char* path, bool trueColor, bool hasAlpha, bool unused = false, long flags = 0,
                     KGraphicSpliceStruct* splice = nullptr);
    void freePicture();
    void setBlitColor(float r, float g, float b, float a);
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX = false,
                  bool flipY = false);
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX = false,
                       bool flipY = false);
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                         float blend, bool flipX = false, bool flipY = false, float cx = 0, float cy = 0);
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float blend = 1, float angle = 0, bool flipX = false, bool flipY = false, float cx = 0,
                          float cy = 0);

    // Size of the loaded picture in pixels (0 when empty).
    long getWidth() const;
    long getHeight() const;
    // The file name (without folder) last passed to loadPicture; "" before.
    const char* getName() const;

    KGraphicImpl* impl() { return m_impl; }

private:
    KGraphic(const KGraphic&) = delete;
    KGraphic& operator=(const KGraphic&) = delete;
    KGraphicImpl* m_impl;
};
