#pragma once
// The game's own mouse pointer and the board's click handling: outlines what a
// click would act on and turns the click into a walk, a drag, a door push or
// an undo.

class CGame;

class CMouseControl {
public:
    enum MouseIcon {
        ICON_TARGET = 0, // over something that reacts to a click
        ICON_NORMAL = 1,
    };

    CMouseControl();
    ~CMouseControl();

    void initMouse(CGame* game);
    MouseIcon getIcon();
    void setIcon(MouseIcon icon);
    void main();
    void drawHighlight();
    void drawOutlines(short x1, short y1, short x2, short y2);
    void draw(short x, short y);

    CGame* game;
    int hoverX, hoverY;
    MouseIcon icon;
};
