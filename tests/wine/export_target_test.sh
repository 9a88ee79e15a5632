#!/usr/bin/env bash
# The Windows program under Wine on the export file named with a trailing dot and with a
# trailing blank, which Windows drops: Enter writes nothing into it
# (tests/e2e/export_target.sh).
# Usage: export_target_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/export_target.sh
source "$(dirname "$0")/../e2e/export_target.sh"
use_program "${1:?usage: export_target_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
open_window "$export_file." 900 619
export_target_checks "trailing dot"
open_window "$export_file " 900 619
export_target_checks "trailing blank"
finish
