#!/usr/bin/env bash
# The Linux program's export on a full disk, played by a file-size limit
# (tests/e2e/export_full_disk.sh).
# Usage: export_full_disk_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/export_full_disk.sh
source "$(dirname "$0")/export_full_disk.sh"
use_program "${1:?usage: export_full_disk_test.sh PATH_TO_TAVRUNE}"

start_xvfb
prepare_program
export_full_disk_checks
finish
