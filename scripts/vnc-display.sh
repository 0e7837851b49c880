#!/usr/bin/env bash
# Runs a program on a private X server that VNC viewers on this machine alone can see.
# Usage: scripts/vnc-display.sh PORT PROGRAM [ARGS...]
# Qt's own VNC platform listens on every network interface without a password, so it is
# not offered; x11vnc here listens on 127.0.0.1 only (reach it from elsewhere through ssh -L).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PORT PROGRAM [ARGS...]" >&2; exit 2; }
port=$1
shift

dir=$(mktemp -d)
xvfb=
program=
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  for pid in $program $xvfb; do kill "$pid" 2>/dev/null || true; done
  wait
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# -displayfd: Xvfb takes a free display number and writes it once clients can connect.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; exit 1; }
DISPLAY=":$(cat "$dir/display")"
export DISPLAY

# x11vnc ends by itself when the X server goes.
if ! x11vnc -display "$DISPLAY" -localhost -rfbport "$port" -nopw -forever -shared -quiet \
    -bg -o "$dir/x11vnc.log" >/dev/null 2>&1; then
  echo "Could not serve VNC on 127.0.0.1:$port: $(tail -n 3 "$dir/x11vnc.log")" >&2
  exit 1
fi
echo "Point a VNC viewer at 127.0.0.1:$port (this machine only); the display ends with the program."
# In the background, so that a signal to this script ends the program and the display too.
QT_QPA_PLATFORM=xcb "$@" &
program=$!
status=0
wait "$program" || status=$?
program=
exit "$status"
