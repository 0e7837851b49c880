"""The editor as it first opens: its title and size, one empty line and the cursor at the top left."""
import unittest

from harness import BLACK, WHITE, start_app

TITLE = "noname.txt-KANVELA"
# The underline of the first cell at the small size: row 26 of the line, columns 0..10 of 12.
CURSOR = {(x, 26): BLACK for x in range(11)}


class StartWindow(unittest.TestCase):
    def test_opens_with_an_empty_line_and_the_cursor_at_the_top_left(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            self.assertEqual(app.visible_window_names(), [TITLE])
            width, height = editor.size()
            self.assertEqual((width, height), (615, 454))

            _, _, right, bottom = editor.client
            self.assertLess(right, width, "no vertical scroll bar right of the text")
            self.assertLess(bottom, height, "no horizontal scroll bar below the text")

            shot = editor.client_shot()
            drawn = {(x, y): shot.pixel(x, y) for x, y in shot.pixels_not(WHITE)}
            self.assertEqual(drawn, CURSOR)


if __name__ == "__main__":
    unittest.main()
