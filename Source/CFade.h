#pragma once
// The black cover of a transition: darkens or brightens by `step` per frame.

class CGraphic;

class CFade {
public:
    CFade();
    ~CFade();

    void startFade(bool in);
    // One step and its drawing; true when the step reached the end of its half.
    bool doFade(CGraphic* graphic);
    void drawBlackscreenFull(CGraphic* graphic);

    bool fadingIn; // false while darkening, true while brightening
    float alpha;   // opacity of the cover in percent
    float step;
};
