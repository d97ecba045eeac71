// Start-up, idle and walking costs of the game in a real window, beside the
// same figures for a bare loop and, when installed, two other games. Run it
// on an X display of its own (tools/bench/startup.sh starts one):
//
//   tandrel_startbench [--label NAME] GAME [PEER...]
//
// GAME is the built game (its data folder "data" beside it), shown as NAME
// (default "Tandrel"); a PEER is another game's command, measured the same
// way from outside.
//
// First painted frame: the time from starting the process to the first moment
// its window shows a picture, that is, when rows sampled across the mapped
// window no longer hold one colour alone. The bench watches for the window's
// MapNotify and looks at the screen each time the server reports drawing into
// the window (the DAMAGE extension), so this needs nothing from the game,
// works for the peers alike and takes little of the server's time (the X
// server should have a black root window, Xvfb's -br). For the game the bench
// also reads the game's own time of presenting its first frame
// (TANDREL_STARTUP_TRACE).
//
// Processor time is the sum over all threads of /proc/PID/task/*/schedstat
// (nanoseconds on the processor), read before and after a stretch of time.
// The idle title is measured in five stretches, each beside a bare loop
// running over the same seconds; the table gives the medians of each and the
// median of their ratios follows it. Walking is the median of three stretches,
// followed by the part of it spent in SDL's thread that feeds the sound device.
//
// Beside them, tandrel_sdlfloor (built with this program) shows what SDL
// alone needs before a first frame: it starts video as the game does, opens
// its window and presents one frame, timed the same way as the peers, each of
// its starts right after one of the game's.
//
// Last, the cost of deciding that a frame equals the one before comes from
// tandrel_bench, run beside this program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../tests/TempFolder.h"

namespace {

const int kStarts = 5;
const double kStretch = 10; // seconds of each processor measurement

double now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void sleepFor(double seconds) {
    timespec ts = {time_t(seconds), long((seconds - time_t(seconds)) * 1e9)};
    nanosleep(&ts, nullptr);
}

double median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Nanoseconds that every thread of the process has spent on a processor;
// with `prefix`, only the threads whose names begin with it.
long long processorTime(pid_t pid, const char* prefix = nullptr) {
    long long sum = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d)
        return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        if (prefix) {
            std::ifstream comm(tasks + "/" + e->d_name + "/comm");
            std::string name;
            if (!std::getline(comm, name) || name.compare(0, std::strlen(prefix), prefix) != 0)
                continue;
        }
        std::ifstream f(tasks + "/" + e->d_name + "/schedstat");
        long long run = 0;
        if (f >> run)
            sum += run;
    }
    closedir(d);
    return sum;
}

// Peak resident memory (VmHWM) in MiB, -1 once the process is gone.
double peakMiB(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::atol(line.c_str() + 6) / 1024.0;
    return -1;
}

// Processor share in percent over the next `seconds`, while `during` runs.
template <class F> double processorShare(pid_t pid, double seconds, F during) {
    const long long before = processorTime(pid);
    const double t0 = now();
    during(t0 + seconds);
    const double dt = now() - t0;
    const long long after = processorTime(pid);
    return before < 0 || after < 0 ? -1 : 100.0 * (after - before) / 1e9 / dt;
}

void idleUntil(double end) {
    while (now() < end)
        sleepFor(std::min(0.1, end - now()));
}

struct Child {
    pid_t pid = -1;
    int errFd = -1; // the child's standard error, read without blocking
    std::string err;
    double started = 0;

    void drain() {
        char buf[4096];
        ssize_t n;
        while (errFd >= 0 && (n = read(errFd, buf, sizeof buf)) > 0)
            err.append(buf, size_t(n));
    }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
                sleepFor(0.02);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (errFd >= 0)
            close(errFd);
        pid = -1;
        errFd = -1;
    }
};

Child launch(const std::vector<std::string>& argv, const std::string& dir, const std::vector<std::string>& env) {
    int fds[2];
    Child c;
    if (pipe(fds) != 0)
        return c;
    c.started = now();
    c.pid = fork();
    if (c.pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(127);
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    c.errFd = fds[0];
    fcntl(c.errFd, F_SETFL, O_NONBLOCK);
    return c;
}

int g_damageEvents = 0; // the DAMAGE extension's first event number

// The window the child maps, and when its first picture shows.
struct Watch {
    Display* dpy = nullptr;
    Window win = 0;
    double mapped = -1, painted = -1;
};

bool onePicture(Display* dpy, int x, int y, int w, int h) {
    std::set<unsigned long> colours;
    for (int k = 1; k <= 5; ++k) {
        XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y + h * k / 6, unsigned(w), 1, AllPlanes, ZPixmap);
        if (!img)
            continue;
        for (int i = 0; i < w; i += 2)
            colours.insert(XGetPixel(img, i, 0));
        XDestroyImage(img);
        if (colours.size() > 1)
            return true;
    }
    return false;
}

// Waits (at most 10 s) for the first top-level window mapped after the
// watch began, then for its first picture. The server tells of every drawing
// into a new window (DAMAGE), and the window is looked at only then: reading
// the screen over and over would take the server's time from the program
// being timed (sampling every half millisecond here made the game's first
// frame 20 ms later).
Watch watchFirstFrame(Display* dpy, Child& child) {
    Watch w;
    w.dpy = dpy;
    const double limit = now() + 10;
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::pair<Window, Damage>> damages;
    bool drawn = false; // into w.win since it was last looked at
    while (now() < limit && w.painted < 0) {
        child.drain();
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == CreateNotify && w.mapped < 0) {
                damages.emplace_back(e.xcreatewindow.window,
                                     XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportRawRectangles));
            } else if (e.type == g_damageEvents + XDamageNotify) {
                drawn = drawn || reinterpret_cast<XDamageNotifyEvent&>(e).drawable == w.win;
            } else if (e.type == MapNotify && w.mapped < 0) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(dpy, e.xmap.window, &a) || a.width < 64 || a.height < 64)
                    continue;
                w.win = e.xmap.window;
                w.mapped = now();
                x = std::max(0, a.x);
                y = std::max(0, a.y);
                width = std::min(a.width, DisplayWidth(dpy, DefaultScreen(dpy)) - x);
                height = std::min(a.height, DisplayHeight(dpy, DefaultScreen(dpy)) - y);
                drawn = true; // it may have been drawn into before it showed
            }
        }
        if (drawn && width > 0 && height > 0) {
            drawn = false;
            const double at = now();
            if (onePicture(dpy, x, y, width, height))
                w.painted = at;
            continue;
        }
        pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    for (const auto& d : damages)
        XDamageDestroy(dpy, d.second);
    XSync(dpy, True); // and the events still on their way
    return w;
}

// A window that goes while its picture is read is no reason to stop.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

Display* openWatching() {
    XSetErrorHandler(ignoreErrors);
    Display* dpy = XOpenDisplay(nullptr);
    int errors = 0;
    if (dpy && !XDamageQueryExtension(dpy, &g_damageEvents, &errors)) {
        std::fprintf(stderr, "startbench: the X server has no DAMAGE extension\n");
        XCloseDisplay(dpy);
        return nullptr;
    }
    if (dpy) {
        XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
        XSync(dpy, True);
    }
    return dpy;
}

// Every step of the game's start-up trace with the time of its last mention.
std::vector<std::pair<std::string, double>> tracedSteps(const std::string& err) {
    std::vector<std::pair<std::string, double>> steps;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
        double t = 0;
        int n = 0;
        if (std::sscanf(line.c_str(), "tandrel-startup %lf %n", &t, &n) != 1)
            continue;
        std::string step = line.substr(size_t(n));
        step = step.substr(0, step.find(" (cpu"));
        bool seen = false;
        for (auto& s : steps)
            if (s.first == step) {
                s.second = t;
                seen = true;
            }
        if (!seen)
            steps.emplace_back(step, t);
    }
    return steps;
}

// The game's own "first frame presented" time from its start-up trace.
double tracedFirstFrame(const std::string& err) {
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("first frame presented") == std::string::npos)
            continue;
        double t = 0;
        if (std::sscanf(line.c_str(), "tandrel-startup %lf", &t) == 1)
            return t;
    }
    return -1;
}

void xdotool(const std::string& args) { std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()); }

void press(const char* key, double hold) {
    xdotool(std::string("keydown ") + key);
    sleepFor(hold);
    xdotool(std::string("keyup ") + key);
}

struct Figures {
    std::string name;
    double ratio = -1; // idle title over the bare loop measured beside it
    std::vector<std::pair<std::string, std::vector<double>>> steps; // ms after the start, per start
    double firstFrame = -1, tracedFrame = -1, titleCpu = -1, boardCpu = -1, walkCpu = -1, peak = -1;
    double walkSound = -1; // of walkCpu, SDL's audio thread (it runs while the steps sound)
    std::vector<double> starts; // each start's first painted frame, ms
    std::string note;
};

// A process that only wakes 60 times a second.
Child startBareLoop() {
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        timespec next;
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (;;) {
            next.tv_nsec += 1000000000L / 60;
            if (next.tv_nsec >= 1000000000L) {
                next.tv_nsec -= 1000000000L;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
    }
    sleepFor(0.5);
    return c;
}

// Stretches of the idle title, each measured beside a bare loop running over
// the same seconds: the machine's other work then weighs on both alike.
const int kTitleStretches = 5;
const int kWalkStretches = 3;
// SDL names the thread that feeds the sound device so; the game's steps keep
// the device running while it walks.
const char* const kSoundThread = "SDLAudio";

// The game in a copy of its own, at the title (English chosen), started
// kStarts times for the first painted frame, then once for the rest; the
// bare loop's figures go to `bare`.
Figures measureGame(Display* dpy, const std::string& game, const std::string& label, Figures& bare,
                    const std::function<void()>& besideEachStart) {
    Figures f;
    f.name = label;
    TempFolder folder("tandrel_startbench");
    const std::string dir = folder.path;
    const std::string built = game.substr(0, game.find_last_of('/') + 1);
    std::system(("mkdir -p " + dir + "/data && cp " + game + " " + dir + "/tandrel && cp " + built +
                 "data/files.pak " + built + "data/levels.dat " + dir + "/data/").c_str());
    testfs::writeFile(dir + "/data/config.ini",
                      std::string("[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=1\nFullscreen=0\n"));
    const std::vector<std::string> env = {"TANDREL_STARTUP_TRACE=1", "SDL_AUDIODRIVER=dummy"};
    std::vector<double> painted, traced;
    for (int i = 0; i < kStarts; ++i) {
        Child c = launch({dir + "/tandrel"}, dir, env);
        Watch w = watchFirstFrame(dpy, c);
        for (double end = now() + 1; now() < end && tracedFirstFrame(c.err) < 0; sleepFor(0.005))
            c.drain();
        c.stop();
        if (w.painted < 0) {
            f.note = "no painted frame within 10 s";
            return f;
        }
        painted.push_back(1000 * (w.painted - c.started));
        const double t = tracedFirstFrame(c.err);
        if (t > 0)
            traced.push_back(1000 * (t - c.started));
        for (const auto& step : tracedSteps(c.err)) {
            auto it = std::find_if(f.steps.begin(), f.steps.end(), [&](const auto& s) { return s.first == step.first; });
            if (it == f.steps.end())
                it = f.steps.insert(f.steps.end(), {step.first, {}});
            it->second.push_back(1000 * (step.second - c.started));
        }
        besideEachStart();
    }
    // One more start for the rest.
    Child c = launch({dir + "/tandrel"}, dir, env);
    Watch w = watchFirstFrame(dpy, c);
    if (w.win) {
        xdotool("windowfocus --sync " + std::to_string(w.win));
        sleepFor(2);
        Child loop = startBareLoop();
        std::vector<double> title, beside, ratios;
        for (int i = 0; i < kTitleStretches; ++i) {
            const long long before = processorTime(loop.pid);
            const double t0 = now();
            title.push_back(processorShare(c.pid, kStretch, idleUntil));
            beside.push_back(100.0 * (processorTime(loop.pid) - before) / 1e9 / (now() - t0));
            ratios.push_back(title.back() / beside.back());
        }
        bare.peak = peakMiB(loop.pid);
        loop.stop();
        f.titleCpu = median(title);
        bare.titleCpu = median(beside);
        f.ratio = median(ratios);
        // Title, group and level grid: play the first kids level.
        for (int k = 0; k < 3; ++k) {
            press("Return", 0.1);
            sleepFor(2.5);
        }
        sleepFor(1);
        f.boardCpu = processorShare(c.pid, kStretch, idleUntil);
        // A scripted walk: back and forth along the rows and columns.
        std::vector<double> walks, sound;
        for (int i = 0; i < kWalkStretches; ++i) {
            const long long soundBefore = processorTime(c.pid, kSoundThread);
            const double t0 = now();
            walks.push_back(processorShare(c.pid, kStretch, [](double end) {
                const char* keys[] = {"Right", "Down", "Left", "Up"};
                for (int k = 0; now() < end; ++k)
                    press(keys[k % 4], std::min(0.6, std::max(0.0, end - now())));
            }));
            sound.push_back(100.0 * (processorTime(c.pid, kSoundThread) - soundBefore) / 1e9 / (now() - t0));
        }
        f.walkCpu = median(walks);
        f.walkSound = median(sound);
        c.drain();
        f.peak = peakMiB(c.pid);
    }
    c.stop();
    f.starts = painted;
    f.firstFrame = median(painted);
    f.tracedFrame = median(traced);
    return f;
}


// One start of another program: milliseconds from its start to its first
// painted frame, -1 when none came. HOME is the folder given.
double peerFirstFrame(Display* dpy, const std::string& command, const std::string& home) {
    Child c = launch({command}, home, {"HOME=" + home, "SDL_AUDIODRIVER=dummy"});
    Watch w = watchFirstFrame(dpy, c);
    c.stop();
    return w.painted < 0 ? -1 : 1000 * (w.painted - c.started);
}

// Another game, from outside: first painted frame (unless the starts were
// made already, `painted`), then its first screen left alone, and its peak
// memory after that. HOME is a folder of its own.
Figures measurePeer(Display* dpy, const std::string& command, const std::string& name = "",
                    const std::string& note = "its first screen for idle", std::vector<double> painted = {}) {
    Figures f;
    f.name = name.empty() ? command.substr(command.find_last_of('/') + 1) : name;
    TempFolder home("tandrel_startbench_home");
    for (int i = int(painted.size()); i < kStarts; ++i) {
        painted.push_back(peerFirstFrame(dpy, command, home.path));
        if (painted.back() < 0)
            break; // it would not paint again
    }
    if (std::any_of(painted.begin(), painted.end(), [](double v) { return v < 0; })) {
        f.note = "no painted frame within 10 s";
        return f;
    }
    Child c = launch({command}, home.path, {"HOME=" + home.path, "SDL_AUDIODRIVER=dummy"});
    watchFirstFrame(dpy, c);
    sleepFor(3);
    f.titleCpu = processorShare(c.pid, kStretch, idleUntil);
    f.peak = peakMiB(c.pid);
    c.stop();
    f.starts = painted;
    f.firstFrame = median(painted);
    f.note = note;
    return f;
}

std::string fmt(double v, const char* unit) {
    if (v < 0)
        return "-";
    char b[32];
    std::snprintf(b, sizeof b, "%.2f %s", v, unit);
    return b;
}

} // namespace

int main(int argc, char** argv) {
    std::string label = "Tandrel";
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--label") == 0) {
        label = argv[2];
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--label NAME] GAME [PEER...]\n", argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    Display* dpy = openWatching();
    if (!dpy) {
        std::fprintf(stderr, "startbench: no X display\n");
        return 1;
    }
    std::vector<Figures> all;
    Figures bare;
    bare.name = "bare 60 Hz loop";
    // SDL's own part of the first frame: its starts alternate with the
    // game's, so that both meet the machine in the same state.
    char* self = realpath(argv[0], nullptr); // whole: the programs started run elsewhere
    const std::string path = self ? self : argv[0];
    std::free(self);
    const std::string here = path.substr(0, path.find_last_of('/') + 1);
    const std::string floor = here + "tandrel_sdlfloor";
    const bool withFloor = access(floor.c_str(), X_OK) == 0;
    TempFolder floorHome("tandrel_startbench_floor");
    std::vector<double> floorPainted;
    all.push_back(measureGame(dpy, argv[first], label, bare, [&] {
        if (withFloor)
            floorPainted.push_back(peerFirstFrame(dpy, floor, floorHome.path));
    }));
    all.push_back(bare);
    if (withFloor)
        all.push_back(measurePeer(dpy, floor, "bare SDL window", "SDL's video, a window, one frame", floorPainted));
    for (int i = first + 1; i < argc; ++i)
        all.push_back(measurePeer(dpy, argv[i]));

    std::printf("%d starts each (median), processor share over %.0f s, peak resident memory (VmHWM)\n\n", kStarts,
                kStretch);
    std::printf("%-18s %14s %14s %12s %12s %12s %10s\n", "", "first frame", "(own trace)", "idle title",
                "idle board", "walking", "peak");
    for (const Figures& f : all) {
        std::printf("%-18s %14s %14s %12s %12s %12s %10s", f.name.c_str(), fmt(f.firstFrame, "ms").c_str(),
                    fmt(f.tracedFrame, "ms").c_str(), fmt(f.titleCpu, "%").c_str(), fmt(f.boardCpu, "%").c_str(),
                    fmt(f.walkCpu, "%").c_str(), fmt(f.peak, "MiB").c_str());
        if (!f.note.empty())
            std::printf("  (%s)", f.note.c_str());
        std::printf("\n");
    }
    for (const Figures& f : all)
        if (f.walkSound >= 0)
            std::printf("\n%s walking: %.2f %% of it in SDL's sound device thread (median of %d stretches)\n",
                        f.name.c_str(), f.walkSound, kWalkStretches);
    std::printf("\nfirst painted frame of each start, in order (ms):\n");
    for (const Figures& f : all) {
        if (f.starts.empty())
            continue;
        std::printf("  %-18s", f.name.c_str());
        for (double v : f.starts)
            std::printf(" %7.2f", v);
        std::printf("\n");
    }
    if (withFloor && all[0].starts.size() == all[2].starts.size() && !all[0].starts.empty()) {
        std::vector<double> over;
        for (size_t i = 0; i < all[0].starts.size(); ++i)
            over.push_back(all[0].starts[i] - all[2].starts[i]);
        std::printf("\n%s first frame over the bare SDL window's started after it: %+.2f ms (median of %zu)\n",
                    all[0].name.c_str(), median(over), over.size());
    }
    for (const Figures& f : all)
        if (f.ratio > 0)
            std::printf("\n%s idle title over the bare loop beside it: %.2f (median of %d stretches)\n",
                        f.name.c_str(), f.ratio, kTitleStretches);
    for (const Figures& f : all) {
        if (f.steps.empty())
            continue;
        std::printf("\n%s start-up steps (median ms after the process started, and since the step before):\n",
                    f.name.c_str());
        double before = 0;
        for (const auto& step : f.steps) {
            const double at = median(step.second);
            std::printf("  %-24s %7.2f  %+7.2f\n", step.first.c_str(), at, at - before);
            before = at;
        }
    }
    // The frame-equality decision: tandrel_bench (beside this program) draws
    // one busy board again and again headless, so every frame after the
    // first equals the one before; what a frame costs beyond queuing its
    // picture operations is that decision (and the dummy driver's events).
    const std::string bench = here + "tandrel_bench 3000";
    std::printf("\nframe-equality decision (%s, an unchanged busy board, headless):\n", bench.c_str());
    if (FILE* p = popen(bench.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, p))
            std::printf("  %s", line);
        pclose(p);
    }
    XCloseDisplay(dpy);
    return 0;
}
