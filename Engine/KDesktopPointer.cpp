// What the window needs from the desktop beyond SDL: the pointer relative to
// the game window's drawing area (SDL sends no motion while the pointer is
// over the title bar, and its own global query can return stale values, so on
// X11 we ask the X server directly), whether the X connection brought any
// event, small parts of a frame sent without waiting for the server, and full
// screen on an X server without a window manager.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include "KEngineState.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace kengine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The X11 side of the one game window, found once.
struct X11Window {
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    ::Window xwindow = 0;
    bool triedDrawing = false;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    XImage* image = nullptr; // describes the window surface's pixels, owns none
    // Xlib's and XCB's queues were empty when the next request was to get
    // this number, and reading happens only in requests and pumps since.
    unsigned long quietUpTo = 0;
};

X11Window g_x11;

void dropImage(X11Window& x) {
    if (!x.image)
        return;
    x.image->data = nullptr; // the pixels are SDL's
    XDestroyImage(x.image);
    x.image = nullptr;
}

X11Window* x11Of(SDL_Window* window) {
    if (!window)
        return nullptr;
    if (g_x11.window != window) {
        forgetDesktopWindow();
        g_x11.window = window;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
            g_x11.display = info.info.x11.display;
            g_x11.xwindow = info.info.x11.window;
        }
    }
    return g_x11.display ? &g_x11 : nullptr;
}

} // namespace
#endif

void forgetDesktopWindow() {
#if defined(SDL_VIDEO_DRIVER_X11)
    dropImage(g_x11);
    if (g_x11.gc)
        XFreeGC(g_x11.display, g_x11.gc);
    g_x11 = X11Window();
#endif
}

int desktopSocket(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Window* x = x11Of(window))
        return ConnectionNumber(x->display);
#else
    (void)window;
#endif
    return -1;
}

bool desktopEventsWaiting(SDL_Window* window, bool socketQuiet) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Window* x = x11Of(window)) {
        Display* d = x->display;
        // Nothing sent since the queues were last found empty: only the
        // socket can hold news.
        if (x->quietUpTo != 0 && NextRequest(d) == x->quietUpTo && QLength(d) == 0) {
            if (socketQuiet)
                return false;
            pollfd fd = {ConnectionNumber(d), POLLIN, 0};
            return poll(&fd, 1, 0) != 0;
        }
        // Requests went out (and reading their replies may have queued
        // events): ask Xlib, which reads what XCB holds too.
        const int queued = XEventsQueued(d, QueuedAfterFlush);
        if (queued == 0)
            x->quietUpTo = NextRequest(d);
        return queued > 0;
    }
#else
    (void)window, (void)socketQuiet;
#endif
    return true;
}

bool presentRectsToDesktop(SDL_Window* window, SDL_Surface* surface, const SDL_Rect* rects, int count) {
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Window* x = x11Of(window);
    if (!x || !surface || surface->format->BytesPerPixel != 4)
        return false;
    if (!x->triedDrawing) {
        x->triedDrawing = true;
        XWindowAttributes a;
        if (XGetWindowAttributes(x->display, x->xwindow, &a)) {
            x->visual = a.visual;
            x->depth = a.depth;
            x->gc = XCreateGC(x->display, x->xwindow, 0, nullptr);
        }
    }
    if (!x->gc)
        return false;
    XImage* im = x->image;
    if (!im || im->data != static_cast<char*>(surface->pixels) || im->width != surface->w ||
        im->height != surface->h || im->bytes_per_line != surface->pitch) {
        dropImage(*x);
        im = XCreateImage(x->display, x->visual, static_cast<unsigned>(x->depth), ZPixmap, 0,
                          static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                          static_cast<unsigned>(surface->h), 32, surface->pitch);
        if (!im)
            return false;
        x->image = im;
        im->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    }
    // Only pixels laid out as the surface's: anything else is left to SDL.
    const SDL_PixelFormat* f = surface->format;
    if (im->bits_per_pixel != 32 || im->red_mask != f->Rmask || im->green_mask != f->Gmask ||
        im->blue_mask != f->Bmask)
        return false;
    for (int i = 0; i < count; ++i)
        XPutImage(x->display, x->xwindow, x->gc, im, rects[i].x, rects[i].y, rects[i].x, rects[i].y,
                  static_cast<unsigned>(rects[i].w), static_cast<unsigned>(rects[i].h));
    XFlush(x->display);
    return true;
#else
    (void)window, (void)surface, (void)rects, (void)count;
    return false;
#endif
}

bool queryDesktopPointer(SDL_Window* window, int& x, int& y, bool& left, bool& right) {
    if (!window)
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Window* xw = x11Of(window)) {
        ::Window root, child;
        int rootX, rootY, winX, winY;
        unsigned int mask = 0;
        if (!XQueryPointer(xw->display, xw->xwindow, &root, &child, &rootX, &rootY, &winX, &winY, &mask))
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
