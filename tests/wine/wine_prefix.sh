# shellcheck shell=bash
# A fresh Wine prefix for one test run, removed at exit. Sourced by the Wine test scripts.
# Provides: wine_prefix_create and WINE (at_exit comes from tests/e2e/at_exit.sh).
# The prefix lets Wine draw its own frame (X and Win32 coordinates agree, maximise really
# resizes, exit is quick), has the caption-button font, and pins "Courier" to Liberation Mono
# so a cell is 10 x 18 pixels; with WINE_COURIER_MAPPING=none it leaves "Courier" to Wine's
# own choice, as a fresh prefix does.

WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# shellcheck source=tests/e2e/at_exit.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/at_exit.sh"

# Ends every process of the prefix and deletes it.
wine_prefix_remove() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    "$WINESERVER" -k >/dev/null 2>&1 || true
    timeout 20 "$WINESERVER" -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}

# Creates the prefix in a new temporary folder and exports WINEPREFIX.
wine_prefix_create() {
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tavrune-wine.XXXXXX")
    export WINEPREFIX
    at_exit wine_prefix_remove
    "$WINE" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    if [ "${WINE_COURIER_MAPPING:-}" != none ]; then
        "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Courier /t REG_SZ \
            /d 'Liberation Mono' /f >/dev/null 2>&1
    fi
    "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v 'Liberation Mono' /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei Mono' \
        /f >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    "$WINESERVER" -w
}
