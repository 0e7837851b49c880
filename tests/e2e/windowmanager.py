"""A window manager beside the test's X server, and the frames it puts around windows.

    with start_app(services=windowmanager.Openbox()) as app: ...
        left, top, right, bottom = windowmanager.frame(app, window)
"""
import os
import re

import children
from harness import TIMEOUT, _poll
from sessionbus import private_home, succeeds


class Openbox:
    """openbox with its default configuration; it decorates windows with a title bar."""

    def start(self, env, home, started):
        private_home(env, home)
        log = os.path.join(home, "openbox.log")
        with open(log, "wb") as f:
            proc = children.spawn(["openbox", "--sm-disable"], env=env, stdout=f, stderr=f)
        started.append(proc)

        # A window manager names itself on the root window once it manages the screen.
        def probe():
            if proc.poll() is not None:
                with open(log, errors="replace") as f:
                    raise RuntimeError("openbox ended with exit code %d: %s" % (proc.returncode, f.read()))
            return True if "window id" in (succeeds(env, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or "") else None
        _poll(probe, TIMEOUT, "openbox to manage the screen")


def position(app, window):
    """Where the window itself is on the screen, as (x, y, width, height)."""
    info = succeeds(app._env, "xwininfo", "-id", str(window.wid))
    if info is None:
        raise RuntimeError("xwininfo knows no window %s" % window.wid)
    return tuple(int(re.search(r"%s:\s+(-?\d+)" % name, info).group(1))
                 for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def frame(app, window):
    """The window's rectangle on the screen with the frame a window manager put around it, as
    (left, top, right, bottom), right and bottom excluded; without a window manager, the window's."""
    x, y, width, height = position(app, window)
    extents = succeeds(app._env, "xprop", "-id", str(window.wid), "_NET_FRAME_EXTENTS") or ""
    found = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", extents)
    left, right, top, bottom = map(int, found.groups()) if found else (0, 0, 0, 0)
    return x - left, y - top, x + width + right, y + height + bottom
