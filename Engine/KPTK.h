#pragma once
// Factories for the engine's window and picture objects.

class KWindow;
class KGraphic;

enum EKanjiRenderer {
    K_DIRECTX = 0,
    K_OPENGL = 1,
};

class KPTK {
public:
    // A new window object for renderer 1 (OpenGL); null for any other renderer.
    static KWindow* createKWindow(long renderer, bool unused = false);
    // A new, empty picture. Works without a window too (pictures then only
    // decode into memory; drawing is still recorded when recording is on).
    static KGraphic* createKGraphic();
};
