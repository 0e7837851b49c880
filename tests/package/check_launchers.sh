#!/bin/sh
# What starts the editor after `cmake --install` of the build BUILD. The desktop entry names the
# program as `kanvela` under /usr and /usr/local, and by its absolute path under any other prefix,
# whose bin a session's PATH holds only from the next login on. Without a display the program names
# the kanvela-vnc beside it, which the VNC test TEST_VNC then runs.
# Usage: check_launchers.sh BUILD TEST_VNC
set -eu
build=$1 test_vnc=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$*"; exit 1; }

# check_exec PREFIX DESTDIR EXEC: installs to PREFIX under DESTDIR; its entry is valid, with EXEC.
check_exec() {
  DESTDIR=$2 cmake --install "$build" --prefix "$1" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
  entry=$2$1/share/applications/kanvela.desktop
  line=$(grep '^Exec=' "$entry")
  [ "$line" = "Exec=$3" ] || fail "installed to $1: $line, not Exec=$3"
  # It ends with status 0 after warnings.
  desktop-file-validate "$entry" >"$tmp/validate.log" 2>&1 || true
  [ ! -s "$tmp/validate.log" ] || { cat "$tmp/validate.log"; fail "installed to $1: not a valid entry"; }
}
home=$tmp/home/.local
check_exec "$home" "" "$home/bin/kanvela %f"
check_exec "$tmp/my apps" "" "\"$tmp/my apps/bin/kanvela\" %f"
check_exec /usr "$tmp/root" "kanvela %f"
check_exec /usr/local "$tmp/root" "kanvela %f"

hint=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$home/bin/kanvela" 2>&1) &&
  fail "started without a display: $hint"
case "$hint" in
  *"run '$home/bin/kanvela-vnc [FILE]'"*) ;;
  *) fail "without a display it does not name the kanvela-vnc beside it: $hint" ;;
esac
python3 -B "$test_vnc" --script "$home/bin/kanvela-vnc"
