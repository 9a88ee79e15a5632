# shellcheck shell=bash
# The checks of both programs' utf8_text_test.sh: a UTF-8 log shows "Zürich", a Cyrillic word
# and a CJK word as those glyphs, one cell per letter and two per ideograph (a combining
# accent joins its letter), letters after them on their own columns, with the status bar's
# "UTF-8" mark; a Windows-1252 log shows one character per byte as before, and its "Zürich"
# is the reference render of the UTF-8 log's. Sourced after the program's library;
# the script calls utf8_text_checks.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
utf8_log="$folder/utf8.log"
cp1252_log="$folder/cp1252.log"
{
    printf 'Z\xc3\xbcrich\n'
    printf '\xd0\x96\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb\n' # Журнал
    printf '\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\n'             # 日本語
    printf '\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9eabc\n'          # 日本語abc
    printf '\xe2\x86\x92ab\xd0\x96c\n'                       # →abЖc
    echo "      abc"
    printf 'Cafe\xcc\x81 ok\n' # an e and a combining acute
    printf 'Caf\xc3\xa9 ok\n'  # the precomposed letter
    for i in $(seq 8 40); do echo "line $i"; done
} >"$utf8_log"
{
    printf 'Z\xfcrich\n'
    printf '\xc3\xbc\n' # the UTF-8 bytes of ü, two characters here
    for i in $(seq 2 40); do echo "line $i"; done
} >"$cp1252_log"

# Column c of the 89 centred cells spans x = 5 + 10 c to 5 + 10 c + 9; row r starts at 18 r + 2.
cell_x() {
    echo $((5 + 10 * $1))
}
cell_y() {
    echo $((2 + 18 * $1))
}

# A digest of the pixels of CELLS cells of ROW from column COLUMN in the last screenshot.
cells_digest() {
    convert "$SHOT" -crop "$((10 * $3))x18+$((CLIENT_X + $(cell_x "$2")))+$((CLIENT_Y + $(cell_y "$1")))" \
        +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# Count of the pixels brighter than mid-grey in CELLS cells of ROW from COLUMN.
cells_ink() {
    convert "$SHOT" -crop "$((10 * $3))x18+$((CLIENT_X + $(cell_x "$2")))+$((CLIENT_Y + $(cell_y "$1")))" \
        +repage -colorspace Gray -threshold 50% -format '%[fx:round(mean*w*h)]' info:-
}

# expect_ink WHAT ROW FIRST LAST: every cell FIRST..LAST of ROW has glyph pixels.
expect_ink() {
    local c
    for c in $(seq "$3" "$4"); do
        [ "$(cells_ink "$2" "$c" 1)" -gt 0 ] || check_failed "$1: cell $c of row $2 is blank (see $SHOT)"
    done
}

# expect_blank WHAT ROW FIRST LAST: cells FIRST..LAST of ROW have no glyph pixels.
expect_blank() {
    local ink
    ink=$(cells_ink "$2" "$3" $(($4 - $3 + 1)))
    [ "$ink" = 0 ] || check_failed "$1: $ink bright pixels in cells $3 to $4 of row $2 (see $SHOT)"
}

# expect_distinct WHAT ROW CELLS COLUMN...: the glyphs at the columns differ pairwise, so
# none of them is the missing-glyph box.
expect_distinct() {
    local what=$1 row=$2 cells=$3 digests
    shift 3
    digests=$(for c in "$@"; do cells_digest "$row" "$c" "$cells"; done | sort -u | wc -l)
    [ "$digests" = "$#" ] || check_failed "$what: only $digests different glyphs (see $SHOT)"
}

# The "UTF-8" mark: white text over status line positions 18 to 22 (x = 4 + 10 p).
status_mark_ink() {
    count_client_colour 184 $((CLIENT_H - 22)) 50 18 FFFFFF
}

utf8_checks() {
    open_window "$utf8_log" 900 619
    point_at 450 300
    screenshot utf8
    expect_ink "Zürich" 0 0 5
    expect_blank "Zürich is six characters" 0 6 12
    expect_ink "the Cyrillic word" 1 0 5
    expect_blank "the Cyrillic word is six characters" 1 6 14
    expect_distinct "the Cyrillic letters" 1 1 0 1 2 3 4 5
    expect_ink "the CJK word" 2 0 5
    expect_blank "the CJK word is three wide characters" 2 6 14
    expect_distinct "the CJK glyphs" 2 2 0 2 4
    [ "$(cells_ink 2 4 2)" -gt "$(cells_ink 2 0 2)" ] ||
        check_failed "語 should have more ink than 日 (see $SHOT)"
    # Letters after wide and alone-drawn characters stand on their own columns.
    [ "$(cells_digest 3 6 3)" = "$(cells_digest 5 6 3)" ] ||
        check_failed "abc after the CJK word is off its columns 6 to 8 (see $SHOT)"
    [ "$(cells_digest 4 1 2)" = "$(cells_digest 5 6 2)" ] ||
        check_failed "ab after the arrow is off its columns 1 and 2 (see $SHOT)"
    [ "$(cells_digest 4 4 1)" = "$(cells_digest 5 8 1)" ] ||
        check_failed "c after the Cyrillic letter is off its column 4 (see $SHOT)"
    [ "$(cells_digest 6 5 2)" = "$(cells_digest 7 5 2)" ] ||
        check_failed "ok after a combining acute is off its columns 5 and 6 (see $SHOT)"
    [ "$(cells_digest 6 3 1)" != "$(cells_digest 8 3 1)" ] ||
        check_failed "the e with an acute looks like the plain e of line 8 (see $SHOT)"
    [ "$(status_mark_ink)" -gt 10 ] || check_failed "no UTF-8 mark in the status bar (see $SHOT)"
    save_mark_cells "$E2E_WORK/utf8-mark.png"
    utf8_zurich=$(cells_digest 0 0 6)
    expect_escape_ends_viewer
}

cp1252_checks() {
    open_window "$cp1252_log" 900 619
    point_at 450 300
    screenshot cp1252
    [ "$(cells_digest 0 0 6)" = "$utf8_zurich" ] ||
        check_failed "Zürich differs between the Windows-1252 and the UTF-8 log (see $SHOT)"
    expect_ink "the two characters of the UTF-8 bytes" 1 0 1
    expect_blank "after them" 1 2 10
    # The line-number mark stands where the UTF-8 mark would.
    save_mark_cells "$E2E_WORK/cp1252-mark.png"
    other_cells "a UTF-8 mark on a Windows-1252 log (see $SHOT)" \
        "$E2E_WORK/utf8-mark.png" "$E2E_WORK/cp1252-mark.png"
    expect_escape_ends_viewer
}

utf8_text_checks() {
    utf8_checks
    cp1252_checks
}
