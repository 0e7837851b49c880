"""The desktop's accessibility bus beside the test's X server, and a reader of the program's tree.

    with start_app(services=accessibility.Accessibility()) as app:
        app.wait_window("noname.txt-KANVELA")
        reader = app.services.reader
        kanvela = reader.wait_application("kanvela")
        bar = reader.find(kanvela, role="menu bar")[0]
        reader.listen("focus:", "object:text-changed:insert")
        ... act on the program ...
        reader.wait_event(lambda e: e["type"] == "focus:", "the focus to move")

The service starts a private session bus, at-spi-bus-launcher, which starts the accessibility
bus and publishes its address as org.a11y.Bus on the session bus, where Qt and libatspi look for
it, and the registry on that bus. (The X root window's AT_SPI_BUS, the other place they look, stays
unset: Debian's launcher leaves that to a script of Xwayland sessions.) The program is told to expose its tree although no screen
reader has turned accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON).

The reader is atspireader.py under /usr/bin/python3, which has Debian's pyatspi; its commands
are methods of Reader below, each one line of JSON each way. A node is a dict with "id", "role"
(AT-SPI's role name: "frame", "push button", "menu item"), "name", "description", "states" (names
such as "focused", "editable"), "interfaces" ("Text", "Action", ...), "child_count", "actions" (with
Action: Qt names them "Press", "SetFocus", "ShowMenu", "Toggle") and "children" (with depth).
Methods take a node or its id; ids hold for the reader's life. Text offsets are characters.
To read something new, add a cmd_<name> method to atspireader.Reader and a method here that
calls it, or use call("<name>", node, **arguments).

Qt sends the text, caret, focus and window events only while some client has asked the registry
for them, so listen before acting; listen waits until the program has learnt of the listener.
"""
import json
import os
import select
import subprocess

import children
from harness import TIMEOUT, _poll
from sessionbus import private_home, session_bus, succeeds

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"
READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspireader.py")


def _has_owner(env, name, bus):
    """Whether a name is taken on a bus, asked without starting the service that would take it."""
    reply = succeeds(env, "dbus-send", bus, "--print-reply=literal", "--dest=org.freedesktop.DBus",
                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name)
    return reply is not None and reply.split()[-1] == "true"


class Accessibility:
    """The session and accessibility buses with the registry; self.reader once the program runs."""

    def __init__(self):
        self.reader = None

    def start(self, env, home, started):
        private_home(env, home)
        session_bus(env, started)
        # Started here, each by the test, so that none is started by bus activation, outside the
        # test's reach: the launcher before anyone asks for org.a11y.Bus, the registry before the
        # program registers with it.
        started.append(children.spawn([LAUNCHER, "--launch-immediately"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        _poll(lambda: True if _has_owner(env, "org.a11y.Bus", "--session") else None,
              TIMEOUT, "at-spi-bus-launcher to own org.a11y.Bus")
        address = succeeds(env, "dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        if not address:
            raise RuntimeError("org.a11y.Bus gave no address of the accessibility bus")
        started.append(children.spawn([REGISTRY], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        _poll(lambda: True if _has_owner(env, "org.a11y.atspi.Registry", "--bus=" + address) else None,
              TIMEOUT, "the registry on the accessibility bus %s" % address)
        self.reader = Reader(env, os.path.join(home, "reader.log"), started)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"


class Reader:
    """The tree as a screen reader sees it, through atspireader.py."""

    def __init__(self, env, log, started):
        self._log = log
        with open(log, "wb") as f:
            self._proc = children.spawn(["/usr/bin/python3", "-B", READER], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=f)
        started.append(self._proc)
        self._pending = b""
        self._unread = []
        if self._answer("the start") != "ready":
            raise RuntimeError("the reader did not start:\n" + self.log())

    def log(self):
        with open(self._log, errors="replace") as f:
            return f.read()

    def _call(self, command):
        self._proc.stdin.write(json.dumps(command).encode() + b"\n")
        self._proc.stdin.flush()
        return self._answer(command)

    def _answer(self, command):
        while b"\n" not in self._pending:
            ready, _, _ = select.select([self._proc.stdout], [], [], TIMEOUT)
            chunk = os.read(self._proc.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                raise RuntimeError("the reader gave no answer to %r (exit code %s):\n%s"
                                   % (command, self._proc.poll(), self.log()))
            self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        reply = json.loads(line)
        if "error" in reply:
            raise RuntimeError("the reader failed on %r:\n%s" % (command, reply["error"]))
        return reply["result"]

    def call(self, command, node=None, **args):
        """Runs one command of atspireader.Reader; node, when given, is the object it reads."""
        if node is not None:
            args["id"] = node["id"] if isinstance(node, dict) else node
        return self._call({"command": command, **args})

    def applications(self):
        return self.call("applications")

    def wait_application(self, name, timeout=TIMEOUT):
        """The application node once the program has registered under that name."""
        return _poll(lambda: self.call("application", name=name), timeout,
                     "an application %r on the accessibility bus; there are %r"
                     % (name, [a["name"] for a in self.applications()]))

    def tree(self, node, depth=1):
        """The node with its children down to depth."""
        return self.call("tree", node, depth=depth)

    def children(self, node):
        return self.tree(node)["children"]

    def find(self, node, role=None, name=None, depth=8):
        """The nodes under node (itself included) with that role and name."""
        args = {k: v for k, v in (("role", role), ("name", name)) if v is not None}
        return self.call("find", node, depth=depth, **args)

    def wait_find(self, node, role=None, name=None, depth=8, timeout=TIMEOUT):
        """find, until it finds something."""
        return _poll(lambda: self.find(node, role, name, depth) or None, timeout,
                     "a %s named %r" % (role or "node", name))

    def focused(self, node, depth=8):
        return self.call("focused", node, depth=depth)

    def text(self, node):
        """{"character_count", "caret_offset", "text", "selections": [[start, end], ...]}."""
        return self.call("text", node)

    def text_range(self, node, start, end):
        return self.call("text_range", node, start=start, end=end)

    def text_at(self, node, offset, boundary="char"):
        """{"text", "start", "end"}; boundary is "char", "word_start", "line_start", ..."""
        return self.call("text_at", node, offset=offset, boundary=boundary)

    def character_extents(self, node, offset, coords="screen"):
        """[x, y, width, height]."""
        return self.call("character_extents", node, offset=offset, coords=coords)

    def action(self, node, name):
        return self.call("action", node, name=name)

    def listen(self, *types):
        """Records events of these types from now on, e.g. "object:text-changed:insert",
        "object:text-caret-moved", "object:state-changed:", "focus:"."""
        self.call("listen", types=list(types))
        self._unread = []

    def events(self):
        """What was recorded since listen and not yet returned: dicts with "type", "source" (id,
        role and name), "detail1", "detail2" and "any_data" (a string, a number or a source)."""
        events, self._unread = self._unread + self.call("events"), []
        return events

    def wait_event(self, match, what, timeout=TIMEOUT):
        """The events up to the first that match(event) holds for; the later ones stay unread."""
        seen = []

        def probe():
            seen.extend(self.events())
            for n, event in enumerate(seen):
                if match(event):
                    self._unread = seen[n + 1:]
                    return seen[:n + 1]
            return None
        try:
            return _poll(probe, timeout, what)
        except TimeoutError as e:
            raise TimeoutError("%s; the events were %r" % (e, seen)) from None
