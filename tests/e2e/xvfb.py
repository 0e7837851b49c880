"""A private X server on a free display number, so that tests can run side by side."""
import os
import select
import subprocess
import time

import children


class Xvfb:
    def __init__(self, screen="1280x1024x24", timeout=20):
        read_end, write_end = os.pipe()
        try:
            try:
                # -displayfd picks a free display and reports it once the server accepts clients.
                # -noreset: by default the server resets when its last client leaves, and a
                # client connecting during that reset (the program, right after the probe
                # below) is told it cannot connect.
                self.proc = children.spawn(
                    ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
                     "-screen", "0", screen],
                    pass_fds=[write_end],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            finally:
                os.close(write_end)
            try:
                self.display = ":" + self._read_number(read_end, timeout)
                self._wait_accepting(timeout)
            except BaseException:
                self.stop()
                raise
        finally:
            os.close(read_end)

    def _wait_accepting(self, timeout):
        """Until a client can connect: under a heavy load a program started right after the
        server reported its number was once told it could not connect."""
        deadline = time.monotonic() + timeout
        while subprocess.run(["xdpyinfo", "-display", self.display], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, timeout=timeout).returncode != 0:
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("Xvfb on %s accepts no client (exit code %s)" % (self.display, self.proc.poll()))
            time.sleep(0.05)

    def _read_number(self, fd, timeout):
        text = b""
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], timeout)
            chunk = os.read(fd, 64) if ready else b""
            if not chunk:
                raise RuntimeError("Xvfb did not start (exit code %s)" % self.proc.poll())
            text += chunk
        return text.decode().strip()

    def stop(self):
        children.end(self.proc)
