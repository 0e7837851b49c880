#!/usr/bin/env bash
# Runs a program on a private X server that this user alone can see, with a VNC viewer on this machine.
# Usage: scripts/vnc-display.sh PORT PROGRAM [ARGS...]
# Qt's own VNC platform listens on every network interface without a password, so it is not
# offered; x11vnc here listens on 127.0.0.1 only (reach it from elsewhere through ssh -L). Other
# accounts on this machine can reach 127.0.0.1 and the X server's socket too: the viewer needs a
# password and X clients a cookie, both made for this run and kept in files only this user can read,
# never on a command line, where ps shows them to everyone.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PORT PROGRAM [ARGS...]" >&2; exit 2; }
port=$1
shift

umask 077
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

# The X server takes every cookie in its file, whatever display the entry names; a client looks for
# its own display's, added once the number is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY=$dir/xauthority
: >"$XAUTHORITY"
echo "add :0 . $cookie" | xauth -q source -

# -displayfd: Xvfb takes a free display number and writes it once clients can connect.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1280x800x24 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  sleep 0.1
done
[ -s "$dir/display" ] || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; exit 1; }
DISPLAY=":$(cat "$dir/display")"
export DISPLAY
echo "add $DISPLAY . $cookie" | xauth -q source -

# VNC uses a password's first 8 characters only. x11vnc asks for it twice, then whether to write it.
password=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8) || true
printf '%s\n%s\ny\n' "$password" "$password" | x11vnc -storepasswd "$dir/vncpasswd" >/dev/null 2>&1 || true
[ -s "$dir/vncpasswd" ] || { echo "Could not write the VNC password file" >&2; exit 1; }

# x11vnc ends by itself when the X server goes.
if ! x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -localhost -rfbport "$port" \
    -rfbauth "$dir/vncpasswd" -forever -shared -quiet -bg -o "$dir/x11vnc.log" >/dev/null 2>&1; then
  echo "Could not serve VNC on 127.0.0.1:$port: $(tail -n 3 "$dir/x11vnc.log")" >&2
  exit 1
fi
echo "Point a VNC viewer at 127.0.0.1:$port (this machine only), password $password;" \
  "the display ends with the program."
# In the background, so that a signal to this script ends the program and the display too.
QT_QPA_PLATFORM=xcb "$@" &
program=$!
status=0
wait "$program" || status=$?
program=
exit "$status"
