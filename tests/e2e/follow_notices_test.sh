#!/usr/bin/env bash
# The Linux program following a live log with its poll switched off (TAVRUNE_FOLLOW_WAKE=
# notices), so only the folder's change notices can show a change: the shared follow checks,
# a writer's burst, then a rename and re-create rotation seen through the folder's watch.
# Usage: follow_notices_test.sh PATH_TO_TAVRUNE
set -u
# shellcheck source=tests/e2e/linux_lib.sh
source "$(dirname "$0")/linux_lib.sh"
# shellcheck source=tests/e2e/follow.sh
source "$(dirname "$0")/follow.sh"
use_program "${1:?usage: follow_notices_test.sh PATH_TO_TAVRUNE}"
follow_by_notices_alone
finish
