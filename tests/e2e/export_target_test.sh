#!/usr/bin/env bash
# The Linux program under Xvfb on the export file reached through a symbolic link and through a
# hard link: Enter writes nothing into it (tests/e2e/export_target.sh).
# Usage: export_target_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/export_target.sh
source "$(dirname "$0")/export_target.sh"
use_program "${1:?usage: export_target_test.sh PATH_TO_TAVRUNE}"

ln -s Tavrune.txt "$folder/link.log"
ln "$export_file" "$folder/hard.log"

start_xvfb
prepare_program
open_window "$folder/link.log" 900 619
export_target_checks "symbolic link"
open_window "$folder/hard.log" 900 619
export_target_checks "hard link"
finish
