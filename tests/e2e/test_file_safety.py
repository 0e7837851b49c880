"""Saving over the files of a real machine: a file the user may not write is refused in the error
box and left as it was; root saving a user's file gives it back with its owner, mode and extended
attributes; every name of a hard-linked file, and a symbolic link to it, sees the new text; a save
past the file-size limit is an error like any other, the old file as it was, no temporary left
and the program still running."""
import contextlib
import os
import shutil
import tempfile
import unittest

from harness import TIMEOUT, _poll, start_app, wait_file

NOBODY = 65534
OLD = b"old\r\n"


def is_root():
    return os.geteuid() == 0


@contextlib.contextmanager
def folder(mode=0o755):
    """A folder of its own, open to the user the program runs as."""
    path = tempfile.mkdtemp(prefix="kanvela-safety-")
    os.chmod(path, mode)
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


def write(path, content, mode=0o644):
    with open(path, "wb") as f:
        f.write(content)
    os.chmod(path, mode)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def as_nobody():
    """The program started as the user nobody, through setpriv."""
    return start_app(shutil.which("setpriv"),
                     ["--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups",
                      os.path.abspath(os.environ["KANVELA_PROGRAM"])])


def with_file_size_limit(limit):
    return start_app(shutil.which("prlimit"), ["--fsize=%d" % limit, os.path.abspath(os.environ["KANVELA_PROGRAM"])])


class FileSafety(unittest.TestCase):
    def open(self, app, path):
        editor = app.wait_window("noname.txt-KANVELA")
        editor.client  # found while the text is still empty
        app.open_file(editor, path)
        title = os.path.basename(path) + "-KANVELA"
        _poll(lambda: True if app.visible_window_names() == [title] else None, TIMEOUT,
              "%r alone; windows: %r" % (title, app.visible_window_names()))
        editor.focus()
        return editor, title

    def refused(self, app, path):
        """Typing and Ctrl+S in the opened file: the error box, and the file as it was."""
        before = os.stat(path)
        editor, title = self.open(app, path)
        editor.type("x")
        editor.key("ctrl+s")
        app.dismiss_box(title)
        app.check_running()
        after = os.stat(path)
        self.assertEqual(read(path), OLD)
        self.assertEqual((after.st_ino, after.st_uid, after.st_mode), (before.st_ino, before.st_uid, before.st_mode))
        self.assertEqual(os.listdir(os.path.dirname(path)), [os.path.basename(path)], "no temporary left")

    def test_a_file_without_write_permission_is_refused(self):
        with folder(0o777) as place, start_app() as app:
            path = os.path.join(place, "locked.txt")
            write(path, OLD, 0o444)
            self.refused(app, path)

    @unittest.skipUnless(is_root(), "needs root to start the program as another user")
    def test_another_users_file_in_a_folder_open_to_all_is_refused(self):
        with folder(0o777) as place, as_nobody() as app:
            path = os.path.join(place, "roots.txt")
            write(path, OLD, 0o644)
            self.refused(app, path)

    def test_a_replaced_file_keeps_its_owner_mode_and_attributes(self):
        with folder() as place, start_app() as app:
            path = os.path.join(place, "theirs.txt")
            write(path, OLD, 0o640)
            if is_root():
                os.chown(path, NOBODY, NOBODY)
            os.setxattr(path, "user.origin", b"kept")
            before = os.stat(path)
            editor, _ = self.open(app, path)
            editor.type("x")
            editor.key("ctrl+s")
            wait_file(path, b"x" + OLD)
            after = os.stat(path)
            self.assertNotEqual(after.st_ino, before.st_ino, "replaced through a temporary")
            self.assertEqual((after.st_uid, after.st_gid, after.st_mode), (before.st_uid, before.st_gid, before.st_mode))
            self.assertEqual(os.getxattr(path, "user.origin"), b"kept")

    def test_every_name_of_a_file_sees_the_new_text(self):
        with folder() as place, start_app() as app:
            path, hard, soft = (os.path.join(place, name) for name in ("a.txt", "b.txt", "c.txt"))
            write(path, OLD)
            os.link(path, hard)
            os.symlink(path, soft)
            inode = os.stat(path).st_ino
            editor, _ = self.open(app, soft)
            editor.type("x")
            editor.key("ctrl+s")
            wait_file(hard, b"x" + OLD)
            self.assertEqual(read(path), b"x" + OLD)
            self.assertEqual(os.stat(path).st_ino, inode)
            self.assertTrue(os.path.islink(soft))
            self.assertEqual(sorted(os.listdir(place)), ["a.txt", "b.txt", "c.txt"])

    def test_a_save_past_the_file_size_limit_fails_and_keeps_the_old_file(self):
        limit = 4096
        text = "".join("line %d of a text longer than the limit\n" % i for i in range(400))
        assert len(text) > limit
        for linked in (False, True):  # replaced through a temporary, or rewritten in place
            with self.subTest(linked=linked), folder() as place, with_file_size_limit(limit) as app:
                path = os.path.join(place, "t.txt")
                write(path, OLD)
                names = ["t.txt"]
                if linked:
                    os.link(path, os.path.join(place, "other.txt"))
                    names.insert(0, "other.txt")
                editor, title = self.open(app, path)
                with app.offering(text):
                    editor.key("ctrl+v", "ctrl+s")
                    app.dismiss_box(title)
                app.check_running()
                self.assertEqual(read(path), OLD)
                self.assertEqual(sorted(os.listdir(place)), names, "no temporary or old copy left")
                # Still taking keys, and saving what fits.
                editor.focus()
                editor.key("ctrl+z")
                editor.type("y")
                editor.key("ctrl+s")
                wait_file(path, b"y" + OLD)


if __name__ == "__main__":
    unittest.main()
