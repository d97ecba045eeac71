#pragma once
// Hint arrows: what the idle player can push from where it stands. Collected
// anew every play frame, shown once the same situation has lasted 10 frames.

class CGraphic;

class CArrowHelper {
public:
    enum ArrowType {
        ARROW_NONE = 0,
        ARROW_LEFT = 1,
        ARROW_RIGHT = 2,
        ARROW_UP = 3,
        ARROW_DOWN = 4,
    };
    static const int MAX_ARROWS = 8;

    CArrowHelper();
    ~CArrowHelper();

    void resetArrows();
    bool addArrow(ArrowType t, short x, short y, float alpha);
    // code: a block move code of the click-target map (2 left, 3 up, 4 right, 5 down).
    bool addArrowBlock(short code, int x1, int y1, int x2, int y2);
    bool addArrowDoor(ArrowType t, short x, short y, float unused);
    void drawArrows(CGraphic* g);

    int count;
    short delay;
    short x[MAX_ARROWS];
    short y[MAX_ARROWS];
    float alpha[MAX_ARROWS];
    ArrowType type[MAX_ARROWS];
};
