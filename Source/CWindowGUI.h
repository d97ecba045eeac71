#pragma once
// Translucent framed windows cut from the 40 by 40 frame box of "tiles.png".

class CGame;

enum WindowType {
    WT_PLAIN = 0,
};

class CWindowGUI {
public:
    CWindowGUI();
    ~CWindowGUI();

    // Corners (x1, y1) and (x2, y2), the latter excluded; type and the flag
    // are not read.
    void draw(short x1, short y1, short x2, short y2, float r, float g, float b, WindowType type, float alpha,
              bool flag);
    // A window of w by h centred on the 640 by 480 screen.
    void drawCentered(short w, short h, float r, float g, float b, WindowType type, float alpha, bool flag);

    static const float cornerwid;
    static const float cornerhei;

    CGame* game;
};
