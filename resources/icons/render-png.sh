#!/bin/sh
# Renders the icon's PNG sizes from its SVG into the hicolor tree DIR (default: the one beside this
# script, whose PNGs are committed so that building needs no SVG renderer).
set -eu
theme=$(dirname "$0")/hicolor
out=${1:-$theme}
for size in 48 256; do
  mkdir -p "$out/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" -o "$out/${size}x${size}/apps/kanvela.png" "$theme/scalable/apps/kanvela.svg"
done
