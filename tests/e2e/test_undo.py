"""Undo and redo from the keyboard on the real program: typing, a paste from another program and
a line deletion are taken back one by one and done again, each state checked in the saved file."""
import os
import unittest

from harness import start_app, wait_file

TITLE = "noname.txt-KANVELA"


class Undo(unittest.TestCase):
    def test_typing_paste_and_line_delete_undone_and_redone(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            editor.client  # found while the text is still empty
            saved = os.path.join(app.workdir, "noname.txt")

            with app.offering("\u0e02x"):
                # The start: a saved line, so that undoing all that follows differs from what
                # the line delete leaves. Typing after a save is a step of its own.
                editor.type("ab")
                editor.key("ctrl+s")
                wait_file(saved, b"ab\r\n")
                os.remove(saved)

                editor.type("hello")
                # Pasted at the cursor, just past the line's end: the line gets a blank there,
                # which ends up after the pasted text (KHO KHAI, x).
                editor.key("ctrl+v")
                editor.key("ctrl+y")  # the line delete leaves one empty line
                editor.key("ctrl+z", "ctrl+z", "ctrl+z", "ctrl+s")
                wait_file(saved, b"ab\r\n")

                editor.key("ctrl+shift+z", "ctrl+shift+z", "ctrl+s")
                wait_file(saved, b"abhello\xa2x \r\n")


if __name__ == "__main__":
    unittest.main()
