#pragma once
// The player's tail: now and then it shrinks toward the body and grows back.

class CGraphic;

class CTail {
public:
    CTail();
    ~CTail();

    void initTail();
    void wiggle();
    void startWiggle();
    // sprite: the body sprite, 0 down, 1 up, 2 left, 3 right.
    void drawTail(CGraphic* g, short x, short y, short offX, short offY, short sprite);

    float lowest;
    float scale;
    float step;
    short wait;
};
