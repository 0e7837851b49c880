"""Files come back with the line ends they had: TIS-620, ASCII and UTF-8 files with LF, with
CR LF and without a final line end, opened through the Open dialog and saved with Ctrl+S, are
byte for byte what they were; an edited LF file keeps LF."""
import os
import unittest

from harness import TIMEOUT, _poll, start_app, wait_rewritten

WORDS = {
    "tis620": b"\xa1\xd4",  # กิ
    "ascii": b"ab",
    "utf8": "\u0e01\u0e34".encode("utf-8"),
}
SHAPES = {
    "lf": b"W\nW\n",
    "crlf": b"W\r\nW\r\n",
    "nofinal": b"W\nW",
}


class LineEnds(unittest.TestCase):
    def open(self, app, editor, path):
        title = os.path.basename(path) + "-KANVELA"
        app.open_file(editor, path)
        _poll(lambda: True if title in app.visible_window_names() else None, TIMEOUT,
              "%r; windows: %r" % (title, app.visible_window_names()))
        editor.focus()

    def save(self, editor, path):
        before = os.stat(path)
        editor.key("ctrl+s")
        wait_rewritten(path, before)
        with open(path, "rb") as f:
            return f.read()

    def test_unchanged_files_save_byte_for_byte(self):
        with start_app() as app:
            editor = app.wait_window("noname.txt-KANVELA")
            for kind, word in WORDS.items():
                for shape, form in SHAPES.items():
                    with self.subTest(kind=kind, shape=shape):
                        path = os.path.join(app.workdir, "%s-%s.txt" % (kind, shape))
                        content = form.replace(b"W", word)
                        with open(path, "wb") as f:
                            f.write(content)
                        self.open(app, editor, path)
                        self.assertEqual(self.save(editor, path), content)

    def test_an_edited_lf_file_is_saved_with_lf(self):
        with start_app() as app:
            editor = app.wait_window("noname.txt-KANVELA")
            path = os.path.join(app.workdir, "edited.txt")
            with open(path, "wb") as f:
                f.write(b"\xa1\xd4\nab\n")
            self.open(app, editor, path)
            editor.type("x")
            self.assertEqual(self.save(editor, path), b"x\xa1\xd4\nab\n")


if __name__ == "__main__":
    unittest.main()
