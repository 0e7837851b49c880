"""The virtual keyboard on a real X server: F4 shows it, its buttons and keys work on the editor's text."""
import unittest

from harness import WHITE, start_app

EDITOR = "noname.txt-KANVELA"
KEYBOARD = "Thai virtual keyboard"
PADS = 52 + 100  # the letter pad and the keyboard pad under the menu bar
CELL = 12        # a cell's width at the small size
ROWS = 26        # the rows of a cell above the cursor's underline


def cell(shot, n):
    return tuple(shot.pixel(x, y) for y in range(ROWS) for x in range(CELL * n, CELL * n + CELL))


def blank(pixels):
    return all(p == WHITE for p in pixels)


class VirtualKeyboard(unittest.TestCase):
    def test_buttons_and_keys_type_into_the_editor(self):
        with start_app() as app:
            editor = app.wait_window(EDITOR)
            editor.client  # found while the text is still empty
            editor.key("F4")
            keyboard = app.wait_window(KEYBOARD)
            width, height = keyboard.size()
            self.assertEqual(width, 527)
            menu = height - PADS

            def pad_button(row, column, *click):
                x, y = 12 + 24 * column, menu + 52 + 2 + 24 * row + 12
                done = app.xdotool("mousemove", "--window", keyboard.wid, "--sync", x, y, "click", *click)
                self.assertEqual(done.returncode, 0, done.stderr)

            pad_button(0, 0, "--repeat", 2, "--delay", 60, 1)  # a double click on ko kai types it twice
            pad_button(0, 1, 3)                                 # kho khai with the right button
            keyboard.key("k")                                   # typed as it is

            def typed(shot):
                c = [cell(shot, n) for n in range(5)]
                return (c[0] == c[1] and not blank(c[0]) and not blank(c[2]) and not blank(c[3])
                        and len({c[0], c[2], c[3]}) == 3 and blank(c[4]))
            shot = editor.wait_until(typed, what="ko kai twice, kho khai and k in the text")
            k = cell(shot, 3)

            keyboard.key("Left", "BackSpace")  # kho khai goes; k moves up
            editor.wait_until(lambda s: cell(s, 2) == k and blank(cell(s, 3)),
                              what="Backspace from the keyboard window to remove kho khai")

            keyboard.key("F4")  # the editor's shortcut, from the keyboard window
            editor.wait_until(lambda s: app.visible_window_names() == [EDITOR],
                              what="F4 to hide the keyboard window")


if __name__ == "__main__":
    unittest.main()
