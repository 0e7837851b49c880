"""An editing session on the real program: keys, Shift and Ctrl moves, a left-button drag and a
right-button word drop, ending in a saved file checked byte for byte."""
import os
import unittest

from harness import start_app, wait_file

TITLE = "noname.txt-KANVELA"


def cell(line, col):
    """The client pixel in the middle of a cell at the small size."""
    return col * 12 + 6, line * 32 + 16


class EditingSession(unittest.TestCase):
    def test_keys_and_mouse_edit_the_text(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            editor.client  # found while the text is still empty
            editor.type("hello world")
            editor.key("Return")                   # to the next line; the text stays
            editor.type("abc")
            editor.key("Left", "Left", "BackSpace")  # takes the a: "bc", cursor at column 0
            editor.key("ctrl+Left")                # back over the line break to "world"
            editor.key(*["shift+Right"] * 5, "Delete")  # selects "world" and deletes it
            editor.key("ctrl+Right")               # to the next word: "bc" on line 1
            editor.drag(*cell(1, 0), *cell(1, 2))  # selects "bc"
            editor.key("Delete")
            editor.drag(*cell(0, 1), *cell(1, 3), button=3)  # drops a copy of "hello"
            editor.key("ctrl+s")

            wait_file(os.path.join(app.workdir, "noname.txt"), b"hello \r\n   hello \r\n")


if __name__ == "__main__":
    unittest.main()
