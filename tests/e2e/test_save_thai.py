"""Thai typed through the Thai layout, saved with Ctrl+S, and exchanged with other programs
through the clipboard as Unicode while the file keeps TIS-620."""
import os
import unittest

from harness import TIMEOUT, _poll, start_app, wait_file

TITLE = "noname.txt-KANVELA"
TYPED = b"\xa1\xd4\xe8"  # KO KAI, SARA I, MAI EK: the keys d b j in the Thai layout


class SaveThai(unittest.TestCase):
    def test_thai_saved_as_tis620_and_copied_and_pasted_as_unicode(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            editor.client  # found while the text is still empty
            saved = os.path.join(app.workdir, "noname.txt")

            editor.key("F2")
            editor.type("dbj")
            editor.key("ctrl+s")
            wait_file(saved, TYPED + b"\r\n")

            # Select All from the Edit menu, then copy: other programs get Unicode Thai.
            editor.key("alt+e", "a", "ctrl+c")
            _poll(lambda: True if app.selection_text() == "\u0e01\u0e34\u0e48\r\n" else None,
                  TIMEOUT, "the copied text on the clipboard; it holds %r" % app.selection_text())

            # Unicode Thai from another program is pasted at the cursor as TIS-620.
            with app.offering("\u0e02"):
                editor.key("ctrl+v", "ctrl+s")
                wait_file(saved, b"\xa2" + TYPED + b"\r\n")


if __name__ == "__main__":
    unittest.main()
