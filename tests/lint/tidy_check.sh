#!/usr/bin/env bash
# Runs clang-tidy in parallel over every source of the core with the repository's .clang-tidy,
# and over the POSIX layer's with src/platform/.clang-tidy (its naming only), with the compile
# commands of a configured build; any finding fails.
# Usage: tidy_check.sh SOURCE_DIR BUILD_DIR CLANG_TIDY
set -euo pipefail
usage="usage: tidy_check.sh SOURCE_DIR BUILD_DIR CLANG_TIDY"
source_dir=${1:?$usage}
build_dir=${2:?$usage}
clang_tidy=${3:?$usage}
command -v "$clang_tidy" >/dev/null || {
    echo "clang-tidy is not installed ($clang_tidy)" >&2
    exit 1
}
[ -f "$build_dir/compile_commands.json" ] || {
    echo "no compile_commands.json in $build_dir" >&2
    exit 1
}
cd "$source_dir"
find src -path src/platform/win32 -prune -o -name '*.cpp' -print0 |
    xargs -0 -n 4 -P "$(nproc)" "$clang_tidy" -p "$build_dir" --quiet
