"""scripts/setup-deps.sh on a PATH of stubs alone: dpkg-query says which packages are missing, id says
who runs it, sudo is absent, refuses or lets through, and apt-get only writes down what it was asked.
Nothing is installed."""
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "setup-deps.sh")

STUBS = {
    # Every package is installed but those named in $MISSING; the package is the last argument.
    "dpkg-query": 'for p; do :; done\n'
                  'case " $MISSING " in *" $p "*) echo "no packages found matching $p" >&2; exit 1 ;; esac\n'
                  "printf 'install ok installed'\n",
    "id": '[ "$1" = -u ] && echo "$STUB_UID"\n',
    "apt-get": 'echo "apt-get $*" >>"$CALLS"\n',
}
SUDO = {
    "refuses": 'echo "sudo $*" >>"$CALLS"\necho "sudo: a password is required" >&2\nexit 1\n',
    "lets through": 'echo "sudo $*" >>"$CALLS"\n[ "$1" = -n ] && shift\nexec "$@"\n',
}
INSTALL = "apt-get install -y -qq --no-install-recommends"
NONINTERACTIVE = "env DEBIAN_FRONTEND=noninteractive"


class SetupDeps(unittest.TestCase):
    def run_script(self, mode, missing, uid, sudo=None):
        with tempfile.TemporaryDirectory() as tmp:
            bin_dir = os.path.join(tmp, "bin")
            os.mkdir(bin_dir)
            stubs = dict(STUBS, sudo=SUDO[sudo]) if sudo else STUBS
            for name, body in stubs.items():
                path = os.path.join(bin_dir, name)
                with open(path, "w") as f:
                    f.write("#!/bin/sh\n" + body)
                os.chmod(path, 0o755)
            for real in ("env", "true"):  # what sudo runs
                os.symlink(shutil.which(real), os.path.join(bin_dir, real))
            calls = os.path.join(tmp, "calls")
            result = subprocess.run(
                ["/bin/bash", SCRIPT, mode],
                env={"PATH": bin_dir, "MISSING": " ".join(missing), "STUB_UID": str(uid), "CALLS": calls},
                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
            logged = pathlib.Path(calls).read_text().splitlines() if os.path.exists(calls) else []
        return result, logged

    def test_installs_only_what_the_mode_needs_and_is_missing(self):
        cases = [
            # mode, missing, uid, sudo, the calls it makes
            ("run", [], 1000, None, []),
            ("test", [], 1000, None, []),
            ("run", ["xdotool", "desktop-file-utils", "dpkg-dev"], 1000, None, []),
            ("test", ["xdotool", "desktop-file-utils", "dpkg-dev"], 0, None,
             ["apt-get update -qq", f"{INSTALL} xdotool desktop-file-utils dpkg-dev"]),
            ("run", ["x11vnc", "cmake", "xdotool"], 0, None,
             ["apt-get update -qq", f"{INSTALL} cmake x11vnc"]),
            ("run", ["xauth"], 1000, "lets through",
             ["sudo -n true", "sudo -n apt-get update -qq", "apt-get update -qq",
              f"sudo -n {NONINTERACTIVE} {INSTALL} xauth", f"{INSTALL} xauth"]),
        ]
        for mode, missing, uid, sudo, calls in cases:
            with self.subTest(mode=mode, missing=missing, uid=uid, sudo=sudo):
                result, logged = self.run_script(mode, missing, uid, sudo)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(logged, calls)
                self.assertEqual(result.stderr, "")

    def test_without_root_or_sudo_prints_the_line_for_an_administrator_and_stops(self):
        for sudo, reason in [(None, "there is no sudo here"), ("refuses", "sudo refused")]:
            with self.subTest(sudo=sudo):
                result, logged = self.run_script("test", ["cmake", "dpkg-dev"], 1000, sudo)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(logged, ["sudo -n true"] if sudo else [])
                self.assertIn("Missing Debian packages: cmake dpkg-dev\n", result.stdout)
                lines = result.stderr.splitlines()
                self.assertIn("  apt-get install --no-install-recommends cmake dpkg-dev", lines)
                self.assertEqual(lines[-1], f"Stopped: installing them needs root and {reason}; "
                                            "run the line above as root, then this again.")

    def test_asks_for_a_mode(self):
        result, logged = self.run_script("", [], 0)
        self.assertEqual(result.returncode, 2)
        self.assertIn("usage:", result.stderr)
        self.assertEqual(logged, [])


if __name__ == "__main__":
    unittest.main()
