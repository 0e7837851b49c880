"""Presses keys as a keyboard does, by keycode through XTest.

xdotool types a character by whichever key of any layout group makes it, so with a second group
loaded (an input method that brings "us,th") it may press the key that makes "." in the Thai
group. An input method that maps keycodes, as the Thai engines do, then sees another key. Here a
character is the key that makes it in the first group, with Shift for its second level.
"""
import ctypes
import time

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
_x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# Characters whose keysym is not named by the character itself.
_NAMES = {" ": "space", "'": "apostrophe", ";": "semicolon", ",": "comma", ".": "period",
          "/": "slash", "[": "bracketleft", "]": "bracketright", "\\": "backslash", "-": "minus",
          "=": "equal", "`": "grave", "!": "exclam", "@": "at", "#": "numbersign", "$": "dollar",
          "%": "percent", "^": "asciicircum", "&": "ampersand", "*": "asterisk",
          "(": "parenleft", ")": "parenright", "_": "underscore", "+": "plus", "{": "braceleft",
          "}": "braceright", "|": "bar", ":": "colon", '"': "quotedbl", "<": "less",
          ">": "greater", "?": "question", "~": "asciitilde"}


class Keyboard:
    def __init__(self, display):
        self._dpy = _x11.XOpenDisplay(display.encode())
        if not self._dpy:
            raise RuntimeError("cannot open the X display %s" % display)
        self._keys = {}
        for keycode in range(8, 256):
            for level in (0, 1):
                keysym = _x11.XkbKeycodeToKeysym(self._dpy, keycode, 0, level)
                if keysym:
                    self._keys.setdefault(keysym, (keycode, level))
        self._shift = self._key("Shift_L")[0]

    def close(self):
        _x11.XCloseDisplay(self._dpy)

    def _key(self, name):
        keysym = _x11.XStringToKeysym(name.encode())
        if keysym not in self._keys:
            raise LookupError("no key makes %r in the first layout group" % name)
        return self._keys[keysym]

    def _event(self, keycode, down):
        _xtst.XTestFakeKeyEvent(self._dpy, keycode, down, 0)
        _x11.XSync(self._dpy, 0)

    def press(self, name, delay=0.05):
        """One key by its keysym name ("Return", "a"), with Shift when it is on the second level."""
        keycode, level = self._key(name)
        if level:
            self._event(self._shift, True)
        self._event(keycode, True)
        self._event(keycode, False)
        if level:
            self._event(self._shift, False)
        time.sleep(delay)

    def type(self, text, delay=0.05):
        for ch in text:
            self.press(_NAMES.get(ch, ch), delay)
