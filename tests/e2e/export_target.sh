# shellcheck shell=bash
# Checks that Enter never writes into the shown file when a name other than "Tavrune.txt" leads
# to the export file, shared by both programs' export_target scripts: the file stays as it was,
# no rows flash green, and the status bar says why. Sourced after the program's library; the
# script opens the export file under such names and calls export_target_checks for each.

folder="$E2E_WORK/logs"
mkdir -p "$folder"
export_file="$folder/Tavrune.txt"
seq -f 'entry %04g' 0 9 >"$export_file"
original="$E2E_WORK/original.txt"
cp "$export_file" "$original"

# export_target_checks WHAT: Enter on the shown page, then the checks; Esc ends the viewer.
export_target_checks() {
    expect_refused_enter "$1"
    cmp -s "$export_file" "$original" || check_failed "$1: Enter wrote into the shown file"
    expect_escape_ends_viewer
}
