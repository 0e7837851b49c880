"""kanvela-vnc lets in its own user only: its password and X cookie are in files no other account can
read and on no command line, the VNC port asks for the password it printed and the X server for the
cookie, and all of it goes when the script is stopped. Run as it is, this tests scripts/kanvela-vnc;
with --script PATH an installed one, which also serves the editor installed beside it."""
import argparse
import glob
import os
import re
import select
import signal
import socket
import stat
import struct
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "kanvela-vnc")
INSTALLED = False
# What runs in place of the editor: an X client with the cookie it was given, then waiting.
STAND_IN = '#!/bin/sh\nxdpyinfo >"$1" 2>&1\nexec sleep 60\n'


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def processes_naming(text):
    """pid: command line of every process whose command line holds text."""
    found = {}
    for path in glob.glob("/proc/[0-9]*/cmdline"):
        try:
            with open(path, "rb") as f:
                cmdline = f.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if text in cmdline:
            found[int(path.split("/")[2])] = cmdline
    return found


def des_key(password):
    """VNC's DES key: the password's first 8 bytes, each with its bits in reverse order."""
    return bytes(int(f"{b:08b}"[::-1], 2) for b in password.encode()[:8].ljust(8, b"\0"))


def vnc_login(port, password):
    """The RFB 3.8 handshake up to the security result: the types offered and whether the password
    was taken."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        f = s.makefile("rb")
        assert f.read(12) == b"RFB 003.008\n"
        s.sendall(b"RFB 003.008\n")
        types = list(f.read(f.read(1)[0]))
        if 2 not in types:
            return types, False
        s.sendall(b"\x02")
        challenge = f.read(16)
        answer = subprocess.run(
            ["openssl", "enc", "-des-ecb", "-nopad", "-K", des_key(password).hex(),
             "-provider", "legacy", "-provider", "default"],
            input=challenge, capture_output=True, check=True).stdout
        s.sendall(answer)
        (result,) = struct.unpack(">I", f.read(4))
        return types, result == 0


class VncDisplay(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.tmp = tmp.name
        self.port = free_port()
        self.proc = None

    def start(self, file, program=None):
        """The script on this test's port with FILE, running PROGRAM or else the editor beside it."""
        env = dict(os.environ, TMPDIR=self.tmp)
        env.pop("KANVELA_PROGRAM", None)
        if program:
            env["KANVELA_PROGRAM"] = program
        self.proc = subprocess.Popen(
            [SCRIPT, str(self.port), file], env=env, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        self.addCleanup(self.stop)

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
        self.proc.wait(timeout=20)
        self.proc.stdout.close()
        self.proc.stderr.close()
        # x11vnc left its parent: end it here when the script did not.
        for pid in processes_naming(self.tmp):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def first_line(self, timeout=20):
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        if not ready:
            self.fail("the script printed nothing in %ss" % timeout)
        line = self.proc.stdout.readline().decode()
        if not line:
            self.fail("the script ended: " + self.proc.stderr.read().decode())
        return line

    def wait_for(self, condition, what, timeout=10):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                self.fail(what)
            time.sleep(0.1)

    def private_display(self):
        """The run's own directory and the environment of an X client with its cookie."""
        (private,) = glob.glob(os.path.join(self.tmp, "tmp.*"))
        with open(os.path.join(private, "display")) as f:
            display = ":" + f.read().strip()
        return private, dict(os.environ, DISPLAY=display, XAUTHORITY=os.path.join(private, "xauthority"))

    def test_only_the_holder_of_the_password_and_the_cookie_gets_in(self):
        self.seen = os.path.join(self.tmp, "program-saw-the-display")
        stand_in = os.path.join(self.tmp, "stand-in")
        with open(stand_in, "w") as f:
            f.write(STAND_IN)
        os.chmod(stand_in, 0o755)
        self.start(self.seen, program=stand_in)
        line = self.first_line()
        printed = re.search(r"127\.0\.0\.1:(\d+) .*password (\w+);", line)
        self.assertIsNotNone(printed, line)
        self.assertEqual(int(printed[1]), self.port)
        password = printed[2]
        self.assertEqual(len(password), 8)

        private, client = self.private_display()
        files = {name: os.stat(os.path.join(private, name)) for name in ("vncpasswd", "xauthority")}
        self.assertEqual(stat.S_IMODE(os.stat(private).st_mode), 0o700)
        for name, st in files.items():
            self.assertEqual((stat.S_IMODE(st.st_mode), st.st_uid), (0o600, os.getuid()), name)
        cookie = subprocess.run(["xauth", "-f", os.path.join(private, "xauthority"), "list"],
                                capture_output=True, text=True, check=True).stdout.split()[-1]
        self.assertRegex(cookie, "^[0-9a-f]{32}$")

        running = processes_naming(private)
        self.assertEqual(sorted(cmd.split()[0] for cmd in running.values()), ["Xvfb", "x11vnc"])
        for cmd in list(running.values()) + list(processes_naming("program-saw-the-display").values()):
            self.assertNotIn(password, cmd)
            self.assertNotIn(cookie, cmd)

        self.wait_for(lambda: os.path.exists(self.seen) and os.path.getsize(self.seen), "no X client ran")
        with open(self.seen) as f:
            self.assertIn("name of display", f.read(), "the program could not open its display")
        stranger = subprocess.run(
            ["xdpyinfo"], env=dict(client, XAUTHORITY=os.devnull),
            capture_output=True, text=True, timeout=10)
        self.assertNotEqual(stranger.returncode, 0, "an X client without the cookie got in")

        self.assertEqual(vnc_login(self.port, password), ([2], True))
        self.assertEqual(vnc_login(self.port, "wrong" + password[:3]), ([2], False))

        os.killpg(self.proc.pid, signal.SIGTERM)
        self.assertEqual(self.proc.wait(timeout=20), 130)
        self.assertFalse(os.path.exists(private))
        self.wait_for(lambda: not processes_naming(private), "Xvfb or x11vnc outlived the script")

    def test_the_editor_beside_it_opens_the_file(self):
        if not INSTALLED:
            self.skipTest("the source tree's script has no editor beside it")
        thai = os.path.join(self.tmp, "thai.txt")
        with open(thai, "wb") as f:
            f.write("สวัสดี\n".encode("tis-620"))
        self.start(thai)
        password = re.search(r"password (\w+);", self.first_line(timeout=60))[1]
        _, client = self.private_display()

        def window_shown():
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", r"^thai\.txt-KANVELA$"],
                                  env=client, capture_output=True, timeout=10).returncode == 0
        self.wait_for(window_shown, "no window of the editor with the file on the display", timeout=60)
        self.assertEqual(vnc_login(self.port, password), ([2], True))


class Refusals(unittest.TestCase):
    """What the script says, and that it ends, when it cannot serve the editor."""

    def test_refusals(self):
        with tempfile.TemporaryDirectory() as tmp:
            alone = os.path.join(tmp, "kanvela-vnc")
            shutil.copy(SCRIPT, alone)
            env = {k: v for k, v in os.environ.items() if k != "KANVELA_PROGRAM"}
            cases = [
                ("two files", [SCRIPT, "5900", "a", "b"], env, 2, "usage: kanvela-vnc [PORT] [FILE]"),
                ("port 0", [SCRIPT, "0"], env, 2, "usage:"),
                ("port out of range", [SCRIPT, "65536", "a"], env, 2, "usage:"),
                ("port past any integer", [SCRIPT, "99999999999999999999"], env, 2, "usage:"),
                # Only recommended by the package, so perhaps not there.
                ("no X server, xauth or x11vnc", ["/bin/bash", SCRIPT], dict(env, PATH=tmp), 1,
                 "kanvela-vnc needs xvfb xauth x11vnc: sudo apt install xvfb xauth x11vnc"),
                ("no editor beside it", [alone], env, 1, "there is no editor at %s/kanvela" % tmp),
            ]
            for what, command, run_env, status, said in cases:
                with self.subTest(what):
                    ran = subprocess.run(command, env=dict(run_env, TMPDIR=tmp), stdin=subprocess.DEVNULL,
                                         capture_output=True, text=True, timeout=20)
                    self.assertEqual(ran.returncode, status, ran.stderr)
                    self.assertIn(said, ran.stderr)
                    self.assertEqual(sorted(os.listdir(tmp)), ["kanvela-vnc"], "it left files behind")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", help="an installed kanvela-vnc, beside its kanvela")
    options, rest = parser.parse_known_args()
    if options.script:
        SCRIPT = os.path.abspath(options.script)
        INSTALLED = True
    unittest.main(argv=sys.argv[:1] + rest)
