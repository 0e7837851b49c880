#!/bin/sh
# The committed PNG icons are the SVG as render-png.sh draws it now: an edited SVG needs them
# rendered again. A small colour tolerance lets another renderer version smooth edges its own way.
# Usage: check_icons.sh ICONS (resources/icons)
set -eu
icons=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sh "$icons/render-png.sh" "$tmp"
status=0
for size in 48 256; do
  png=${size}x${size}/apps/kanvela.png
  # compare prints the number of pixels that differ beyond the tolerance, on stderr.
  differ=$(compare -metric AE -fuzz 20% "$icons/hicolor/$png" "$tmp/$png" null: 2>&1) || true
  if [ "$differ" != 0 ]; then
    echo "$png: $differ pixels differ from the SVG; run resources/icons/render-png.sh"
    status=1
  fi
done
exit $status
