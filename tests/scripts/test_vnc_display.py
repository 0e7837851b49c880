"""scripts/vnc-display.sh lets in its own user only: its password and X cookie are in files no other
account can read and on no command line, the VNC port asks for the password it printed and the X
server for the cookie, and all of it goes when the script is stopped."""
import glob
import os
import re
import select
import signal
import socket
import stat
import struct
import subprocess
import tempfile
import time
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "vnc-display.sh")
# What the program under the display runs: an X client with the cookie it was given, then waiting.
PROGRAM = ["sh", "-c", 'xdpyinfo >"$0" 2>&1; exec sleep 60']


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
        self.seen = os.path.join(self.tmp, "program-saw-the-display")
        self.proc = subprocess.Popen(
            ["bash", SCRIPT, str(self.port)] + PROGRAM + [self.seen],
            env=dict(os.environ, TMPDIR=self.tmp), stdin=subprocess.DEVNULL,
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

    def test_only_the_holder_of_the_password_and_the_cookie_gets_in(self):
        line = self.first_line()
        printed = re.search(r"127\.0\.0\.1:(\d+) .*password (\w+);", line)
        self.assertIsNotNone(printed, line)
        self.assertEqual(int(printed[1]), self.port)
        password = printed[2]
        self.assertEqual(len(password), 8)

        (private,) = glob.glob(os.path.join(self.tmp, "tmp.*"))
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
        with open(os.path.join(private, "display")) as f:
            display = ":" + f.read().strip()
        stranger = subprocess.run(
            ["xdpyinfo"], env=dict(os.environ, DISPLAY=display, XAUTHORITY=os.devnull),
            capture_output=True, text=True, timeout=10)
        self.assertNotEqual(stranger.returncode, 0, "an X client without the cookie got in")

        self.assertEqual(vnc_login(self.port, password), ([2], True))
        self.assertEqual(vnc_login(self.port, "wrong" + password[:3]), ([2], False))

        os.killpg(self.proc.pid, signal.SIGTERM)
        self.assertEqual(self.proc.wait(timeout=20), 130)
        self.assertFalse(os.path.exists(private))
        self.wait_for(lambda: not processes_naming(private), "Xvfb or x11vnc outlived the script")


if __name__ == "__main__":
    unittest.main()
