"""Thai words typed key by key through the desktop's Thai input methods, ibus-libthai and
fcitx5-libthai, each on its own X server and session bus, and through the editor's own Thai layout
(F2): the saved file holds the words' TIS-620 bytes. The engines check each mark against the text
before the cursor, which the editor tells them, and correct it by replacing the character before."""
import os
import unittest

import inputmethods
from harness import start_app, wait_file
from xtest import Keyboard

TITLE = "noname.txt-KANVELA"

# The words and the keys of the Thai layout that type them, one key per character.
WORDS = [
    ("สวัสดี", "l;ylfu"),
    ("ที่", "muj"),
    ("น้ำ", "ohe"),
    ("ผู้ใหญ่", "z^h.sPj"),
    ("เกี๊ยว", "gduUp;"),
    ("ฤๅษี", "A1Ku"),
    ("กำลัง", "de]y'"),
    ("ปั้น", "xyho"),
]
# Keys in an order the engines put right by taking back the character before the cursor and
# typing it again after the new one: a tone mark typed before the vowel above, and one typed after
# SARA AM, which the editor would keep after it if it ignored the correction.
CORRECTED = [
    ("ที่", "mju"),
    ("ก้ำ", "deh"),
]


def tis620(words):
    return b"".join(w.encode("tis-620") + b"\r\n" for w in words)


class TypedWords(unittest.TestCase):
    def type_words(self, app, table):
        keyboard = Keyboard(app.xvfb.display)
        try:
            for _, keys in table:
                keyboard.type(keys)
                keyboard.press("Return")
        finally:
            keyboard.close()

    def check_engine(self, service):
        with start_app(services=service) as app:
            app.wait_window(TITLE)
            service.select(app)
            self.type_words(app, WORDS + CORRECTED)
            app.xdotool("key", "ctrl+s")
            words = [w for w, _ in WORDS + CORRECTED]
            wait_file(os.path.join(app.workdir, "noname.txt"), tis620(words))

    def test_ibus_libthai(self):
        self.check_engine(inputmethods.IBus())

    def test_fcitx5_libthai(self):
        self.check_engine(inputmethods.Fcitx5())

    def test_the_editors_own_thai_layout(self):
        with start_app() as app:
            editor = app.wait_window(TITLE)
            editor.key("F2")
            self.type_words(app, WORDS)
            editor.key("ctrl+s")
            wait_file(os.path.join(app.workdir, "noname.txt"),
                      tis620(w for w, _ in WORDS))


if __name__ == "__main__":
    unittest.main()
