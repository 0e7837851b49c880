"""Go to Line on the real program: Ctrl+G in a long file, a line number typed over the one the
dialog offers and Return, then a character typed lands at the start of that line; a number past
the end goes to the last line."""
import os
import unittest

from harness import TIMEOUT, _poll, start_app, wait_rewritten

LINES = 400


class GoToLine(unittest.TestCase):
    def test_typed_line_then_a_number_past_the_end(self):
        with start_app() as app:
            editor = app.wait_window("noname.txt-KANVELA")
            path = os.path.join(app.workdir, "long.txt")
            lines = [b"line %d" % n for n in range(1, LINES + 1)]
            with open(path, "wb") as f:
                f.write(b"".join(line + b"\r\n" for line in lines))
            app.open_file(editor, path)
            editor = app.wait_window("long.txt-KANVELA")

            for typed, char, index in (("250", "X", 249), ("9999", "Y", LINES - 1)):
                editor.key("ctrl+g")
                dialog = app.wait_window("Go to Line")
                width, height = dialog.size()
                self.assertLess(width, 400)
                self.assertLess(height, 200)
                dialog.type(typed)  # over the line number it offers, which is selected
                dialog.key("Return")
                _poll(lambda: True if app.visible_window_names() == ["long.txt-KANVELA"] else None,
                      TIMEOUT, "the dialog to close")
                editor.type(char)
                before = os.stat(path)
                editor.key("ctrl+s")
                wait_rewritten(path, before)
                lines[index] = char.encode() + lines[index]
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), b"".join(line + b"\r\n" for line in lines))


if __name__ == "__main__":
    unittest.main()
