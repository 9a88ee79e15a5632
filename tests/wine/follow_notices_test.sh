#!/usr/bin/env bash
# The Windows program under Wine following a live log with its poll switched off
# (TAVRUNE_FOLLOW_WAKE=notices), so a change shows only through ReadDirectoryChangesW on the
# folder: the shared follow checks, a writer's burst, and a rename and re-create rotation.
# Usage: follow_notices_test.sh BUILD_WINDOWS_DIR
set -u
# shellcheck source=tests/wine/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/follow.sh
source "$(dirname "$0")/../e2e/follow.sh"
use_program "${1:?usage: follow_notices_test.sh BUILD_WINDOWS_DIR}"
follow_by_notices_alone
finish
