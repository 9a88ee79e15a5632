# shellcheck shell=bash
# The checks of both programs' line_ends_test.sh: a log whose lines end in lone CRs (progress
# lines rewritten with CR, then records of a device that ends them with CR alone) shows, finds
# and pages exactly as the same log with LF line ends: the page after the start, after F3 for
# a word that follows a lone CR, and at the end are equal pixel for pixel. Sourced after the
# program's library.

mkdir -p "$E2E_WORK/logs"
config="$E2E_WORK/program/data/config.txt"

# Writes the log with the line end given (a lone CR, or LF) after each progress state and
# record; the file's other lines end in LF, and one in CR LF.
write_log() {
    {
        printf 'start of the copy\r\n'
        for k in $(seq 10 10 90); do printf 'copy %s%%%b' "$k" "$2"; done
        printf 'copy failed: disk full\n'
        for k in $(seq 1 300); do printf 'record %04d%b' "$k" "$2"; done
    } >"$1"
}

# line_end_run NAME LOG: the three pages of the log, saved as NAME-start, -found and -end.
line_end_run() {
    rm -f "$config"
    open_window "$2" 900 619
    point_at 450 300
    screenshot "$1 start"
    save_page_region "$E2E_WORK/$1-start.png"
    press f a i l e d F3
    screenshot "$1 found"
    save_page_region "$E2E_WORK/$1-found.png"
    press ctrl+Next
    screenshot "$1 end"
    save_page_region "$E2E_WORK/$1-end.png"
    expect_escape_ends_viewer
}

line_end_checks() {
    write_log "$E2E_WORK/logs/lone-cr.log" '\r'
    write_log "$E2E_WORK/logs/line-feed.log" '\n'
    line_end_run lf "$E2E_WORK/logs/line-feed.log"
    line_end_run cr "$E2E_WORK/logs/lone-cr.log"
    local page
    [ "$(compare -metric AE "$E2E_WORK/lf-start.png" "$E2E_WORK/lf-found.png" null: 2>&1)" != 0 ] ||
        check_failed "F3 did not move the page of the LF log"
    for page in start found end; do
        same_page "lone CRs, the $page page" "$E2E_WORK/lf-$page.png" "$E2E_WORK/cr-$page.png"
    done
}
