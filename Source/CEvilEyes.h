#pragma once
// A pair of red eyes that now and then fades in at a random water cell,
// blinks a few times and fades out again.

class CGraphic;
class CPlayfield;

class CEvilEyes {
public:
    enum { WAITING = 0, FADING_IN = 1, FADING_OUT = 2, OPEN = 3, CLOSING = 4, OPENING = 5 };

    CEvilEyes();
    ~CEvilEyes();

    void init();
    void doEye(CPlayfield* board);
    void startEye(CPlayfield* board);
    bool inWater(CPlayfield* board);
    void drawEyes(CGraphic* g);
    // Blinks of one appearance for a random k in 0..10.
    static int blinksFor(int k);

    int state;
    float openness;
    int blinks;
    short timer;
    short x;
    short y;
    float red;
    bool visible;
};
