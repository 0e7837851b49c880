"""The editor and its virtual keyboard at twice the scale on a 1280x800 screen, with and without a
window manager: each window's frame lies on the screen, or starts at its top where it is too tall
for it, so that the title bar and the menus can be reached."""
import unittest

import windowmanager
from harness import TIMEOUT, _poll, start_app

EDITOR = "noname.txt-KANVELA"
KEYBOARD = "Thai virtual keyboard"
WIDTH, HEIGHT = 1280, 800
# Centred at twice the scale, where the program sees the frame in logical pixels: each of the
# window's and the frame's sizes may be rounded by one pixel on the screen, either way.
CENTRED = 4


class Scaled:
    """The program at twice the scale, beside a window manager when one is given."""

    def __init__(self, window_manager=None):
        self.window_manager = window_manager

    def start(self, env, home, started):
        if self.window_manager:
            self.window_manager.start(env, home, started)
        env["QT_SCALE_FACTOR"] = "2"


def settled_frame(app, window, framed):
    """The window's frame once the window manager, if framed, has put one around it and neither
    it nor the program moves it any more."""
    previous = [None]

    def probe():
        now = windowmanager.frame(app, window)
        left, top, right, bottom = now
        has_frame = (right - left, bottom - top) != window.size()
        same = now == previous[0] and has_frame == framed
        previous[0] = now
        return now if same else None
    return _poll(probe, TIMEOUT, "the frame of %r to settle" % window.title)


class ScreenFit(unittest.TestCase):
    def check_window(self, frame, what):
        left, top, right, bottom = frame
        what = "%s at %r" % (what, frame)
        self.assertGreaterEqual(left, 0, what)
        self.assertLessEqual(right, WIDTH, what)
        self.assertLessEqual(abs(left + right - WIDTH), CENTRED, "%s: centred across" % what)
        if bottom - top > HEIGHT:
            self.assertEqual(top, 0, "%s: too tall, so at the top" % what)
        else:
            self.assertGreaterEqual(top, 0, what)
            self.assertLessEqual(bottom, HEIGHT, what)
            self.assertLessEqual(abs(top + bottom - HEIGHT), CENTRED, "%s: centred down" % what)

    def test_the_editor_and_the_keyboard_lie_on_a_small_screen_at_twice_the_scale(self):
        for name, window_manager in [("no window manager", None), ("openbox", windowmanager.Openbox())]:
            screen = "%dx%dx24" % (WIDTH, HEIGHT)
            with self.subTest(name), start_app(services=Scaled(window_manager), screen=screen) as app:
                framed = window_manager is not None
                editor = app.wait_window(EDITOR)
                frame = settled_frame(app, editor, framed)
                self.assertGreater(frame[3] - frame[1], HEIGHT, "the editor is taller than the screen")
                self.check_window(frame, "the editor")

                # The menu bar is on the screen: a click on File, at its top left, opens the menu.
                shown = set(app.xdotool("search", "--onlyvisible", "--class", ".").stdout.split())
                x, y, _, _ = windowmanager.position(app, editor)
                done = app.xdotool("mousemove", "--sync", x + 12, y + 15, "click", 1)
                self.assertEqual(done.returncode, 0, done.stderr)
                menus = _poll(lambda: set(app.xdotool("search", "--onlyvisible", "--class", ".").stdout.split())
                              - shown or None, TIMEOUT, "the File menu to open")
                self.assertEqual(len(menus), 1, menus)
                app.xdotool("key", "Escape")
                # Until the menu has closed it takes the keys, and F4 would be lost in it.
                menu = menus.pop()
                _poll(lambda: menu not in app.xdotool("search", "--onlyvisible", "--class", ".").stdout.split()
                      or None, TIMEOUT, "the File menu to close")

                editor.key("F4")
                keyboard = app.wait_window(KEYBOARD)
                self.check_window(settled_frame(app, keyboard, framed), "the keyboard")


if __name__ == "__main__":
    unittest.main()
