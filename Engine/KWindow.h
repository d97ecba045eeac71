#pragma once
// The one game window: 640 by 480 game pixels, windowed or full screen.

struct KWindowImpl;

class KWindow {
public:
    KWindow();
    ~KWindow(); // closes the window

    bool createGameWindow(long width, long height, long depth, bool windowed, const char* title, long flags);
    bool toggleFullScreen(bool fullscreen);
    bool isQuit();
    bool hasFocus();
    void setMaxFrameRate(long fps);
    // Presents the frame, processes events, pauses while the window is in the
    // background (releasing every key and button once it is active again) and
    // paces to the frame cap.
    void flipBackBuffer(bool waitForVBlank = true);

    KWindowImpl* impl() { return m_impl; }

private:
    KWindow(const KWindow&) = delete;
    KWindow& operator=(const KWindow&) = delete;
    KWindowImpl* m_impl;
};
