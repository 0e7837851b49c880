"""Selected text is offered as the X PRIMARY selection, which a middle click pastes in other
programs: as Unicode text and as the exact TIS-620 bytes under the editor's own type. A middle
click in the editor itself only places the cursor."""
import os
import subprocess
import unittest

from harness import TIMEOUT, _poll, start_app, wait_file

TITLE = "noname.txt-KANVELA"
TIS620_TYPE = "application/x-kanvela-tis620"
LINE = b"\xa1\xd4\xe8 abc"  # KO KAI, SARA I, MAI EK (the keys d b j in the Thai layout), " abc"


def cell(line, col):
    """The client pixel in the middle of a cell at the small size."""
    return col * 12 + 6, line * 32 + 16


def primary(app, target=None):
    """What another program gets from PRIMARY: the bytes, or None when nobody offers any."""
    args = ["xclip", "-o", "-selection", "primary"] + (["-t", target] if target else [])
    done = subprocess.run(args, env=app._env, capture_output=True, timeout=TIMEOUT)
    return done.stdout if done.returncode == 0 else None


def wait_primary(app, expected, target=None):
    try:
        _poll(lambda: True if primary(app, target) == expected else None, TIMEOUT,
              "PRIMARY to hold %r" % expected)
    except TimeoutError:
        raise AssertionError("PRIMARY holds %r, not %r" % (primary(app, target), expected)) from None


class Primary(unittest.TestCase):
    def test_selected_text_is_the_primary_selection(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            editor.client  # found while the text is still empty
            editor.key("F2")
            editor.type("dbj")
            editor.key("F2")
            editor.type(" abc")

            # Selected by keys: the Thai cell as Unicode, and as its bytes.
            editor.key("Home", "shift+Right")
            wait_primary(app, "\u0e01\u0e34\u0e48".encode("utf-8"))
            wait_primary(app, b"\xa1\xd4\xe8", TIS620_TYPE)
            editor.key("shift+Right", "shift+Right")
            wait_primary(app, "\u0e01\u0e34\u0e48 a".encode("utf-8"))

            # Selected by a left-button drag.
            editor.drag(*cell(0, 2), *cell(0, 5))
            wait_primary(app, b"abc")

            # Another program takes PRIMARY; a middle click in the editor pastes nothing.
            with app.offering("theirs", "primary"):
                editor.click(*cell(0, 3), button=2)
                editor.key("ctrl+s")
                wait_file(os.path.join(app.workdir, "noname.txt"), LINE + b"\r\n")
                self.assertEqual(primary(app), b"theirs")

                # A new selection takes it back; dropping the selection gives it up.
                editor.key("shift+Left")
                wait_primary(app, b"a")
                editor.click(*cell(0, 4))
                wait_primary(app, None)


if __name__ == "__main__":
    unittest.main()
