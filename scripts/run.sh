#!/usr/bin/env bash
# Installs the packages that building and running need (those missing), builds the editor (Release,
# kept in build/ for quick rebuilds) and starts it.
#   scripts/run.sh               on this desktop's display
#   scripts/run.sh --vnc [PORT]  on a private display, seen with a VNC viewer at 127.0.0.1:PORT (5900)
#                                and the password printed beside it
set -euo pipefail
here=$PWD
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

vnc_port=
if [ "${1:-}" = --vnc ]; then
  vnc_port=${2:-5900}
  [[ $vnc_port =~ ^[0-9]+$ ]] || { echo "usage: $0 [--vnc [PORT]]" >&2; exit 2; }
fi

bash scripts/setup-deps.sh run

x_display_ok() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }
wayland_display_ok() {
  local socket=${WAYLAND_DISPLAY:-}
  [ -n "$socket" ] || return 1
  [ "${socket:0:1}" = / ] || socket=${XDG_RUNTIME_DIR:-}/$socket
  [ -S "$socket" ]
}

# Qt aborts with a long message when it cannot open a display: find that out first and say it plainly.
if [ -z "$vnc_port" ]; then
  case "${QT_QPA_PLATFORM:-}" in
    "") x_display_ok || { wayland_display_ok && export QT_QPA_PLATFORM=wayland; } ;;
    xcb*) x_display_ok ;;
    wayland*) wayland_display_ok ;;
    *) true ;;  # offscreen, vnc, ...: the user chose a platform that needs no display
  esac || {
    echo "There is no display to open here (DISPLAY and WAYLAND_DISPLAY are unset or unreachable);" \
      "run 'scripts/run.sh --vnc' to see the editor with a VNC viewer at 127.0.0.1:5900" \
      "and the password it prints." >&2
    exit 1
  }
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target kanvela -j "$(nproc)"

# The editor's file dialogs start in the directory it runs in: the caller's, not the repository.
cd "$here"
if [ -n "$vnc_port" ]; then
  KANVELA_PROGRAM=$repo/build/src/app/kanvela exec bash "$repo/scripts/kanvela-vnc" "$vnc_port"
fi
exec "$repo/build/src/app/kanvela"
