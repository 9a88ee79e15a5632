#!/usr/bin/env bash
# Runs shellcheck over every shell script of the repository, following the files they source.
# Usage: shell_check.sh SOURCE_DIR SHELLCHECK
set -euo pipefail
source_dir=${1:?usage: shell_check.sh SOURCE_DIR SHELLCHECK}
shellcheck=${2:?usage: shell_check.sh SOURCE_DIR SHELLCHECK}
command -v "$shellcheck" >/dev/null || {
    echo "shellcheck is not installed ($shellcheck)" >&2
    exit 1
}
cd "$source_dir"
{
    find . -path './build*' -prune -o -name '*.sh' -print0
    printf '%s\0' .ci/run
} | xargs -0 "$shellcheck" -x
