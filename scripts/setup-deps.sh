#!/usr/bin/env bash
# Installs the Debian packages that are missing: for building and running the editor (run), or for
# that and its tests (test).
# Usage: scripts/setup-deps.sh run|test
set -euo pipefail

# Configuring the build looks for the test and benchmark libraries and for Python even when only the
# program is built, so they are here too. xvfb, xauth and x11vnc are the VNC way of scripts/run.sh.
run_packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libthai-dev
  qt6-qpa-plugins qt6-wayland libqt6printsupport6 libx11-dev
  fonts-liberation fonts-dejavu-core fontconfig
  x11-utils xvfb xauth x11vnc
)
# The tables' outside references (iconv, the xkb layout, X keysyms); the end-to-end tools and a window
# manager for them; the desktop's Thai input methods with a session bus; the accessibility bus and its
# registry with the Python reader of its tree; a private CUPS and the reader of what it prints; the
# desktop entry's validator, the Debian package's builder and checker with the parser of its
# copyright file, and the icon's renderer; DES for a VNC client's answer; unifont for
# tools/atlas_from_unifont.py; and the DAMAGE headers for the benchmark that times a start to its
# first paint.
test_packages=(
  libc-bin xkb-data x11proto-core-dev libxdamage-dev
  xdotool xclip x11-apps x11-xserver-utils imagemagick libxtst6 openbox
  dbus-daemon ibus ibus-libthai fcitx5 fcitx5-libthai fcitx5-frontend-qt6
  at-spi2-core gir1.2-atspi-2.0 python3-gi python3-pyatspi
  cups-client cups-daemon poppler-utils
  desktop-file-utils dpkg-dev lintian python3-debian librsvg2-bin
  openssl
  unifont
)

case ${1:-} in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == *"install ok installed"* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Missing Debian packages: ${missing[*]}"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  # With no terminal to type a password on, sudo must not wait for one.
  as_root=(sudo)
  [ -t 0 ] || as_root=(sudo -n)
  refusal=
  if ! command -v sudo >/dev/null; then
    refusal="there is no sudo here"
  elif ! "${as_root[@]}" true; then
    refusal="sudo refused"
  fi
  if [ -n "$refusal" ]; then
    {
      echo "An administrator can install them with:"
      echo "  apt-get install --no-install-recommends ${missing[*]}"
      echo "Stopped: installing them needs root and $refusal; run the line above as root, then this again."
    } >&2
    exit 1
  fi
fi
# sudo clears the environment: env sets DEBIAN_FRONTEND past it.
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
