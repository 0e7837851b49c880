"""UTF-8 files through the Open dialog: Thai shows as Thai, the same as its TIS-620 form; a file
with curly quotes and an ellipsis saves back byte for byte; one with a letter TIS-620 has no code
for is shown byte for byte after a message, and saved back byte for byte; a byte UTF-8 has no
character for is asked about before a save would lose it."""
import os
import unittest

from harness import TIMEOUT, _poll, start_app, wait_file, wait_rewritten

# “ภาษาไทย” สวัสดี…
THAI = "\u201c\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22\u201d \u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u2026"


class Utf8Files(unittest.TestCase):
    def open(self, app, editor, path, title):
        app.open_file(editor, path)
        _poll(lambda: True if title in app.visible_window_names() else None, TIMEOUT,
              "%r; windows: %r" % (title, app.visible_window_names()))

    def test_thai_opens_as_thai_and_saves_back_as_it_came(self):
        with start_app() as app:
            editor = app.wait_window("noname.txt-KANVELA")
            editor.client  # found while the text is still empty
            utf8 = os.path.join(app.workdir, "u.txt")
            tis = os.path.join(app.workdir, "t.txt")
            content = THAI + "\nsecond line\n"
            with open(utf8, "wb") as f:
                f.write(content.encode("utf-8"))
            with open(tis, "wb") as f:
                f.write(content.replace("\n", "\r\n").encode("cp874"))

            # The UTF-8 file first: were it shown byte for byte, each Thai letter would take three
            # cells, and the TIS-620 form opened next would never look the same.
            self.open(app, editor, utf8, "u.txt-KANVELA")
            editor.focus()
            as_utf8 = editor.wait_until(lambda shot: len(shot.pixels_not((255, 255, 255))) > 200,
                                        what="the UTF-8 text drawn").pixels_not((255, 255, 255))
            before = os.stat(utf8)
            editor.key("ctrl+s")
            wait_rewritten(utf8, before)
            wait_file(utf8, content.encode("utf-8"))
            self.open(app, editor, tis, "t.txt-KANVELA")
            editor.focus()
            editor.wait_until(lambda shot: shot.pixels_not((255, 255, 255)) == as_utf8,
                              what="the TIS-620 form drawn as the UTF-8 file was")

    def test_a_letter_tis620_cannot_hold_is_named_and_its_bytes_kept(self):
        with start_app() as app:
            editor = app.wait_window("noname.txt-KANVELA")
            path = os.path.join(app.workdir, "x.txt")
            content = ("one\ncaf\u00e9 " + THAI + "\n").encode("utf-8")
            with open(path, "wb") as f:
                f.write(content)
            app.open_file(editor, path)
            app.dismiss_box("x.txt-KANVELA")
            editor.focus()
            before = os.stat(path)
            editor.key("ctrl+s")
            wait_rewritten(path, before)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), content)

    def test_saving_as_utf8_asks_before_a_byte_without_a_character_is_lost(self):
        with start_app() as app:
            editor = app.wait_window("noname.txt-KANVELA")
            path = os.path.join(app.workdir, "n.txt")
            tis = b"\xa1\r\n\xa2\xa0\xa3\r\n"  # Windows-874's no-break space, which TIS-620 lacks
            with open(path, "wb") as f:
                f.write(tis)
            self.open(app, editor, path, "n.txt-KANVELA")
            editor.focus()
            editor.key("alt+o", "u")  # Save as UTF-8
            editor.key("ctrl+s")
            app.dismiss_box("n.txt-KANVELA")  # No, the default: nothing written
            editor.settle()
            with open(path, "rb") as f:
                self.assertEqual(f.read(), tis)
            editor.key("ctrl+s")
            app.dismiss_box("n.txt-KANVELA", "alt+y")
            wait_file(path, "\u0e01\r\n\u0e02\ufffd\u0e03\r\n".encode("utf-8"))
            with open(path, "rb") as f:
                self.assertEqual(f.read().count(b"\xef\xbf\xbd"), 1)


if __name__ == "__main__":
    unittest.main()
