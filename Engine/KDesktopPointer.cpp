// What the window needs from the desktop beyond SDL: the pointer relative to
// the game window's drawing area (SDL sends no motion while the pointer is
// over the title bar, and its own global query can return stale values, so on
// X11 we ask the X server directly), whether the X connection brought any
// event, small parts of a frame sent without waiting for the server, and full
// screen on an X server without a window manager.
#include <SDL.h>
#include <SDL_syswm.h>
#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <system_error>
#include <thread>

#include "KEngineState.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace kengine {

namespace {

// A thread that sleeps in poll() on a socket and raises `news` when
// something arrives there, then waits until the socket was read: the game's
// frames learn of the desktop's events without a system call while none come.
class SocketWatch {
public:
    explicit SocketWatch(int socket) : m_socket(socket), m_wake(eventfd(0, EFD_CLOEXEC)) {}
    ~SocketWatch() {
        if (m_thread.joinable()) {
            m_stop = true;
            poke();
            m_thread.join();
        }
        if (m_wake >= 0)
            close(m_wake);
    }
    bool start() {
        if (m_wake < 0)
            return false;
        oneAllocatorArena();
        try {
            m_thread = std::thread(&SocketWatch::loop, this);
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    bool news() const { return m_news.load(std::memory_order_acquire); }
    // The socket was read: watch it again.
    void read() {
        if (m_news.exchange(false, std::memory_order_acq_rel))
            poke();
    }

private:
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;
    void poke() {
        const uint64_t one = 1;
        while (write(m_wake, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
    void drainWake() {
        uint64_t v;
        while (::read(m_wake, &v, sizeof v) < 0 && errno == EINTR) {
        }
    }
    void loop() {
        while (!m_stop) {
            pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_wake, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (fds[1].revents & POLLIN) {
                drainWake();
                continue;
            }
            if (fds[0].revents == 0)
                continue;
            m_news.store(true, std::memory_order_release);
            // It stays readable until the game has read it: wait for word.
            pollfd wake = {m_wake, POLLIN, 0};
            while (poll(&wake, 1, -1) < 0 && errno == EINTR) {
            }
            drainWake();
        }
        m_news.store(true, std::memory_order_release); // no longer watched: always look
    }

    int m_socket;
    int m_wake;
    std::atomic<bool> m_news{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The X11 side of the one game window, found once.
struct X11Window {
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    ::Window xwindow = 0;
    // The connection that presents small changes, opened at the first, and
    // its number of the next request once all before it had been handled.
    bool triedDrawing = false;
    Display* presenter = nullptr;
    unsigned long presentedUpTo = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    XImage* image = nullptr; // describes the window surface's pixels, owns none
    // Xlib's and XCB's queues were empty when the next request was to get
    // this number, and reading happens only in requests and pumps since.
    unsigned long quietUpTo = 0;
    SocketWatch* watch = nullptr; // none: the socket is polled each frame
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
            g_x11.watch = new SocketWatch(ConnectionNumber(g_x11.display));
            if (!g_x11.watch->start()) {
                delete g_x11.watch;
                g_x11.watch = nullptr;
            }
        }
    }
    return g_x11.display ? &g_x11 : nullptr;
}

} // namespace
#endif

void forgetDesktopWindow() {
#if defined(SDL_VIDEO_DRIVER_X11)
    dropImage(g_x11);
    if (g_x11.presenter) {
        if (g_x11.gc)
            XFreeGC(g_x11.presenter, g_x11.gc);
        XCloseDisplay(g_x11.presenter); // before the window goes: nothing of it can fail then
    }
    delete g_x11.watch;
    g_x11 = X11Window();
#endif
}

void desktopEventsRead() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (g_x11.watch)
        g_x11.watch->read();
#endif
}

bool desktopEventsWaiting(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Window* x = x11Of(window)) {
        Display* d = x->display;
        // Nothing sent since the queues were last found empty: only the
        // socket can hold news.
        if (x->quietUpTo != 0 && NextRequest(d) == x->quietUpTo && QLength(d) == 0) {
            if (x->watch)
                return x->watch->news();
            pollfd fd = {ConnectionNumber(d), POLLIN, 0};
            return poll(&fd, 1, 0) != 0;
        }
        // Requests went out (and reading their replies may have queued
        // events): ask Xlib, which reads what XCB holds too.
        const int queued = XEventsQueued(d, QueuedAfterFlush);
        if (queued == 0) {
            x->quietUpTo = NextRequest(d);
            // The socket was read empty just now: what the watch saw was the
            // replies (a pointer query's, say), and it looks again.
            if (x->watch)
                x->watch->read();
        }
        return queued > 0;
    }
#else
    (void)window;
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
        x->presenter = XOpenDisplay(DisplayString(x->display));
        XWindowAttributes a;
        if (x->presenter && XGetWindowAttributes(x->presenter, x->xwindow, &a)) {
            x->visual = a.visual;
            x->depth = a.depth;
            x->gc = XCreateGC(x->presenter, x->xwindow, 0, nullptr);
            x->presentedUpTo = NextRequest(x->presenter);
        }
    }
    if (!x->gc)
        return false;
    XImage* im = x->image;
    if (!im || im->data != static_cast<char*>(surface->pixels) || im->width != surface->w ||
        im->height != surface->h || im->bytes_per_line != surface->pitch) {
        dropImage(*x);
        im = XCreateImage(x->presenter, x->visual, static_cast<unsigned>(x->depth), ZPixmap, 0,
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
        XPutImage(x->presenter, x->xwindow, x->gc, im, rects[i].x, rects[i].y, rects[i].x, rects[i].y,
                  static_cast<unsigned>(rects[i].w), static_cast<unsigned>(rects[i].h));
    XFlush(x->presenter);
    return true;
#else
    (void)window, (void)surface, (void)rects, (void)count;
    return false;
#endif
}

void waitForDesktopPresents() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The X server handles each connection's requests in order, but not the
    // two connections' requests among themselves.
    X11Window& x = g_x11;
    if (x.presenter && NextRequest(x.presenter) != x.presentedUpTo) {
        XSync(x.presenter, False);
        x.presentedUpTo = NextRequest(x.presenter);
    }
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
    X11Window* xw = x11Of(window);
    if (!xw)
        return;
    Display* dpy = xw->display;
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
    XMoveResizeWindow(dpy, xw->xwindow, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XRaiseWindow(dpy, xw->xwindow);
    XFlush(dpy);
#else
    (void)x, (void)y, (void)w, (void)h;
#endif
}

} // namespace kengine
