"""Find and Replace on a real X server: Thai typed through the Thai layout into both fields,
Replace All saved, undone in one step, and the virtual keyboard typing into the field."""
import os
import unittest

from harness import TIMEOUT, _poll, start_app, wait_file, wait_rewritten

HELLO = "สวัสดี".encode("tis-620")
KOKAI = "ก".encode("tis-620")
KI = "กิ่".encode("tis-620")
TEXT = HELLO + b" " + KOKAI + "า".encode("tis-620") + b"\r\n" + HELLO + b"\r\n"
KEYBOARD = "Thai virtual keyboard"
PADS = 52 + 100  # the letter pad and the keyboard pad under the menu bar


class FindAndReplace(unittest.TestCase):
    def test_thai_typed_into_the_fields_is_replaced_all_at_once_and_undone_at_once(self):
        with start_app() as app:
            path = os.path.join(app.workdir, "t.txt")
            with open(path, "wb") as f:
                f.write(TEXT)
            app.open_file(app.wait_window("noname.txt-KANVELA"), path)
            editor = app.wait_window("t.txt-KANVELA")

            editor.key("ctrl+h")
            find = app.wait_window("Find and Replace")
            find.key("F2")               # the Thai layout, for the fields too
            find.type("l;ylfu")          # SARA SUA ... SARA II: the word hello
            find.key("Tab")
            find.type("dbj")             # KO KAI, SARA I, MAI EK
            find.key(*["Tab"] * 6, "space")  # past the checks and three buttons to Replace All
            find.key("ctrl+s")
            wait_file(path, KI + b" " + KOKAI + "า".encode("tis-620") + b"\r\n" + KI + b"\r\n")

            before = os.stat(path)
            find.key("ctrl+z", "ctrl+s")  # one step takes both back
            wait_rewritten(path, before)
            with open(path, "rb") as f:
                self.assertEqual(f.read(), TEXT)

            # The virtual keyboard types into the field of the window that had the focus.
            find.key("ctrl+h", "ctrl+a")
            find.key("F4")
            keyboard = app.wait_window(KEYBOARD)
            _, height = keyboard.size()
            done = app.xdotool("mousemove", "--window", keyboard.wid, "--sync", 12, height - PADS + 52 + 14,
                               "click", 1)  # the first pad button: KO KAI
            self.assertEqual(done.returncode, 0, done.stderr)
            find.focus()
            find.key("Return", "ctrl+c")  # Find Next selects KO KAI in the text, Copy takes it
            _poll(lambda: True if app.selection_text() == "ก" else None, TIMEOUT,
                  "KO KAI found and copied; the clipboard holds %r" % app.selection_text())


if __name__ == "__main__":
    unittest.main()
