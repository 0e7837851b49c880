"""Runs the built editor under a private X server and drives it as a user would.

    with start_app() as app:
        editor = app.wait_window("noname.txt-KANVELA")
        editor.type("abc"); editor.key("Return"); editor.click(5, 40)
        editor.pixel(0, 26)                      # client coordinates

The program comes from $KANVELA_PROGRAM and runs in a fresh empty directory (app.workdir).
Xvfb has no window manager, so the window is not decorated and keeps the place Qt gives it.
"""
import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import children
import screenshot
from xvfb import Xvfb

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
TIMEOUT = 30


def wait_file(path, expected, timeout=TIMEOUT):
    """Waits until the file holds exactly `expected`; fails naming what it holds instead."""
    def probe():
        if os.path.exists(path):
            with open(path, "rb") as f:
                return True if f.read() == expected else None
        return None
    try:
        _poll(probe, timeout, "%s to hold %r" % (path, expected))
    except TimeoutError:
        content = open(path, "rb").read() if os.path.exists(path) else None
        raise AssertionError("%s holds %r, not %r" % (path, content, expected)) from None


def wait_rewritten(path, before, timeout=TIMEOUT):
    """Waits until a save has written the file again: it is no longer the file that `before`, an
    os.stat of it, describes. Then its bytes may be compared, even with those it held before."""
    def stamp(st):
        return st.st_ino, st.st_mtime_ns, st.st_ctime_ns
    _poll(lambda: True if os.path.exists(path) and stamp(os.stat(path)) != stamp(before) else None,
          timeout, "%s to be saved" % path)


def start_app(program=None, args=(), services=None, screen=None):
    """services, when given, starts what the program should find beside the X server (see
    inputmethods.py) and is kept as app.services. screen is Xvfb's, as "1280x800x24"."""
    # Absolute, since the program starts in another directory.
    return App(os.path.abspath(program or os.environ["KANVELA_PROGRAM"]), args, services, screen)


def _poll(probe, timeout, what):
    """Calls probe until it returns something other than None; raises after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result is not None:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(0.1)


class App:
    def __init__(self, program, args=(), services=None, screen=None):
        self._tmp = tempfile.mkdtemp(prefix="kanvela-e2e-")
        self.workdir = os.path.join(self._tmp, "cwd")
        runtime = os.path.join(self._tmp, "runtime")
        os.mkdir(self.workdir)
        os.mkdir(runtime, 0o700)
        self.windows = []
        self.services = services
        self._service_procs = []
        self.proc = self.xvfb = None
        self._log = os.path.join(self._tmp, "program.log")
        try:
            self.xvfb = Xvfb(screen) if screen else Xvfb()
            env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
            env.update(DISPLAY=self.xvfb.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
            if services is not None:
                services.start(env, os.path.join(self._tmp, "home"), self._service_procs)
            self._env = env
            with open(self._log, "wb") as log:
                self.proc = children.spawn([program, *args], cwd=self.workdir, env=env,
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        except BaseException:
            self.stop(check=False)
            raise

    def __enter__(self):
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            self._save_screenshots()
        self.stop(check=exc_type is None)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self._env,
                              capture_output=True, text=True, timeout=TIMEOUT)

    def log(self):
        with open(self._log, errors="replace") as f:
            return f.read()

    def check_running(self):
        if self.proc.poll() is not None:
            raise RuntimeError("the program ended by itself with exit code %d (the X server %s); its output:\n%s"
                               % (self.proc.returncode, self._xvfb_state(), self.log()))

    def _xvfb_state(self):
        code = self.xvfb.proc.poll()
        return "runs on %s" % self.xvfb.display if code is None else "ended with exit code %d" % code

    def visible_window_names(self):
        found = self.xdotool("search", "--onlyvisible", "--name", ".").stdout.split()
        return [self.xdotool("getwindowname", w).stdout.rstrip("\n") for w in found]

    def wait_window(self, title, timeout=TIMEOUT):
        """The visible window whose title is exactly title, focused and fully painted."""
        pattern = "^%s$" % re.escape(title)

        def probe():
            self.check_running()
            found = self.xdotool("search", "--onlyvisible", "--name", pattern).stdout.split()
            return found[0] if found else None
        try:
            window = Window(self, int(_poll(probe, timeout, "a window titled %r" % title)))
        except TimeoutError as e:
            raise TimeoutError("%s; visible windows: %r" % (e, self.visible_window_names()))
        self.windows.append(window)
        window.focus()
        window.settle()
        return window

    def selection_text(self, selection="clipboard"):
        """What another program pastes from an X selection, as text; None when nobody offers it."""
        done = subprocess.run(["xclip", "-selection", selection, "-o"], env=self._env,
                              capture_output=True, timeout=TIMEOUT)
        return done.stdout.decode("utf-8") if done.returncode == 0 else None

    @contextlib.contextmanager
    def offering(self, text, selection="clipboard"):
        """Another program (xclip) owns an X selection holding `text` while the block runs."""
        server = children.spawn(["xclip", "-selection", selection, "-i", "-quiet"], env=self._env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            server.stdin.write(text.encode("utf-8"))
            server.stdin.close()
            _poll(lambda: True if self.selection_text(selection) == text else None, TIMEOUT,
                  "xclip to own the %s selection" % selection)
            yield
        finally:
            children.end(server)

    def open_file(self, editor, path):
        """Ctrl+O in the editor, then the path typed into the Open dialog."""
        editor.key("ctrl+o")
        dialog = self.wait_window("Open file")
        dialog.type(path)
        dialog.key("Return")

    def dismiss_box(self, title, key="Return"):
        """Waits for a message box beside the editor (both take the application's title), then
        closes it with Return, its default button, or the key given."""
        _poll(lambda: True if self.visible_window_names().count(title) == 2 else None, TIMEOUT,
              "a message box titled %r beside the editor; windows: %r" % (title, self.visible_window_names()))
        self.xdotool("key", key)
        _poll(lambda: True if self.visible_window_names() == [title] else None, TIMEOUT, "the box to close")

    def _save_screenshots(self):
        """Leaves each window as it looks now, or as last seen if it is gone, for the failure."""
        script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        for n, window in enumerate(self.windows):
            try:
                shot = window.shot()
            except (RuntimeError, subprocess.SubprocessError):
                shot = window.last_shot
            if shot is not None:
                path = os.path.join(tempfile.gettempdir(), "%s-%d.ppm" % (script, n))
                shot.save_ppm(path)
                print("screenshot of %r saved in %s" % (window.title, path), file=sys.stderr)

    def stop(self, check=True):
        """Ends the program and the X server; with check, complains if the program had died."""
        try:
            if self.proc is not None:
                died = self.proc.poll()
                children.end(self.proc)
                if check and died is not None:
                    raise RuntimeError("the program ended before the test did (exit code %d):\n%s"
                                       % (died, self.log()))
        finally:
            for proc in self._service_procs:
                children.end(proc)
            if self.xvfb is not None:
                self.xvfb.stop()
            shutil.rmtree(self._tmp, ignore_errors=True)


class Window:
    def __init__(self, app, wid):
        self.app = app
        self.wid = wid
        self.title = app.xdotool("getwindowname", wid).stdout.rstrip("\n")
        self.last_shot = None
        self._client = None

    def focus(self):
        self._run("windowfocus", "--sync", self.wid)

    def size(self):
        """Outer width and height; without a window manager there is no frame."""
        out = self.app.xdotool("getwindowgeometry", "--shell", self.wid).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def shot(self):
        """A screenshot of the whole window."""
        self.app.check_running()
        self.last_shot = screenshot.capture(self.app.xvfb.display, self.wid)
        return self.last_shot

    def settle(self, timeout=TIMEOUT):
        """Waits until two screenshots in a row are the same: the program has painted."""
        previous = [None]

        def probe():
            shot = self.shot()
            same = shot == previous[0]
            previous[0] = shot
            return True if same else None
        _poll(probe, timeout, "the window %r to finish painting" % self.title)

    @property
    def client(self):
        """The text area as (left, top, right, bottom), right and bottom excluded.

        Found on the first use, which must come while the text is still empty: the text
        area is then the white rectangle in the middle of the window, between the menu bar
        above and the scroll bars on the right and below.
        """
        if self._client is None:
            reason = ["no screenshot"]

            def probe():
                try:
                    return find_client(self.shot())
                except LookupError as e:
                    reason[0] = str(e)
            try:
                self._client = _poll(probe, TIMEOUT, "the text area of %r" % self.title)
            except TimeoutError as e:
                raise TimeoutError("%s: %s" % (e, reason[0]))
        return self._client

    def client_shot(self):
        """A screenshot of the text area, in client coordinates."""
        return ClientShot(self.shot(), self.client)

    def pixel(self, x, y):
        return self.client_shot().pixel(x, y)

    def wait_until(self, condition, timeout=TIMEOUT, what="the window to change"):
        """Polls client screenshots until condition(shot) holds; returns that shot."""
        def probe():
            shot = self.client_shot()
            return shot if condition(shot) else None
        return _poll(probe, timeout, what)

    def key(self, *keys):
        """X key names as xdotool takes them: "Return", "ctrl+o", "F2", "Left"."""
        self._run("key", "--delay", 30, *keys)

    def type(self, text):
        self._run("type", "--delay", 30, "--", text)

    def click(self, x, y, button=1):
        left, top, _, _ = self.client
        self._run("mousemove", "--window", self.wid, "--sync", left + x, top + y,
                  "click", button)

    def drag(self, x1, y1, x2, y2, button=1):
        """Presses a button at one client pixel, moves in steps to another and lets it go."""
        left, top, _, _ = self.client
        self._run("mousemove", "--window", self.wid, "--sync", left + x1, top + y1, "mousedown", button)
        for i in range(1, 5):
            self._run("mousemove", "--window", self.wid, "--sync",
                      left + x1 + (x2 - x1) * i // 4, top + y1 + (y2 - y1) * i // 4)
        self._run("mouseup", button)

    def _run(self, *args):
        self.app.check_running()
        done = self.app.xdotool(*args)
        if done.returncode != 0:
            raise RuntimeError("xdotool %s failed: %s" % (args[0], done.stderr.strip()))


class ClientShot:
    def __init__(self, image, client):
        self.image = image
        self.left, self.top, right, bottom = client
        self.width = right - self.left
        self.height = bottom - self.top

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("client pixel (%d, %d) outside %dx%d" % (x, y, self.width, self.height))
        return self.image.pixel(self.left + x, self.top + y)

    def pixels_not(self, colour):
        """Every (x, y) whose pixel is not colour."""
        return [(x, y) for y in range(self.height) for x in range(self.width)
                if self.pixel(x, y) != colour]


def find_client(image):
    x, y = image.width // 2, image.height // 2
    if image.pixel(x, y) != WHITE:
        raise LookupError("no white text area at the window's centre (%d, %d): %r"
                           % (x, y, image.pixel(x, y)))

    def reach(dx, dy):
        px, py = x, y
        while (0 <= px + dx < image.width and 0 <= py + dy < image.height
               and image.pixel(px + dx, py + dy) == WHITE):
            px, py = px + dx, py + dy
        return px, py
    left, top = reach(-1, 0)[0], reach(0, -1)[1]
    right, bottom = reach(1, 0)[0] + 1, reach(0, 1)[1] + 1
    if top == 0:
        raise LookupError("the white area reaches the window's top: no menu bar above it")
    return left, top, right, bottom
