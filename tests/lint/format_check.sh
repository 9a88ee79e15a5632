#!/usr/bin/env bash
# Fails when a C++ source or header of the repository differs from what clang-format makes of
# it under the repository's .clang-format.
# Usage: format_check.sh SOURCE_DIR CLANG_FORMAT
set -euo pipefail
source_dir=${1:?usage: format_check.sh SOURCE_DIR CLANG_FORMAT}
clang_format=${2:?usage: format_check.sh SOURCE_DIR CLANG_FORMAT}
command -v "$clang_format" >/dev/null || {
    echo "clang-format is not installed ($clang_format)" >&2
    exit 1
}
cd "$source_dir"
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 "$clang_format" --dry-run --Werror
