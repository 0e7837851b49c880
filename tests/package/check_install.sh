#!/bin/sh
# Installs the build BUILD into a fresh prefix and compares the files there with LIST.
# Usage: check_install.sh BUILD LIST
set -eu
build=$1 list=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; exit 1; }
(cd "$tmp/prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/installed"
LC_ALL=C sort "$list" | diff -u - "$tmp/installed"
[ -x "$tmp/prefix/bin/kanvela" ] || { echo "bin/kanvela is not executable"; exit 1; }
echo "installed: $(tr '\n' ' ' <"$tmp/installed")"
