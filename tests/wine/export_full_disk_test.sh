#!/usr/bin/env bash
# The Windows program's export on a full disk under Wine, played by a file-size limit on the
# Wine process (tests/e2e/export_full_disk.sh).
# Usage: export_full_disk_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/export_full_disk.sh
source "$(dirname "$0")/../e2e/export_full_disk.sh"
use_program "${1:?usage: export_full_disk_test.sh BUILD_WINDOWS_DIR}"

start_xvfb
prepare_program
export_full_disk_checks
finish
