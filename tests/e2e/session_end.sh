# shellcheck shell=bash
# The runs of both programs' session_end_test.sh: the same keys each run (three pages down, a
# column right, a search text) on one log; session_end_by_esc keeps what Esc saves, and
# expect_saved_as_esc compares a later run's config.txt with it. Sourced after the program's
# library.

log="$E2E_WORK/logs/app.log"
mkdir -p "$(dirname "$log")"
seq -f 'line %05g of the log' 1 5000 >"$log"
config="$E2E_WORK/program/data/config.txt"

# Starts a run without a config.txt and presses its keys.
run_keys() {
    rm -f "$config"
    open_window "$log" 900 619
    point_at 450 300
    press Next Next Next Right l o g
}

# A run that Esc ends, whose config.txt the others are compared with.
session_end_by_esc() {
    run_keys
    expect_escape_ends_viewer
    cp "$config" "$E2E_WORK/by_esc.txt"
    [ "$(file_line "$config" 11)" = log ] || check_failed "Esc saved no search text"
}

# expect_saved_as_esc WHAT: config.txt holds what Esc saved; no temporary file is left.
expect_saved_as_esc() {
    if ! cmp -s "$config" "$E2E_WORK/by_esc.txt"; then
        check_failed "$1: config.txt differs from Esc's: $(tr '\r\n' '|/' <"$config" 2>&1)"
    fi
    expect_no_temporary "$1" "$config"
}
