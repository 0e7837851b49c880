"""A private session bus and home for the desktop services a test starts beside its X server."""
import os
import subprocess

import children
from harness import TIMEOUT


def session_bus(env, started):
    """Starts a session bus and names it in env, as a desktop session would."""
    bus = children.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    started.append(bus)
    address = bus.stdout.readline().strip()
    if not address:
        raise RuntimeError("dbus-daemon did not start (exit code %s)" % bus.poll())
    env["DBUS_SESSION_BUS_ADDRESS"] = address


def private_home(env, home):
    """A home and XDG directories of the test's own, so that no service reads the user's settings."""
    for name, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                      ("XDG_DATA_HOME", "data")):
        path = os.path.join(home, sub)
        os.makedirs(path, exist_ok=True)
        env[name] = path


def succeeds(env, *args):
    """The command's output, stripped, when it exits with 0; otherwise None."""
    done = subprocess.run(args, env=env, capture_output=True, text=True, timeout=TIMEOUT)
    return done.stdout.strip() if done.returncode == 0 else None
