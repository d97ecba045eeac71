// What the window needs from the desktop beyond SDL: the pointer relative to
// the game window's drawing area (SDL sends no motion while the pointer is
// over the title bar, and its own global query can return stale values, so on
// X11 we ask the X server directly), whether the X connection brought any
// event, small parts of a frame sent without waiting for the server, and full
// screen on an X server without a window manager.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "KEngineState.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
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

// The connection that sends small parts of frames: one of our own, so that
// sending never waits on SDL's. The parts are copied into memory shared with
// the X server (MIT-SHM), so a request carries only where they lie, not the
// pixels. The memory has two halves, filled in turn: before a half is filled
// again, a request sent when it was left must have had its reply, so the
// server has read everything in it. Replies come once in many frames, not
// for every part.
struct Presenter {
    xcb_connection_t* c = nullptr;
    xcb_gcontext_t gc = 0;
    uint8_t depth = 0;
    xcb_shm_seg_t segment = 0;
    uint32_t* staging = nullptr; // the shared memory, two halves of `half` pixels
    size_t half = 0;
    int current = 0;  // the half being filled
    size_t used = 0;  // pixels of it
    unsigned int fence[2] = {0, 0}; // per half: the request whose reply is awaited, 0: none
    bool unfenced = false;          // parts were put since the last such request
};

// Pixels of a half that the usual small parts fill before the other half is
// taken (a larger part may fill a half of its own).
const size_t kUsualHalf = 16384;

// The X11 side of the one game window, found once.
struct X11Window {
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    ::Window xwindow = 0;
    bool triedPresenter = false;
    Presenter* presenter = nullptr; // none: SDL presents everything
    // Xlib's and XCB's queues were empty when the next request was to get
    // this number, and reading happens only in requests and pumps since.
    unsigned long quietUpTo = 0;
    SocketWatch* watch = nullptr; // none: the socket is polled each frame
};

X11Window g_x11;

void closePresenter(Presenter* p) {
    if (!p)
        return;
    if (p->c)
        xcb_disconnect(p->c); // the server lets go of the segment and the context with it
    if (p->staging)
        shmdt(p->staging);
    delete p;
}

// After the presenter's connection broke: SDL presents this frame and those
// after it. False, for the caller to return.
bool dropPresenter(X11Window& x) {
    closePresenter(x.presenter);
    x.presenter = nullptr;
    return false;
}

// Local servers only: a remote one could know another segment by our number.
bool localDisplay(const char* name) {
    if (!name)
        return false;
    const char* colon = std::strrchr(name, ':');
    if (!colon)
        return false;
    const std::string host(name, size_t(colon - name));
    return host.empty() || host == "unix" || host[0] == '/';
}

// The window's visual as the surface lays out its pixels: 32 bits a pixel,
// the same masks, in this machine's byte order.
bool samePixelLayout(xcb_connection_t* c, xcb_visualid_t visual, uint8_t depth, const SDL_PixelFormat* f) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const uint8_t order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? XCB_IMAGE_ORDER_MSB_FIRST : XCB_IMAGE_ORDER_LSB_FIRST;
    if (setup->image_byte_order != order)
        return false;
    bool bits = false;
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
    for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i)
        if (formats[i].depth == depth)
            bits = formats[i].bits_per_pixel == 32 && formats[i].scanline_pad == 32;
    if (!bits)
        return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->red_mask == f->Rmask && v.data->green_mask == f->Gmask &&
                           v.data->blue_mask == f->Bmask;
    return false;
}

// The presenter for the window, each half of its shared memory room for
// `half` pixels; null where the server cannot share memory with us or
// lays out pixels otherwise.
Presenter* openPresenter(Display* display, ::Window window, const SDL_PixelFormat* format, size_t half) {
    if (!localDisplay(DisplayString(display)))
        return nullptr;
    Presenter* p = new Presenter;
    p->c = xcb_connect(DisplayString(display), nullptr);
    if (xcb_connection_has_error(p->c)) {
        closePresenter(p);
        return nullptr;
    }
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(p->c, &xcb_shm_id);
    xcb_get_window_attributes_reply_t* attrs =
        xcb_get_window_attributes_reply(p->c, xcb_get_window_attributes(p->c, window), nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(p->c, xcb_get_geometry(p->c, window), nullptr);
    bool usable = shm && shm->present && attrs && geometry &&
                  samePixelLayout(p->c, attrs->visual, geometry->depth, format);
    if (usable) {
        p->depth = geometry->depth;
        const int id = shmget(IPC_PRIVATE, half * 2 * 4, IPC_CREAT | 0600);
        void* memory = id < 0 ? reinterpret_cast<void*>(-1) : shmat(id, nullptr, 0);
        if (memory != reinterpret_cast<void*>(-1)) {
            p->staging = static_cast<uint32_t*>(memory);
            p->half = half;
            p->segment = xcb_generate_id(p->c);
            xcb_generic_error_t* e = xcb_request_check(p->c, xcb_shm_attach_checked(p->c, p->segment, uint32_t(id), 1));
            usable = e == nullptr;
            std::free(e);
        } else {
            usable = false;
        }
        if (id >= 0)
            shmctl(id, IPC_RMID, nullptr); // gone once both sides let go of it
    }
    if (usable) {
        p->gc = xcb_generate_id(p->c);
        const uint32_t noExposures = 0;
        xcb_create_gc(p->c, p->gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    }
    std::free(attrs);
    std::free(geometry);
    if (!usable) {
        closePresenter(p);
        return nullptr;
    }
    return p;
}

// Waits for the reply that shows the server has read a half; false when the
// connection broke.
bool halfRead(Presenter* p, int h) {
    if (p->fence[h] == 0)
        return true;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(p->c, {p->fence[h]}, nullptr);
    p->fence[h] = 0;
    const bool ok = r != nullptr;
    std::free(r);
    // Errors of parts whose window went: nobody waits for them.
    while (xcb_generic_event_t* e = xcb_poll_for_queued_event(p->c))
        std::free(e);
    return ok;
}

void fenceHalf(Presenter* p, int h) {
    p->fence[h] = xcb_get_input_focus(p->c).sequence;
    p->unfenced = false;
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
    closePresenter(g_x11.presenter); // before the window goes: nothing of it can fail then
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

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// Looks at each event of Xlib's queue and takes none.
Bool notesPointerNews(Display*, XEvent* e, XPointer pointerNews) {
    if (e->type != KeyPress && e->type != KeyRelease && e->type != PropertyNotify)
        *reinterpret_cast<bool*>(pointerNews) = true;
    return False;
}
} // namespace
#endif

bool pointerNewsWaiting(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Window* x = x11Of(window)) {
        // Reads what the socket holds into the queue first; SDL's pump
        // takes the events from there.
        bool news = false;
        XEvent e;
        XCheckIfEvent(x->display, &e, notesPointerNews, reinterpret_cast<XPointer>(&news));
        return news;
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
    if (!x->triedPresenter) {
        x->triedPresenter = true;
        // Room for a quarter of the frame: more goes through SDL anyway.
        x->presenter = openPresenter(x->display, x->xwindow, surface->format, size_t(surface->w) * surface->h / 4);
    }
    Presenter* p = x->presenter;
    if (!p)
        return false;
    size_t area = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > surface->w || r.y + r.h > surface->h)
            return false;
        area += size_t(r.w) * r.h;
    }
    if (area > p->half)
        return false;
    // The small parts of most frames keep to the start of each half: only
    // those pages of the shared memory are ever touched.
    if (p->used > 0 && p->used + area > std::min(p->half, kUsualHalf)) {
        fenceHalf(p, p->current);
        p->current ^= 1;
        p->used = 0;
        if (!halfRead(p, p->current))
            return dropPresenter(*x); // the connection broke
    }
    uint32_t* const base = p->staging + size_t(p->current) * p->half;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rects[i];
        uint32_t* at = base + p->used;
        const unsigned char* from = static_cast<const unsigned char*>(surface->pixels) + size_t(r.y) * surface->pitch;
        for (int y = 0; y < r.h; ++y)
            std::memcpy(at + size_t(y) * r.w, reinterpret_cast<const uint32_t*>(from + size_t(y) * surface->pitch) + r.x,
                        size_t(r.w) * 4);
        xcb_shm_put_image(p->c, uint32_t(x->xwindow), p->gc, uint16_t(r.w), uint16_t(r.h), 0, 0, uint16_t(r.w),
                          uint16_t(r.h), int16_t(r.x), int16_t(r.y), p->depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          p->segment, uint32_t((at - p->staging) * 4));
        p->used += size_t(r.w) * r.h;
    }
    p->unfenced = true;
    return xcb_flush(p->c) > 0 || dropPresenter(*x);
#else
    (void)window, (void)surface, (void)rects, (void)count;
    return false;
#endif
}

void waitForDesktopPresents() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The X server handles each connection's requests in order, but not the
    // two connections' requests among themselves.
    Presenter* p = g_x11.presenter;
    if (!p || (!p->unfenced && p->fence[0] == 0 && p->fence[1] == 0))
        return;
    if (p->unfenced) {
        fenceHalf(p, p->current); // the half is filled on afterwards, with new pixels
        xcb_flush(p->c);
    }
    if (!halfRead(p, 0) || !halfRead(p, 1))
        dropPresenter(g_x11);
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

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// SDL asks the X server for each of these names on its own while its video
// starts and the game window is made, a round trip each (40 of them). Asked
// all at once as SDL opens its display, they are in Xlib's cache of the
// connection by the time SDL asks: one round trip instead.
const char* const kSdlAtoms[] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_NAME", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_FOCUSED", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_ICON",
    "_NET_WM_PING", "_NET_WM_WINDOW_OPACITY", "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS",
    "_SDL_WAKEUP", "UTF8_STRING", "PRIMARY", "XdndEnter", "XdndPosition", "XdndStatus", "XdndTypeList",
    "XdndActionCopy", "XdndDrop", "XdndFinished", "XdndSelection", "XKLAVIER_STATE", "_NET_SUPPORTING_WM_CHECK",
    "EDID", "_NET_WM_WINDOW_TYPE_NORMAL", "STRING", "XdndAware"};

bool g_askAtoms = false;

} // namespace

void kengine::askSdlAtomsAtOnce(bool on) { g_askAtoms = on; }

// Every display connection of the process opens here first (SDL's included:
// the program's own definition comes before Xlib's), then in Xlib.
extern "C" Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    static const Open xlib = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    if (!xlib)
        return nullptr;
    Display* d = xlib(name);
    if (d && g_askAtoms) {
        g_askAtoms = false; // SDL's first connection is the one it asks on
        const int n = static_cast<int>(sizeof kSdlAtoms / sizeof kSdlAtoms[0]);
        Atom atoms[sizeof kSdlAtoms / sizeof kSdlAtoms[0]];
        XInternAtoms(d, const_cast<char**>(kSdlAtoms), n, False, atoms);
    }
    return d;
}
#else
void kengine::askSdlAtomsAtOnce(bool) {}
#endif
