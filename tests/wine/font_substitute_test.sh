#!/usr/bin/env bash
# The Windows program under Wine in a prefix that maps no face to "Courier", as a fresh Wine
# prefix or a Windows without the raster Courier: the row font the system substitutes is
# monospace (a row of W and a row of i span the same width, as do rows of blanks and letters),
# and every row is clean: an empty row after a full one, and the edges of a short row, hold no
# ink of the rows drawn before them.
# Usage: font_substitute_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
use_program "${1:?usage: font_substitute_test.sh BUILD_WINDOWS_DIR}"

log="$E2E_WORK/logs/widths.log"
mkdir -p "$(dirname "$log")"
{
    printf '%089d\n' 0 | tr 0 W
    printf '%089d\n' 0 | tr 0 i
    printf '\n'
    printf 'NEW FILE line 2\n'
    printf '%089d\n' 0 | tr 0 M
    printf 'i%088s\n' ''
    printf '%088si\n' ''
} >"$log"

# Prints the leftmost and rightmost x of white ink in row R of the last screenshot, or
# nothing for a row without ink.
ink_span() {
    convert "$SHOT" -crop "${CLIENT_W}x18+$CLIENT_X+$((CLIENT_Y + 2 + 18 * $1))" +repage \
        -depth 8 txt:- | awk -F'[,:]' '/#FFFFFF/ { if (min == "" || $1 < min) min = $1
            if ($1 > max) max = $1 } END { if (min != "") print min, max }'
}

# span_width R: the width of row R's ink, 0 for none.
span_width() {
    local left right
    read -r left right <<<"$(ink_span "$1")"
    [ -n "$left" ] || { echo 0; return; }
    echo $((right - left))
}

start_xvfb
WINE_COURIER_MAPPING=none prepare_program
open_window "$log" 900 619
point_at 450 590
screenshot substitute
w_width=$(span_width 0)
i_width=$(span_width 1)
m_width=$(span_width 4)
[ "$w_width" -gt 700 ] || check_failed "a row of W is $w_width pixels wide (see $SHOT)"
# In a monospace face a row of 89 i spans what a row of 89 W spans, less the sides of two
# cells; a proportional one draws it at a fraction of the width.
[ $((w_width - i_width)) -le 24 ] ||
    check_failed "rows of W and of i span $w_width and $i_width pixels: not monospace"
difference=$((w_width - m_width))
[ "${difference#-}" -le 4 ] ||
    check_failed "rows of W and of M span $w_width and $m_width pixels: not monospace"
[ -z "$(ink_span 2)" ] || check_failed "the empty row holds ink: $(ink_span 2)"
# "NEW FILE line 2" is drawn alone: nothing of the rows above shows beside it.
read -r left right <<<"$(ink_span 3)"
[ $((right - left)) -lt $((w_width / 3)) ] ||
    check_failed "row 3 spans $left to $right: more than its 15 characters"
# A single i at the first and at the last column: the ink sits one row's width apart.
read -r first_left _ <<<"$(ink_span 5)"
read -r _ last_right <<<"$(ink_span 6)"
[ $((last_right - first_left)) -ge $((w_width - 24)) ] ||
    check_failed "the first and last columns are $first_left and $last_right: not a full row"
expect_escape_ends_viewer
finish
