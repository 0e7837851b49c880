"""Keys held down on a busy X server with auto-repeat on: a held Tab acts once, on its release,
however late the repeated presses reach the program; a held arrow key and a held letter repeat."""
import os
import subprocess
import sys
import time
import unittest

import children
from harness import TIMEOUT, _poll, start_app

TITLE = "noname.txt-KANVELA"
HOLDS = 30
DRAWERS = 2


def hold(app, key, seconds):
    app.xdotool("keydown", key)
    time.sleep(seconds)
    app.xdotool("keyup", key)


def column(line):
    """Where the first character that is not blank stands, a tab reaching the next multiple of 8."""
    col = 0
    for ch in line:
        if ch == ord("\t"):
            col = col // 8 * 8 + 8
        elif ch == ord(" "):
            col += 1
        else:
            return col
    return col


def saved_lines(path):
    """The saved file's lines once it is there; None before."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read().split(b"\r\n")


class HeldKeys(unittest.TestCase):
    def test_a_held_tab_acts_once_and_other_keys_repeat(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            def repeat(*args):
                subprocess.run(["xset", "r", *args], env=app._env, check=True, timeout=TIMEOUT)
            repeat("rate", "200", "30")
            # The X server and the program share one core, and clients that fill large rectangles
            # without pause keep the server busy, so that the repeated presses come late. (Busy
            # processes beside them, even at the lowest priority, did not: the server outran them.)
            core = min(os.sched_getaffinity(0))
            os.sched_setaffinity(app.xvfb.proc.pid, {core})
            os.sched_setaffinity(app.proc.pid, {core})
            loaders = [children.spawn(["x11perf", "-repeat", "100000", "-time", "1", "-rect500"],
                                      env=app._env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
                       for _ in range(DRAWERS)]
            try:
                # Auto-repeat is on only while a key is held: on a loaded server a tap's release
                # can come later than the repeat delay, and would repeat it.
                repeat("on")
                for _ in range(HOLDS):
                    hold(app, "Tab", 1.5)
                repeat("off")
                editor.type("x")
                editor.key("Return")
                repeat("on")
                hold(app, "Right", 1.0)
                repeat("off")
                editor.type("y")
                editor.key("Return")
                repeat("on")
                hold(app, "a", 1.0)
                repeat("off")
            finally:
                for loader in loaders:
                    children.end(loader)
            editor.key("ctrl+s")
            saved = os.path.join(app.workdir, "noname.txt")
            lines = _poll(lambda: saved_lines(saved), TIMEOUT, "the save")
            print("saved lines: %r" % lines, file=sys.stderr)
            self.assertEqual(len(lines), 4, "three lines and their line ends")
            self.assertEqual(lines[0].strip(), b"x")
            self.assertEqual(column(lines[0]), 8 * HOLDS, "%d Tabs acted from %d holds"
                             % (column(lines[0]) / 8, HOLDS))
            self.assertEqual(lines[1].strip(), b"y")
            self.assertGreater(column(lines[1]), 1, "a held Right moved more than one cell")
            self.assertGreater(len(lines[2]), 1, "a held letter typed more than once")
            self.assertEqual(lines[2], b"a" * len(lines[2]))


if __name__ == "__main__":
    unittest.main()
