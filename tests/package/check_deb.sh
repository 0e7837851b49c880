#!/bin/sh
# Builds the Debian package of the build BUILD with cpack and checks its fields, that it holds the
# files of LIST under /usr and nothing else, that lintian finds neither an error nor a warning in it,
# that its changelog is of its version, and that the program in it runs.
# Usage: check_deb.sh BUILD LIST VERSION
set -eu
build=$1 list=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$*"; exit 1; }

# Under a group-writable umask, as on a desktop whose users each have a group of their own: the
# package's directories must still be 0755.
(umask 002 && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log"; exit 1; }
deb=$tmp/kanvela_${version}_amd64.deb
[ -f "$deb" ] || { cat "$tmp/cpack.log"; fail "no $deb"; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kanvela ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = editors ] || fail "Section: $(field Section)"
# Depends: dpkg-shlibdeps's libraries of the binary, with versions, and the plugins named by hand.
depends=$(field Depends)
for needed in 'libqt6widgets6 (>=' 'libqt6gui6 (>=' 'libc6 (>=' 'qt6-qpa-plugins'; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks '$needed': $depends" ;; esac
done

dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./usr/||' | LC_ALL=C sort >"$tmp/contents"
LC_ALL=C sort "$list" | diff -u - "$tmp/contents"

# Overrides, if any, come with the package; info and pedantic tags are shown, not failed on.
lintian --allow-root --fail-on error,warning --display-info "$deb" >"$tmp/lintian" 2>&1 &&
  status=0 || status=$?
cat "$tmp/lintian"
[ "$status" = 0 ] || fail "lintian ended with status $status"
echo "lintian: no error or warning"

dpkg -x "$deb" "$tmp/root"
# lintian reads the changelog's syntax, not whether its latest entry is this version.
logged=$(gzip -dc "$tmp/root/usr/share/doc/kanvela/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, the package $version"
program=$tmp/root/usr/bin/kanvela
# Without a display a program that does not know --version says so and ends instead of opening a
# window; that check waits for the command line.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" --version 2>&1) &&
  status=0 || status=$?
case "$answer" in
  *"no display"*) echo "note: the program has no --version yet; not checked" ;;
  *"$version"*) [ "$status" = 0 ] || fail "--version ended with status $status: $answer" ;;
  *) fail "--version gave status $status: $answer" ;;
esac
echo "Depends: $depends"
