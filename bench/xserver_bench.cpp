// A key through a real X server: from the XTest press to the first DAMAGE notify of the window,
// for the editor at line 500 000 of the million-line text, for a bare Xlib window that fills
// one rectangle per key and for the floor of a Qt program (kanvela_qtkeywindow, built beside this
// one: one widget that fills a glyph's cell or its whole area per key), in batches that take turns
// on one Xvfb, with the time each process ran per key. Several editors may be given, to set
// builds side by side in the same run, each after the environment it is started with:
//   kanvela_xserver_bench [--keys N] [--only KEY] [--no-offscreen] [[NAME=VALUE...] EDITOR...]
// Without an editor it takes the kanvela built beside it. XTest and DAMAGE are loaded at run time,
// so that a system without them skips instead of failing.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/damagewire.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "thaitext.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The few calls of the two extension libraries this program makes.
struct Extensions {
    Bool (*testQuery)(Display*, int*, int*, int*, int*) = nullptr;
    int (*fakeKey)(Display*, unsigned, Bool, unsigned long) = nullptr;
    Bool (*damageQuery)(Display*, int*, int*) = nullptr;
    XID (*damageCreate)(Display*, Drawable, int) = nullptr;
    void (*damageSubtract)(Display*, XID, XID, XID) = nullptr;

    // Empty when both loaded, else what is missing.
    std::string load() {
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        void* xdamage = dlopen("libXdamage.so.1", RTLD_NOW);
        if (!xtst) return "libXtst (XTest)";
        if (!xdamage) return "libXdamage (DAMAGE)";
        testQuery = reinterpret_cast<decltype(testQuery)>(dlsym(xtst, "XTestQueryExtension"));
        fakeKey = reinterpret_cast<decltype(fakeKey)>(dlsym(xtst, "XTestFakeKeyEvent"));
        damageQuery = reinterpret_cast<decltype(damageQuery)>(dlsym(xdamage, "XDamageQueryExtension"));
        damageCreate = reinterpret_cast<decltype(damageCreate)>(dlsym(xdamage, "XDamageCreate"));
        damageSubtract = reinterpret_cast<decltype(damageSubtract)>(dlsym(xdamage, "XDamageSubtract"));
        if (!testQuery || !fakeKey || !damageQuery || !damageCreate || !damageSubtract)
            return "the XTest or DAMAGE calls";
        return {};
    }
} ext;

[[noreturn]] void skip(const std::string& why) {
    std::printf("xserver_bench skipped: %s\n", why.c_str());
    std::exit(0);
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "xserver_bench: %s\n", why.c_str());
    std::exit(1);
}

std::string inPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t p = 0; p <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', p), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(p, end - p)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        p = end + 1;
    }
    return {};
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Time a process's threads have run so far, in ms; to the nanosecond, where /proc/PID/stat counts
// in ticks of 10 ms.
double cpuTime(pid_t pid) {
    double ns = 0;
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        double taskNs = 0;
        if (std::ifstream(task.path() / "schedstat") >> taskNs) ns += taskNs;
    }
    return ns / 1e6;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// An Xvfb of its own, on the display it picks.
pid_t startServer(const std::string& xvfb, std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) fail("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        // It tells of each display it finds taken on its way to a free one.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "3200x1200x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) fail("Xvfb did not start");
    display = ":" + number;
    return pid;
}

// The bare window: one rectangle filled per key press, in a process of its own.
[[noreturn]] void bareWindow() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Display* d = XOpenDisplay(nullptr);
    if (!d) _exit(1);
    const int screen = DefaultScreen(d);
    const Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, 640, 480, 0, BlackPixel(d, screen),
                                         WhitePixel(d, screen));
    const long pid = getpid();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XSelectInput(d, w, KeyPressMask);
    XMapWindow(d, w);
    const GC gc = XCreateGC(d, w, 0, nullptr);
    for (unsigned long n = 0;; ++n) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != KeyPress) continue;
        XSetForeground(d, gc, n % 2 ? BlackPixel(d, screen) : WhitePixel(d, screen));
        XFillRectangle(d, w, gc, 10, 10, 12, 16);
        XFlush(d);
    }
}

// The measuring connection: it presses keys and hears the damage of the windows.
class Server {
public:
    explicit Server(Display* d) : d_(d) {
        int major, minor, error;
        if (!ext.testQuery(d, &error, &error, &major, &minor)) skip("the X server has no XTest");
        if (!ext.damageQuery(d, &damageBase_, &error)) skip("the X server has no DAMAGE");
        XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    }
    Display* display() const { return d_; }

    // The largest viewable top-level window of the process, once it is there.
    Window windowOf(pid_t pid, double seconds) {
        const Atom wmPid = XInternAtom(d_, "_NET_WM_PID", False);
        for (const auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;) {
            Window root, parent, *children = nullptr, best = 0;
            unsigned n = 0;
            long bestArea = 0;
            XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &n);
            for (unsigned i = 0; i < n; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable) continue;
                Atom type;
                int format;
                unsigned long items, left;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(d_, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                                       &data) == Success &&
                    data && items == 1 && pid_t(*reinterpret_cast<long*>(data)) == pid &&
                    long(a.width) * a.height > bestArea) {
                    best = children[i];
                    bestArea = long(a.width) * a.height;
                }
                if (data) XFree(data);
            }
            if (children) XFree(children);
            if (best) return best;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    XID watch(Window w) { return ext.damageCreate(d_, w, XDamageReportNonEmpty); }

    // Waits for the next damage of `w` (or, without one, a window mapped or unmapped); false when
    // none came in time.
    bool wait(Window w, double ms, int mapEvent = 0) {
        const auto end = Clock::now() + std::chrono::duration<double, std::milli>(ms);
        for (;;) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == damageBase_ + XDamageNotify && e.xany.window == w && !mapEvent) return true;
                if (mapEvent && e.type == mapEvent) {
                    mapped = e.type == MapNotify ? e.xmap.window : 0;
                    return true;
                }
            }
            const double left = std::chrono::duration<double, std::milli>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            poll(&p, 1, std::max(1, int(left)));
        }
    }
    // Clears what `damage` holds and waits until `w` has been still for `ms`.
    void quiet(XID damage, Window w, double ms) {
        const auto end = Clock::now() + std::chrono::seconds(10);
        do {
            if (Clock::now() > end) fail("a window kept changing for 10 s");
            ext.damageSubtract(d_, damage, None, None);
            XSync(d_, False);
        } while (wait(w, ms));
    }
    void key(KeySym k, bool press) {
        ext.fakeKey(d_, XKeysymToKeycode(d_, k), press, 0);
        XFlush(d_);
    }
    void stroke(KeySym k) {
        key(k, true);
        key(k, false);
    }
    void focus(Window w) {
        XRaiseWindow(d_, w);
        XSetInputFocus(d_, w, RevertToPointerRoot, CurrentTime);
        XSync(d_, False);
    }
    Window mapped = 0;

private:
    Display* d_;
    int damageBase_ = 0;
};

// A window measured: a floor or an editor.
struct Target {
    Target(std::string n, pid_t p) : name(std::move(n)), pid(p) {}
    std::string name;
    pid_t pid;
    Window window = 0;
    XID damage = 0;
    std::map<std::string, std::vector<double>> times;  // per case, in ms
    int presses = 0;  // timed and untimed
    double cpuMs = 0;
};

// A timed key, with the key that takes it back (untimed) before or after it.
// `wholeArea`: the editor repaints its whole text for it, so its Qt floor is the whole-area fill.
struct Case {
    const char* name;
    KeySym before, timed, after;
    bool wholeArea;
};
const Case cases[] = {
    {"type", NoSymbol, XK_a, XK_BackSpace, false},
    {"backspace", XK_a, XK_BackSpace, NoSymbol, false},
    {"right", NoSymbol, XK_Right, XK_Left, false},
    {"page_down", NoSymbol, XK_Next, XK_Prior, true},
};
// The offscreen window benchmark's figure for the same key, where it has one.
const std::map<std::string, std::string> offscreenNames = {
    {"type", "type/1000000"}, {"backspace", "backspace/1000000"}, {"page_down", "page_down/1000000"}};

constexpr double stillMs = 4;

// One untimed key with its repaint.
void untimed(Server& s, Target& t, KeySym k) {
    if (k == NoSymbol) return;
    s.quiet(t.damage, t.window, stillMs);
    s.key(k, true);
    s.wait(t.window, 1000);
    s.key(k, false);
}

// Runs `count` of one case on one window.
void batch(Server& s, Target& t, const Case& c, int count) {
    s.focus(t.window);
    s.quiet(t.damage, t.window, 100);
    for (int i = 0; i < count; ++i) {
        untimed(s, t, c.before);
        s.quiet(t.damage, t.window, stillMs);
        const auto start = Clock::now();
        s.key(c.timed, true);
        const bool damaged = s.wait(t.window, 2000);
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        s.key(c.timed, false);
        if (!damaged) fail(t.name + ": no damage after the key of " + c.name);
        t.times[c.name].push_back(took.count());
        untimed(s, t, c.after);
    }
    s.quiet(t.damage, t.window, stillMs);
    t.presses += count * (1 + (c.before != NoSymbol) + (c.after != NoSymbol));
}

// Finds the target's window, moves it to (x, y), watches its damage and waits until it is still.
void show(Server& s, Target& t, int x, int y, double seconds) {
    t.window = s.windowOf(t.pid, seconds);
    if (!t.window) fail(t.name + " showed no window");
    XMoveWindow(s.display(), t.window, x, y);
    t.damage = s.watch(t.window);
    s.focus(t.window);
    s.quiet(t.damage, t.window, 500);
}

// An editor as given: its path and the environment it is started with.
struct Editor {
    std::string path;
    std::vector<std::string> environment;
};

// The editor started on FILE, with the cursor taken to line 500 000 through Go to Line.
Target startEditor(Server& s, const Editor& editor, const std::string& file, int index) {
    std::string name = editor.path;
    for (const std::string& e : editor.environment) name = e + " " + name;
    Target t{name, spawn({editor.path, file}, editor.environment)};
    show(s, t, 660 + index * 850, 0, 60);
    s.key(XK_Control_L, true);
    s.stroke(XK_g);
    s.key(XK_Control_L, false);
    if (!s.wait(0, 5000, MapNotify)) fail(name + ": Ctrl+G showed no dialog");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const char* k = "500000"; *k; ++k) s.stroke(XK_0 + (*k - '0'));
    s.stroke(XK_Return);
    if (!s.wait(0, 5000, UnmapNotify)) fail(name + ": the Go to Line dialog stayed");
    s.focus(t.window);
    s.quiet(t.damage, t.window, 300);
    return t;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(double(v.size()) * p))];
}

// The offscreen benchmark's medians in µs, run beside this program when it is there.
std::map<std::string, double> offscreenFigures(const fs::path& self) {
    std::map<std::string, double> figures;
    const fs::path windowBench = self.parent_path() / "kanvela_window_bench";
    if (access(windowBench.c_str(), X_OK) != 0) return figures;
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + windowBench.string() +
                                "' --benchmark_filter='^(type|backspace|page_down)/1000000/' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return figures;
    char line[1024];
    while (std::fgets(line, sizeof line, out)) {
        const char* median = std::strstr(line, "median_us=");
        if (!median) continue;
        std::string name(line, std::strcspn(line, " "));
        name = name.substr(0, name.rfind("/manual_time"));
        figures[name] = std::strtod(median + 10, nullptr);
    }
    pclose(out);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    int keys = 300;
    bool offscreen = true;
    std::string only;  // the one key measured, when given
    std::vector<Editor> editors;
    std::vector<std::string> environment;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--keys" && i + 1 < argc) keys = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--no-offscreen") offscreen = false;
        else if (a.find('=') != std::string::npos) environment.push_back(a);
        else editors.push_back({fs::absolute(a), std::exchange(environment, {})});
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const fs::path self = fs::canonical("/proc/self/exe");
    if (editors.empty()) {
        for (const fs::path& p : {self.parent_path() / "kanvela", self.parent_path().parent_path() / "src/app/kanvela"})
            if (access(p.c_str(), X_OK) == 0) editors.push_back({p, {}});
        if (editors.empty()) fail("no kanvela beside this program: give its path");
    }
    const std::string xvfb = inPath("Xvfb");
    if (xvfb.empty()) skip("no Xvfb in PATH");
    if (const std::string missing = ext.load(); !missing.empty()) skip("cannot load " + missing);

    char dirTemplate[] = "/tmp/xserver_bench.XXXXXX";
    if (!mkdtemp(dirTemplate)) fail("no temporary directory");
    const fs::path dir = dirTemplate;
    const std::string file = dir / "big.txt";
    std::ofstream(file, std::ios::binary) << bench::thaiText(1000000);

    std::string display;
    const pid_t server = startServer(xvfb, display);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const pid_t barePid = fork();
    if (barePid == 0) bareWindow();

    Display* d = XOpenDisplay(display.c_str());
    if (!d) fail("cannot open " + display);
    Server s(d);
    std::vector<Target> targets(1, Target{"bare Xlib", barePid});
    show(s, targets[0], 0, 0, 10);
    // The Qt floors, by their place in `targets` (0: not there).
    std::size_t qtCell = 0, qtArea = 0;
    if (const fs::path qt = self.parent_path() / "kanvela_qtkeywindow"; access(qt.c_str(), X_OK) == 0) {
        for (const bool whole : {false, true}) {
            std::vector<std::string> args{qt};
            if (whole) args.push_back("--whole");
            (whole ? qtArea : qtCell) = targets.size();
            targets.emplace_back(whole ? "bare Qt area" : "bare Qt cell", spawn(args));
            show(s, targets.back(), whole ? 660 : 0, 600, 30);
        }
    } else {
        std::printf("no kanvela_qtkeywindow beside this program: the Qt floors are left out\n");
    }
    const std::size_t firstEditor = targets.size();
    for (std::size_t i = 0; i < editors.size(); ++i) {
        targets.push_back(startEditor(s, editors[i], file, int(i)));
        std::printf("editor %zu: %s (pid %d) on %s\n", i + 1, targets.back().name.c_str(), int(targets.back().pid),
                    display.c_str());
    }
    // Each editor holds the text now.
    fs::remove_all(dir);

    const std::string loadBefore = loadAverage();
    for (Target& t : targets) t.cpuMs = -cpuTime(t.pid);
    constexpr int perBatch = 25;
    for (int done = 0; done < keys; done += perBatch)
        for (const Case& c : cases)
            if (only.empty() || only == c.name)
                for (Target& t : targets) batch(s, t, c, std::min(perBatch, keys - done));
    const std::string loadAfter = loadAverage();
    for (Target& t : targets) t.cpuMs += cpuTime(t.pid);

    std::map<std::string, double> offscreenUs;
    if (offscreen) offscreenUs = offscreenFigures(self);

    std::printf("\nkey press (XTest) to the first DAMAGE notify, %d keys each, ms; load %s -> %s\n", keys,
                loadBefore.c_str(), loadAfter.c_str());
    // The floors by what they are ("bare " left off), the editors by their number.
    const auto label = [&](std::size_t i) {
        return i < firstEditor ? targets[i].name.substr(5) : "editor " + std::to_string(i - firstEditor + 1);
    };
    std::printf("%-10s %-13s %8s %8s %7s %7s %18s\n", "key", "window", "median", "p90", "/ Xlib", "/ Qt",
                "offscreen (X path)");
    for (const Case& c : cases) {
        if (!only.empty() && only != c.name) continue;
        const double xlibMedian = percentile(targets[0].times.at(c.name), 0.5);
        const std::size_t qtFloor = c.wholeArea ? qtArea : qtCell;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const std::vector<double>& v = targets[i].times.at(c.name);
            const double median = percentile(v, 0.5);
            char overQt[16] = "-", off[64] = "-";
            if (i >= firstEditor && qtFloor) {
                const double floor = percentile(targets[qtFloor].times.at(c.name), 0.5);
                std::snprintf(overQt, sizeof overQt, "%.2f", median / floor);
            }
            if (const auto name = offscreenNames.find(c.name); i >= firstEditor && name != offscreenNames.end()) {
                const auto figure = offscreenUs.find(name->second);
                if (figure == offscreenUs.end()) std::snprintf(off, sizeof off, "%s", name->second.c_str());
                else std::snprintf(off, sizeof off, "%.3f (%.3f)", figure->second / 1000, median - figure->second / 1000);
            }
            std::printf("%-10s %-13s %8.3f %8.3f %7.2f %7s %18s\n", c.name, label(i).c_str(), median,
                        percentile(v, 0.9), median / xlibMedian, overQt, off);
        }
    }
    std::printf("Xlib: a bare Xlib window that fills a glyph's cell per key; Qt cell and Qt area: a Qt widget that\n"
                "fills a glyph's cell or its whole 601x421 area per key. / Xlib and / Qt: the median over the Xlib\n"
                "window's and over the Qt floor's (the whole area for page_down, the cell for the rest);\n"
                "offscreen: kanvela_window_bench's median for the same key, built beside this program, and in\n"
                "brackets what the X server's way adds to it\n");
    std::printf("\nCPU time of each process per key press (with its release), all keys, ms:");
    for (std::size_t i = 0; i < targets.size(); ++i)
        std::printf(" %s %.3f%s", label(i).c_str(), targets[i].cpuMs / std::max(1, targets[i].presses),
                    i + 1 < targets.size() ? "," : "\n");

    for (const Target& t : targets) kill(t.pid, SIGKILL);
    for (const Target& t : targets) waitpid(t.pid, nullptr, 0);
    XCloseDisplay(d);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return 0;
}
