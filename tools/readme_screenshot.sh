#!/bin/sh
# Regenerates docs/screenshot.png, the README's picture of the window: builds the screenshot
# tool, writes a sample service log and renders its first page through the headless backend,
# with "ERROR" typed and the cursor row shown. The tool runs from a folder of its own, so no
# configuration file left by another run changes the picture; ImageMagick compresses it.
set -eu
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES imagemagick
cmake --preset linux-release >/dev/null
cmake --build build --target tavrune_readme_screenshot tavrune_data -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program/data" docs
cp build/tavrune_readme_screenshot "$work/program/"
cp build/data/readme.txt "$work/program/data/"
awk 'BEGIN {
    split("orders payments search auth inventory", service, " ")
    split("GET POST GET GET PUT", verb, " ")
    split("/api/orders /api/payments /api/search /api/session /api/stock", route, " ")
    for (i = 0; i < 400; i++) {
        s = i % 5 + 1
        stamp = sprintf("2026-12-24 08:%02d:%02d.%03d", 15 + int(i / 60), i % 60, (i * 137) % 1000)
        if (i % 9 == 4)
            printf "%s ERROR %-9s %s %s/%d failed: upstream timed out after 3000 ms (attempt %d of 3, retrying with backoff)\n",
                stamp, service[s], verb[s], route[s], 18000 + i * 7, i % 3 + 1
        else if (i % 13 == 7)
            printf "%s WARN  %-9s slow query took %d ms\n", stamp, service[s], 400 + i * 3
        else
            printf "%s INFO  %-9s %s %s/%d 200 %d ms\n", stamp, service[s], verb[s], route[s],
                18000 + i * 7, 5 + (i * 31) % 90
    }
}' >"$work/service.log"
"$work/program/tavrune_readme_screenshot" "$work/service.log" ERROR "$work/window.png"
convert "$work/window.png" -strip -define png:compression-level=9 \
    -define png:exclude-chunks=date,time docs/screenshot.png
echo "wrote docs/screenshot.png"
