#!/usr/bin/env bash
# Runs the cross-built unit tests against the real Windows runtime under Wine, in a fresh
# prefix. Usage: run_unit_tests.sh BUILD_WINDOWS_DIR [GTEST_ARGS...]; exits with their status.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run_unit_tests.sh BUILD_WINDOWS_DIR [GTEST_ARGS...]}" && pwd)
shift
tests="$build/tavrune_unit_tests.exe"
[ -f "$tests" ] || { echo "missing $tests" >&2; exit 2; }

# shellcheck source=tests/wine/wine_prefix.sh
source "$here/wine_prefix.sh"
wine_prefix_create

# The tests write their fixtures under the Windows temporary folder, inside the prefix.
status=0
(cd "$build" && "$WINE" "$tests" "$@") || status=$?
exit "$status"
