"""The command line: no argument, a file to open at start, one not there yet, one that cannot be
read, --help, --version and the mistakes, each with its exit code and output. Help, version and
mistakes need no display; the files are opened under Xvfb."""
import os
import re
import subprocess
import tempfile
import unittest

from harness import TIMEOUT, WHITE, _poll, start_app, wait_file

PROGRAM = os.path.abspath(os.environ["KANVELA_PROGRAM"])
TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def project_version():
    with open(os.path.join(TOP, "CMakeLists.txt")) as f:
        return re.search(r"project\(kanvela VERSION (\S+)", f.read()).group(1)


def without_display(*args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    with tempfile.TemporaryDirectory() as cwd:
        done = subprocess.run([PROGRAM, *args], cwd=cwd, env=env, capture_output=True, text=True,
                              timeout=TIMEOUT)
        left = os.listdir(cwd)
    return done.returncode, done.stdout, done.stderr, left


class Options(unittest.TestCase):
    def test_help_version_and_mistakes(self):
        status, usage, err, _ = without_display("--help")
        self.assertEqual((status, err), (0, ""))
        self.assertRegex(usage, r"^Usage: \S*kanvela \[options\] \[FILE\]\n")
        for option in ("-h, --help", "-v, --version", "FILE"):
            self.assertIn(option, usage)

        cases = [
            # arguments, exit code, standard output, standard error
            (["-h"], 0, usage, ""),
            (["--version"], 0, "KANVELA %s\n" % project_version(), ""),
            (["-v"], 0, "KANVELA %s\n" % project_version(), ""),
            (["--bogus"], 2, "", "kanvela: Unknown option 'bogus'.\n\n" + usage),
            (["-x", "a.txt"], 2, "", "kanvela: Unknown option 'x'.\n\n" + usage),
            (["a.txt", "b.txt"], 2, "", "kanvela: Only one file can be opened.\n\n" + usage),
            (["--version", "a.txt", "b.txt"], 2, "", "kanvela: Only one file can be opened.\n\n" + usage),
        ]
        for args, status, out, err in cases:
            with self.subTest(args=args):
                self.assertEqual(without_display(*args), (status, out, err, []))


class FileAtStart(unittest.TestCase):
    def setUp(self):
        self.files = tempfile.TemporaryDirectory()
        self.addCleanup(self.files.cleanup)

    def ink(self, editor):
        """The drawn pixels of the text area, once painted."""
        return editor.wait_until(lambda shot: len(shot.pixels_not(WHITE)) > 100,
                                 what="the text drawn").pixels_not(WHITE)

    def test_a_file_shows_its_name_and_its_text_as_typed_text_looks(self):
        path = os.path.join(self.files.name, "in.txt")
        with open(path, "wb") as f:
            f.write(b"hello\r\nworld\r\n")
        with start_app() as app:  # no argument: the usual empty text
            editor = app.wait_window("noname.txt-KANVELA")
            editor.client  # found while the text is still empty
            editor.type("hello")
            editor.key("Return")
            editor.type("world")
            editor.key("ctrl+Home")  # the cursor where Open leaves it
            typed = self.ink(editor)
        with start_app(args=[path]) as app:
            editor = app.wait_window("in.txt-KANVELA")
            self.assertEqual(app.visible_window_names(), ["in.txt-KANVELA"], "no error box")
            editor.client
            _poll(lambda: True if editor.client_shot().pixels_not(WHITE) == typed else None, TIMEOUT,
                  "the file's text drawn as the same text typed")

    def test_a_file_not_there_yet_is_created_by_save(self):
        path = os.path.join(self.files.name, "new.txt")
        with start_app(args=[path]) as app:
            editor = app.wait_window("new.txt-KANVELA")
            self.assertEqual(app.visible_window_names(), ["new.txt-KANVELA"], "no error box")
            self.assertFalse(os.path.exists(path))
            editor.type("x")
            editor.key("ctrl+s")
            wait_file(path, b"x\r\n")

    def test_a_file_that_cannot_be_read_gets_the_error_box(self):
        path = os.path.join(self.files.name, "folder")
        os.mkdir(path)
        with start_app(args=[path]) as app:
            title = "folder-KANVELA"
            _poll(lambda: True if app.visible_window_names().count(title) == 2 else None, TIMEOUT,
                  "the error box beside the editor; windows: %r" % app.visible_window_names())
            app.xdotool("key", "Return")
            _poll(lambda: True if app.visible_window_names() == [title] else None, TIMEOUT,
                  "the error box to close")


if __name__ == "__main__":
    unittest.main()
