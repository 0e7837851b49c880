"""Inputs that once aborted or froze the program: a code 0 typed in Thai on A..Z, and a named
pipe given to Open. Afterwards the editor still takes keys and saves."""
import os
import unittest

from harness import TIMEOUT, WHITE, _poll, start_app, wait_file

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
            editor.key("ctrl+o")
            dialog = app.wait_window("Open file")
            dialog.type(pipe)
            dialog.key("Return")
            # The error box takes the application's title, as the editor does (now the pipe's name).
            title = "pipe.txt-KANVELA"
            _poll(lambda: True if app.visible_window_names().count(title) == 2 else None, TIMEOUT,
                  "the error box beside the editor; windows: %r" % app.visible_window_names())
            app.xdotool("key", "Return")
            _poll(lambda: True if app.visible_window_names() == [title] else None, TIMEOUT,
                  "the error box to close")
            editor.focus()
            editor.type("ok")
            # Ink of the two letters in the first two cells, above the cursor's row.
            editor.wait_until(lambda shot: any(y < 26 for _, y in shot.pixels_not(WHITE)),
                              what="the typed letters to be drawn")


if __name__ == "__main__":
    unittest.main()
