"""Save of a text without a file of its own over a noname.txt that the program did not write: it
asks first and leaves the old file as it was until the answer is yes; no goes on to the save
dialog. A noname.txt the program wrote itself is replaced without asking."""
import os
import unittest

from harness import TIMEOUT, _poll, start_app, wait_file

TITLE = "noname.txt-KANVELA"
THEIRS = b"theirs\r\n"


class FirstSave(unittest.TestCase):
    def save_asked(self, app, editor, noname):
        """Ctrl+S with a foreign noname.txt there: the question box beside the editor."""
        with open(noname, "wb") as f:
            f.write(THEIRS)
        editor.type("abc")
        editor.key("ctrl+s")
        _poll(lambda: True if app.visible_window_names().count(TITLE) == 2 else None, TIMEOUT,
              "the question beside the editor; windows: %r" % app.visible_window_names())
        with open(noname, "rb") as f:
            self.assertEqual(f.read(), THEIRS, "unchanged while asked")

    def test_yes_replaces_it_and_the_next_save_does_not_ask(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            noname = os.path.join(app.workdir, "noname.txt")
            self.save_asked(app, editor, noname)
            app.xdotool("key", "y")
            wait_file(noname, b"abc\r\n")
            _poll(lambda: True if app.visible_window_names() == [TITLE] else None, TIMEOUT, "the question to close")
            editor.focus()
            editor.type("d")
            editor.key("ctrl+s")
            wait_file(noname, b"abcd\r\n")
            self.assertEqual(app.visible_window_names(), [TITLE])

    def test_no_goes_on_to_the_save_dialog(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            noname = os.path.join(app.workdir, "noname.txt")
            self.save_asked(app, editor, noname)
            app.xdotool("key", "n")
            dialog = app.wait_window("Save file as")
            other = os.path.join(app.workdir, "other.txt")
            dialog.key("ctrl+a")
            dialog.type(other)
            dialog.key("Return")
            wait_file(other, b"abc\r\n")
            _poll(lambda: True if app.visible_window_names() == ["other.txt-KANVELA"] else None, TIMEOUT,
                  "the editor named after the new file; windows: %r" % app.visible_window_names())
            with open(noname, "rb") as f:
                self.assertEqual(f.read(), THEIRS)


if __name__ == "__main__":
    unittest.main()
