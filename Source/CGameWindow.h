#pragma once
// The one game window and the test for a drag of it by its title bar.
class CGraphic;
class KWindow;

class CGameWindow {
public:
    CGameWindow();
    ~CGameWindow();

    bool init(CGraphic* graphic, bool fullscreen);
    // True while the window is being dragged by its title bar.
    bool checkDragWindow();
    void setIconWin32();

    KWindow* window;
    int maxFrameRate;
    bool fullscreen;
    short width;
    short height;
    bool titleDrag;

private:
    CGameWindow(const CGameWindow&) = delete;
    CGameWindow& operator=(const CGameWindow&) = delete;
};
