"""The editor as a screen reader finds it over AT-SPI, on its own X server, session bus and
accessibility bus (accessibility.py): the application, its named menus, the save question's text
and buttons, the virtual keyboard's named buttons, and the text read and followed through its
events as Thai is typed."""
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
            pads = {b["name"]: b["description"] for b in buttons if b["description"]}
            self.assertEqual(len(pads), 84, pads)
            for name, hint in (("ก ไก่", "ko kai"), ("ข ไข่", "kho khai"), ("่ ไม้เอก", "mai ek"),
                               ("๙ เก้า", "9 kao"), ("็ ไม้ไต่คู้", "maitaikhu")):
                self.assertEqual(pads.get(name), hint, name)
            self.assertTrue(all("Press" in b["actions"] for b in buttons))

    def test_the_text_is_read_and_followed_through_its_events(self):
        """Thai typed through the Thai layout comes as insert events holding the Thai letters, the
        cursor's moves as caret events, the mode as the description; the text, a selection and the
        cell at an offset read back; a virtual keyboard button is named and its press types."""
        with start_app(services=accessibility.Accessibility()) as app:
            editor, reader, application = self.start(app)
            frame = self.top_level(reader, application, TITLE)
            text = _poll(lambda: reader.focused(frame), TIMEOUT, "the focused text")
            self.assertEqual((text["role"], text["name"], text["description"]),
                             ("text", "noname.txt", "English layout"))
            self.assertIn("Text", text["interfaces"])
            for state in ("editable", "focused", "multi line"):
                self.assertIn(state, text["states"])

            def on_text(kind):
                return lambda e: e["type"].startswith(kind) and e["source"]["id"] == text["id"]
            reader.listen("object:text-changed:insert", "object:text-caret-moved",
                          "object:text-selection-changed", "object:property-change:accessible-description")
            editor.key("F2")
            reader.wait_event(on_text("object:property-change:accessible-description"), "the mode's change")
            self.assertEqual(reader.tree(text)["description"], "Thai layout")
            editor.type("l;ylfu")
            seen = reader.wait_event(lambda e: on_text("object:text-caret-moved")(e) and e["detail1"] == 6,
                                     "the caret after the sixth character")
            inserts = [(e["detail1"], e["any_data"]) for e in seen if on_text("object:text-changed:insert")(e)]
            self.assertEqual(inserts, [(0, "ส"), (1, "ว"), (2, "ั"), (3, "ส"), (4, "ด"), (5, "ี")])
            self.assertEqual(reader.text(text), {"character_count": 7, "caret_offset": 6,
                                                 "text": "สวัสดี\n", "selections": []})

            editor.key("Left")  # over the cell of DO DEK and SARA II
            reader.wait_event(lambda e: on_text("object:text-caret-moved")(e) and e["detail1"] == 4, "Left")
            editor.key("End")
            reader.wait_event(lambda e: on_text("object:text-caret-moved")(e) and e["detail1"] == 6, "End")
            editor.key("shift+Home")
            reader.wait_event(on_text("object:text-selection-changed"), "the selection")
            self.assertEqual(reader.text(text)["selections"], [[0, 6]])
            self.assertEqual(reader.text_at(text, 2, "char"), {"text": "วั", "start": 1, "end": 3})
            self.assertEqual(reader.text_at(text, 3, "line_start")["text"], "สวัสดี\n")
            editor.key("End")

            editor.key("F4")
            app.wait_window(KEYBOARD)
            window = self.top_level(reader, application, KEYBOARD)
            button = reader.wait_find(window, role="push button", name="ก ไก่")[0]
            self.assertEqual(button["description"], "ko kai")
            self.assertTrue(reader.action(button, "Press"))
            reader.wait_event(lambda e: on_text("object:text-changed:insert")(e) and e["any_data"] == "ก",
                              "KO KAI typed by the button's press")
            self.assertEqual(reader.text(text)["text"], "สวัสดีก\n")


if __name__ == "__main__":
    unittest.main()
