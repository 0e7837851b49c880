"""A line of 3000 cells, far longer than the window: End reaches its end, a character typed there
is shown there and saved after the last cell."""
import os
import unittest

from harness import TIMEOUT, WHITE, _poll, start_app, wait_file

CELLS = 3000


def long_line():
    """3000 cells in 4000 bytes: KO KAI with MAI EK, KHO KHAI, KHO KHUAT, over and over."""
    return b"\xa1\xe8\xa2\xa3" * (CELLS // 3)


def cell_pixels(shot, row, col):
    """The pixels of a cell at the small size above the cursor's underline, in rows and columns."""
    return [[shot.pixel(col * 12 + x, row * 32 + y) for x in range(12)] for y in range(26)]


def inked(pixels, top=0, bottom=26):
    return any(p != WHITE for line in pixels[top:bottom] for p in line)


class LongLines(unittest.TestCase):
    def test_a_character_typed_at_the_end_of_a_long_line_shows_and_is_saved_there(self):
        with start_app() as app:
            editor = app.wait_window("noname.txt-KANVELA")
            editor.client  # found while the text is still empty
            path = os.path.join(app.workdir, "long.txt")
            # The first line shows what the letter typed later looks like.
            content = b"Z\r\n" + long_line() + b"\r\n"
            with open(path, "wb") as f:
                f.write(content)
            app.open_file(editor, path)
            _poll(lambda: True if "long.txt-KANVELA" in app.visible_window_names() else None, TIMEOUT,
                  "the file opened; windows: %r" % app.visible_window_names())
            editor.focus()
            letter = cell_pixels(editor.wait_until(lambda s: inked(cell_pixels(s, 0, 0)),
                                                   what="the first line drawn"), 0, 0)

            shot = editor.client_shot()
            columns = shot.width // 12
            editor.key("Down", "End")
            # The cursor stands after the last cell, in the last whole column, the line's last
            # cells before it.
            shot = editor.wait_until(lambda s: not inked(cell_pixels(s, 0, 0)), what="the view scrolled right")
            self.assertFalse(inked(cell_pixels(shot, 1, columns - 1)))
            self.assertTrue(all(inked(cell_pixels(shot, 1, columns - 1 - k), 10, 26) for k in range(1, 4)))

            editor.type("Z")
            # The view follows the cursor one column on: the letter in the column before it.
            shot = editor.wait_until(lambda s: cell_pixels(s, 1, columns - 2) == letter,
                                     what="the typed letter drawn after the line's last cell")
            self.assertTrue(inked(cell_pixels(shot, 1, columns - 3), 10, 26))  # the last cell before it
            self.assertFalse(inked(cell_pixels(shot, 1, columns - 1)))  # the cursor's cell

            editor.key("ctrl+s")
            wait_file(path, b"Z\r\n" + long_line() + b"Z\r\n")


if __name__ == "__main__":
    unittest.main()
