// What the window needs from the desktop beyond SDL: the pointer relative to
// the game window's drawing area (SDL sends no motion while the pointer is
// over the title bar, and its own global query can return stale values, so on
// X11 we ask the X server directly), and full screen on an X server without
// a window manager.
#include <SDL.h>
#include <SDL_syswm.h>

#include "KEngineState.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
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

void placeWithoutWindowManager(SDL_Window* window, int x, int y, int w, int h) {
    if (!window)
        return;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* dpy = info.info.x11.display;
    // A running window manager announces itself on the root window and then
    // takes care of full screen itself.
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int rc = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data);
        if (data)
            XFree(data);
        if (rc == Success && count > 0)
            return;
    }
    XMoveResizeWindow(dpy, info.info.x11.window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XRaiseWindow(dpy, info.info.x11.window);
    XFlush(dpy);
#else
    (void)x, (void)y, (void)w, (void)h;
#endif
}

} // namespace kengine
