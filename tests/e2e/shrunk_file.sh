# shellcheck shell=bash
# The checks of both programs' shrunk_file_test.sh: with follow off, a log shown at its end
# is cut to 100 lines; a backward find, and then a Page Up on a page past the new end, meet
# the end early. Each time the page shows the last page of the cut file, pixel for pixel the
# page a fresh start on that file shows at its end, not a blank page. Sourced after the
# program's library.

log="$E2E_WORK/logs/cut.log"
mkdir -p "$(dirname "$log")"
config="$E2E_WORK/program/data/config.txt"

# The last page of the 100-line log as a fresh start shows it, for comparison.
reference_last_page() {
    seq -f 'line %05g of the log' 1 100 >"$log"
    rm -f "$config"
    open_window "$log" 900 619
    point_at 450 300
    press ctrl+Next
    screenshot reference
    save_page_region "$E2E_WORK/reference.png"
    expect_escape_ends_viewer
}

# shrunk_checks WHAT KEYS...: the end of the long log, the cut, then the keys.
shrunk_checks() {
    local what=$1
    shift
    seq -f 'line %05g of the log' 1 20000 >"$log"
    rm -f "$config"
    open_window "$log" 900 619
    point_at 450 300
    press ctrl+Next
    truncate -s "$(stat -c %s "$E2E_WORK/cut-100.log")" "$log"
    press "$@"
    screenshot "$what"
    save_page_region "$E2E_WORK/$what.png"
    same_page "$what: the last page of the cut file" "$E2E_WORK/reference.png" "$E2E_WORK/$what.png"
    expect_escape_ends_viewer
}

shrunk_file_checks() {
    seq -f 'line %05g of the log' 1 100 >"$E2E_WORK/cut-100.log"
    reference_last_page
    shrunk_checks "backward find" z e b r a shift+F3
    shrunk_checks "page up" Prior
}
