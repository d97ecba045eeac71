// The pointer as the desktop sees it, relative to the game window's drawing
// area. SDL sends no motion while the pointer is over the window's title bar,
// and its own global query can return stale values, so on X11 we ask the
// X server directly.
#include <SDL.h>
#include <SDL_syswm.h>

#include "KEngineState.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace kengine {

bool queryDesktopPointer(SDL_Window* window, int& x, int& y, bool& left, bool& right) {
    if (!window)
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        ::Window root, child;
        int rootX, rootY, winX, winY;
        unsigned int mask = 0;
        if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &winX, &winY,
                           &mask))
            return false; // on another screen
        x = winX;
        y = winY;
        left = (mask & Button1Mask) != 0;
        right = (mask & Button3Mask) != 0;
        return true;
    }
#endif
    int gx = 0, gy = 0, wx = 0, wy = 0;
    const Uint32 buttons = SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    x = gx - wx;
    y = gy - wy;
    left = (buttons & SDL_BUTTON_LMASK) != 0;
    right = (buttons & SDL_BUTTON_RMASK) != 0;
    return true;
}

} // namespace kengine
