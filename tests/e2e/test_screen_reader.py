"""The editor as a screen reader finds it over AT-SPI, on its own X server, session bus and
accessibility bus (accessibility.py): the application, its named menus, the save question's text
and buttons, the virtual keyboard's window, and a text field read and followed through its
events as the text is typed."""
import unittest

import accessibility
from harness import TIMEOUT, _poll, start_app

TITLE = "noname.txt-KANVELA"
KEYBOARD = "Thai virtual keyboard"
MENUS = ["File", "Edit", "Virtual Kbd", "Keyboard F2", "Thai on A..Z", "Search F3", "Options",
         "Dictionary", "Wordlist", " */", "About..."]
FILE_MENU = ["New", "Open...", "Save", "Save As...", "Print...", "Exit"]


def names(nodes, role=None):
    return [n["name"] for n in nodes if role is None or n["role"] == role]


class ScreenReader(unittest.TestCase):
    def start(self, app):
        """The editor's window, the reader and the application's node, once all are there."""
        editor = app.wait_window(TITLE)
        reader = app.services.reader
        return editor, reader, reader.wait_application("kanvela")

    def top_level(self, reader, application, name):
        """The application's window of that name, once it is there."""
        return _poll(lambda: next((w for w in reader.children(application) if w["name"] == name), None),
                     TIMEOUT, "a window %r in the application" % name)

    def test_menus_and_the_save_question_are_named_and_a_button_is_pressed(self):
        with start_app(services=accessibility.Accessibility()) as app:
            editor, reader, application = self.start(app)
            frame = self.top_level(reader, application, TITLE)
            self.assertEqual(frame["role"], "frame")
            bar = reader.find(frame, role="menu bar")[0]
            self.assertEqual(names(reader.children(bar)), MENUS)
            file_item = reader.find(bar, role="menu item", name="File", depth=1)[0]
            file_menu = reader.children(file_item)[0]
            self.assertEqual(names(reader.children(file_menu), "menu item"), FILE_MENU)

            editor.type("a")
            reader.listen("focus:")
            editor.key("ctrl+o")  # Open asks first about the changed text
            reader.wait_event(lambda e: e["type"] == "focus:" and e["source"]["role"] == "push button"
                              and e["source"]["name"] == "yes", "the focus on the question's first button")
            box = self.top_level(reader, application, "KANVELA")
            self.assertEqual(box["role"], "dialog")
            parts = reader.children(box)
            self.assertEqual(names(parts, "label"), ["Textfile has changed. Save it?"])
            buttons = [n for n in parts if n["role"] == "push button"]
            self.assertEqual(names(buttons), ["yes", "no", "cancel"])

            self.assertTrue(reader.action(buttons[1], "Press"))
            app.wait_window("Open file")  # no: the changes are given up and Open goes on

    def test_the_virtual_keyboard_window_is_in_the_tree(self):
        with start_app(services=accessibility.Accessibility()) as app:
            editor, reader, application = self.start(app)
            editor.key("F4")
            app.wait_window(KEYBOARD)
            window = self.top_level(reader, application, KEYBOARD)
            buttons = reader.find(window, role="push button")
            pads = [b for b in buttons if b["description"]]
            self.assertEqual(len(pads), 84, [b["description"] for b in pads])
            for hint in ("ko kai", "kho khai", "mai ek", "9 kao", "maitaikhu"):
                self.assertIn(hint, [b["description"] for b in pads])
            self.assertTrue(all("Press" in b["actions"] for b in buttons))

    def test_a_text_field_is_read_and_followed_through_its_events(self):
        """The Open dialog's file name: typed and pasted text comes as insert events with their
        strings and caret moves, and reads back by offset, unit, selection and character box."""
        with start_app(services=accessibility.Accessibility()) as app:
            editor, reader, application = self.start(app)
            editor.key("ctrl+o")
            dialog = app.wait_window("Open file")
            window = self.top_level(reader, application, "Open file")
            field = _poll(lambda: reader.focused(window, depth=12), TIMEOUT, "a focused field")
            self.assertEqual((field["role"], field["name"]), ("text", "File name:"))
            self.assertIn("Text", field["interfaces"])
            self.assertIn("editable", field["states"])

            reader.listen("object:text-changed:insert", "object:text-caret-moved",
                          "object:text-selection-changed")
            dialog.type("ab ")
            with app.offering("กข"):
                dialog.key("ctrl+v")
            inserts = []

            def all_typed(event):
                if event["type"] == "object:text-changed:insert":
                    inserts.append((event["detail1"], event["any_data"]))
                return event["type"] == "object:text-caret-moved" and event["detail1"] == 5
            seen = reader.wait_event(all_typed, "the caret after the fifth character")
            self.assertEqual(inserts, [(0, "a"), (1, "b"), (2, " "), (3, "กข")])
            self.assertTrue(all(e["source"]["id"] == field["id"] for e in seen))

            dialog.key("Left", "shift+Left")
            reader.wait_event(lambda e: e["type"] == "object:text-selection-changed", "the selection")
            self.assertEqual(reader.text(field), {"character_count": 5, "caret_offset": 3,
                                                  "text": "ab กข", "selections": [[3, 4]]})
            self.assertEqual(reader.text_range(field, 1, 4), "b ก")
            self.assertEqual(reader.text_at(field, 4, "char"), {"text": "ข", "start": 4, "end": 5})
            self.assertEqual(reader.text_at(field, 0, "word_start")["text"].strip(), "ab")
            first, second = (reader.character_extents(field, n) for n in (0, 1))
            self.assertGreater(first[2], 0)
            self.assertGreater(second[0], first[0], "the second character right of the first")


if __name__ == "__main__":
    unittest.main()
