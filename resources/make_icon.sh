#!/usr/bin/env bash
# Draws the program icon: a dark page with a folded corner and orange lines of text, one
# highlighted line in blue, at 256 pixels, then writes it as a multi-size .ico (the Windows
# program's) and as the PNGs of the desktop's icon theme, icons/tavrune-SIZE.png.
# Needs ImageMagick's convert. Usage: resources/make_icon.sh [OUTPUT.ico]
set -euo pipefail
out=${1:-"$(dirname "$0")/tavrune.ico"}
icons="$(dirname "$0")/icons"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 256x256 xc:none \
    -fill '#1c1c24' -stroke '#5a5a6a' -strokewidth 6 \
    -draw 'polygon 40,12 176,12 220,56 220,244 40,244' \
    -fill '#3a3a48' -draw 'polygon 176,12 176,56 220,56' \
    -stroke none -fill '#ff9a1e' \
    -draw 'rectangle 64,78 196,94' \
    -draw 'rectangle 64,110 160,126' \
    -fill '#aaaaff' -draw 'rectangle 56,140 204,160' \
    -fill '#1c1c24' -draw 'rectangle 64,144 180,156' \
    -fill '#ff9a1e' \
    -draw 'rectangle 64,174 188,190' \
    -draw 'rectangle 64,206 140,222' \
    -depth 8 "$work/page.png"

convert "$work/page.png" -define icon:auto-resize=256,48,32,16 "$out"
mkdir -p "$icons"
for size in 16 22 24 32 48 64 128 256; do
    convert "$work/page.png" -resize "${size}x$size" -strip -define png:exclude-chunks=date,time \
        "$icons/tavrune-$size.png"
done
