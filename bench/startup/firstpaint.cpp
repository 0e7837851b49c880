// Times programs from their exec to the first paint of their window, from outside, on an X server
// of its own: a window is watched from its creation as a child of the root, and the server's
// DAMAGE extension tells of the first drawing into it once it is mapped. Two programs run in
// turn, A B A B ..., after a warm-up of each, and every pair gives a ratio, so that a drift of the
// machine's speed moves both alike. Each program is killed once it has painted.
// The programs get a session bus of their own, as on a desktop, unless --no-bus is given.
//   kanvela_firstpaint [-n RUNS] [-v] [--no-bus] PROGRAM [ARG...] --vs PROGRAM [ARG...]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window that dies while it is looked at gives an error that only says so.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

struct Server {
    pid_t pid = -1;
    std::string display;  // or address
};

// A program started with its output to nothing but its first line on fd 3, which is read back:
// Xvfb tells its display that way, a bus daemon its address.
std::optional<Server> startServer(std::vector<std::string> args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Server server;
    const int spawned = posix_spawnp(&server.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    std::string line;
    char buffer[256];
    while (line.find('\n') == std::string::npos) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, std::size_t(n));
    }
    ::close(fds[0]);
    line.resize(std::min(line.size(), line.find('\n')));
    if (line.empty()) {
        ::kill(server.pid, SIGTERM);
        ::waitpid(server.pid, nullptr, 0);
        return std::nullopt;
    }
    server.display = line;
    return server;
}

void stop(const std::optional<Server>& server) {
    if (!server) return;
    ::kill(server->pid, SIGTERM);
    ::waitpid(server->pid, nullptr, 0);
}

// This environment, on the server's display through Qt's X11 platform, with the session bus
// given (a desktop has one) or none, which makes a program that asks for it start one.
std::vector<std::string> childEnvironment(const std::string& display, const std::string& bus) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view var(*e);
        if (var.starts_with("DISPLAY=") || var.starts_with("QT_QPA_PLATFORM=") || var.starts_with("WAYLAND_DISPLAY=") ||
            var.starts_with("DBUS_SESSION_BUS_ADDRESS="))
            continue;
        env.emplace_back(var);
    }
    env.push_back("DISPLAY=" + display);
    if (!bus.empty()) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

struct Times {
    double mapped = 0, painted = 0;  // ms from exec
};

class Watcher {
public:
    Watcher(Display* dpy, int damageBase, bool verbose) : dpy_(dpy), damageBase_(damageBase), verbose_(verbose) {
        XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
        XSync(dpy_, False);
    }

    // Starts the program and waits for its first paint; nothing when it fails or takes 20 s.
    std::optional<Times> run(std::vector<char*>& argv, std::vector<char*>& envp) {
        drain();
        created_.clear();
        mapped_.clear();
        Times times;
        bool isMapped = false;
        const Clock::time_point start = Clock::now();
        pid_t pid;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return std::nullopt;
        std::optional<Times> result;
        while (!result && msSince(start) < 20000) {
            if (!XPending(dpy_)) {
                pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
                ::poll(&fd, 1, 100);
                int status;
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    std::fprintf(stderr, "%s ended before it painted\n", argv[0]);
                    return std::nullopt;
                }
                continue;
            }
            XEvent event;
            XNextEvent(dpy_, &event);
            const double at = msSince(start);
            if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(dpy_)) {
                created_.insert(event.xcreatewindow.window);
                XDamageCreate(dpy_, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && created_.count(event.xmap.window)) {
                mapped_.insert(event.xmap.window);
                if (!isMapped) times.mapped = at;
                isMapped = true;
                if (verbose_) std::printf("  %8.2f ms  mapped 0x%lx\n", at, event.xmap.window);
            } else if (event.type == damageBase_ + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (!mapped_.count(damage.drawable)) continue;
                if (verbose_)
                    std::printf("  %8.2f ms  damage %dx%d+%d+%d\n", at, damage.area.width, damage.area.height,
                                damage.area.x, damage.area.y);
                times.painted = at;
                result = times;
            }
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return result;
    }

private:
    // What is left of the last program's windows.
    void drain() {
        XSync(dpy_, False);
        while (XPending(dpy_)) {
            XEvent event;
            XNextEvent(dpy_, &event);
        }
    }

    Display* dpy_;
    int damageBase_;
    bool verbose_;
    std::set<Window> created_, mapped_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void row(const char* name, const std::vector<double>& v) {
    std::printf("%-18s %9.2f %9.2f %9.2f\n", name, *std::min_element(v.begin(), v.end()), median(v),
                *std::max_element(v.begin(), v.end()));
}

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s [-n RUNS] [-v] [--no-bus] PROGRAM [ARG...] --vs PROGRAM [ARG...]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    bool verbose = false, withBus = true;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && std::strcmp(argv[i], "--vs") != 0; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-v") == 0) verbose = true;
        else if (std::strcmp(argv[i], "--no-bus") == 0) withBus = false;
        else return usage(argv[0]);
    }
    std::vector<std::string> commands[2];
    for (int which = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vs") == 0) which = 1;
        else commands[which].emplace_back(argv[i]);
    }
    if (runs < 1 || commands[0].empty() || commands[1].empty()) return usage(argv[0]);

    std::optional<Server> server =
        startServer({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!server) {
        std::fprintf(stderr, "skipped: no Xvfb could be started (apt-get install xvfb)\n");
        return 0;
    }
    server->display = ":" + server->display;
    Display* dpy = XOpenDisplay(server->display.c_str());
    int damageBase = 0, damageError = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageBase, &damageError)) {
        std::fprintf(stderr, "skipped: the X server %s has no DAMAGE extension\n", server->display.c_str());
        stop(server);
        return 0;
    }
    XSetErrorHandler(ignoreErrors);
    const std::optional<Server> bus =
        withBus ? startServer({"dbus-daemon", "--session", "--nofork", "--print-address=3"}) : std::nullopt;
    if (withBus && !bus) std::fprintf(stderr, "no session bus could be started (apt-get install dbus-daemon)\n");

    std::vector<std::string> env = childEnvironment(server->display, bus ? bus->display : std::string());
    std::vector<char*> envp = pointers(env), argvs[2] = {pointers(commands[0]), pointers(commands[1])};
    Watcher watcher(dpy, damageBase, verbose);
    std::vector<double> mapped[2], painted[2], ratios;
    int status = 0;
    constexpr int warmup = 2;
    for (int run = 0; run < warmup + runs && status == 0; ++run) {
        std::optional<Times> t[2];
        for (int which = 0; which < 2 && status == 0; ++which) {
            if (verbose) std::printf("%c run %d\n", "AB"[which], run + 1 - warmup);
            t[which] = watcher.run(argvs[which], envp);
            if (!t[which]) {
                std::fprintf(stderr, "%s did not paint a window\n", commands[which][0].c_str());
                status = 1;
            }
        }
        if (status != 0 || run < warmup) continue;
        for (int which = 0; which < 2; ++which) {
            mapped[which].push_back(t[which]->mapped);
            painted[which].push_back(t[which]->painted);
        }
        ratios.push_back(t[0]->painted / t[1]->painted);
    }
    XCloseDisplay(dpy);
    stop(bus);
    stop(server);
    if (status != 0) return status;

    std::printf("A: %s\nB: %s\n%d runs of each, alternated, after %d of each not counted\n", commands[0][0].c_str(),
                commands[1][0].c_str(), runs, warmup);
    std::printf("%-18s %9s %9s %9s\n", "ms from exec", "min", "median", "max");
    row("A mapped", mapped[0]);
    row("A first paint", painted[0]);
    row("B mapped", mapped[1]);
    row("B first paint", painted[1]);
    std::printf("%-18s %9.3f %9.3f %9.3f\n", "A/B first paint", *std::min_element(ratios.begin(), ratios.end()),
                median(ratios), *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
