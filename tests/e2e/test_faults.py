"""Inputs that once aborted or froze the program: a code 0 typed in Thai on A..Z, and a named
pipe given to Open. Afterwards the editor still takes keys and saves."""
import os
import unittest

from harness import WHITE, start_app, wait_file

TITLE = "noname.txt-KANVELA"


class Faults(unittest.TestCase):
    def test_ctrl_alt_space_in_thai_on_a_to_z_types_nothing(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            editor.key("alt+t")  # Thai on A..Z
            editor.key("ctrl+alt+space", "g", "space")  # the first brings a code 0
            app.check_running()
            editor.key("ctrl+s")
            wait_file(os.path.join(app.workdir, "noname.txt"), b"\xa1\r\n")

    def test_opening_a_named_pipe_is_refused_without_freezing(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            editor.client  # found while the text is still empty
            pipe = os.path.join(app.workdir, "pipe.txt")
            os.mkfifo(pipe)
            app.open_file(editor, pipe)
            # The error box takes the application's title, now the pipe's name.
            app.dismiss_box("pipe.txt-KANVELA")
            editor.focus()
            editor.type("ok")
            # Ink of the two letters in the first two cells, above the cursor's row.
            editor.wait_until(lambda shot: any(y < 26 for _, y in shot.pixels_not(WHITE)),
                              what="the typed letters to be drawn")


if __name__ == "__main__":
    unittest.main()
