"""The desktop's Thai input methods, each on a private session bus beside the test's X server.

    with start_app(services=inputmethods.IBus()) as app: ...
        app.services.select(app)       # once the editor's window has the focus

A service's start(env, home, started) runs after the X server is up and before the program: it
fills in the environment the program needs to find the input method and adds each process it
starts to the list started, which the test ends with the X server.
"""
import os
import subprocess

import children
from harness import TIMEOUT, _poll
from sessionbus import private_home, session_bus, succeeds


class IBus:
    """ibus-daemon with the ibus-libthai engine, which brings the layouts "us,th"."""
    name = "ibus-libthai"
    engine = "libthai"

    def start(self, env, home, started):
        private_home(env, home)
        session_bus(env, started)
        started.append(children.spawn(
            ["ibus-daemon", "--replace", "--panel=disable", "--emoji-extension=disable"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # The daemon answers once it has written its address where the program looks for it.
        _poll(lambda: True if succeeds(env, "ibus", "engine", self.engine) is not None else None,
              TIMEOUT, "ibus-daemon to take the engine %s" % self.engine)
        env["QT_IM_MODULE"] = "ibus"

    def select(self, app):
        """The engine is global: it holds for the window once the window has the focus."""
        _poll(lambda: True if succeeds(app._env, "ibus", "engine") == self.engine else None,
              TIMEOUT, "ibus to use %s" % self.engine)


class Fcitx5:
    """fcitx5 with the fcitx5-libthai engine, the second input method of its only group."""
    name = "fcitx5-libthai"
    engine = "libthai"
    _profile = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=libthai

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=libthai
Layout=

[GroupOrder]
0=Default
"""

    def start(self, env, home, started):
        private_home(env, home)
        os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "fcitx5"))
        with open(os.path.join(env["XDG_CONFIG_HOME"], "fcitx5", "profile"), "w") as f:
            f.write(self._profile)
        session_bus(env, started)
        started.append(children.spawn(
            ["fcitx5", "--disable=all", "--enable=dbus,dbusfrontend,xcb,keyboard,libthai"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        _poll(lambda: succeeds(env, "fcitx5-remote"), TIMEOUT, "fcitx5 to answer")
        env["QT_IM_MODULE"] = "fcitx"

    def select(self, app):
        """fcitx5 switches the input context that has the focus: the editor's window."""
        def probe():
            succeeds(app._env, "fcitx5-remote", "-s", self.engine)
            return True if succeeds(app._env, "fcitx5-remote", "-n") == self.engine else None
        _poll(probe, TIMEOUT, "fcitx5 to use %s for the window" % self.engine)
