#!/usr/bin/env bash
# Windows build check: cross-builds the program and the unit tests with mingw-w64 into
# build-windows (warnings are errors), runs the unit tests under Wine and prints the result.
# Expects the packages of tools/packages.sh to be installed. Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build="build-windows"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

step() {
    local name=$1
    shift
    if "$@" >"$log" 2>&1; then
        echo "windows: $name: ok"
        return 0
    fi
    cat "$log"
    echo "windows: $name: FAILED"
    exit 1
}

step configure cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DTAVRUNE_WERROR=ON -DCMAKE_BUILD_TYPE=Release
step build cmake --build "$build" -j "$(nproc)"
for file in tavrune.exe tavrune_unit_tests.exe data/readme.txt; do
    [ -f "$build/$file" ] || { echo "windows: build: $build/$file missing"; exit 1; }
done

# The program needs only the system's DLLs and carries its icon and as-invoker manifest.
imports=$(x86_64-w64-mingw32-objdump -p "$build/tavrune.exe" | awk '/DLL Name:/ {print $3}' |
    tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
if [ "$imports" != "gdi32.dll kernel32.dll msvcrt.dll shell32.dll user32.dll " ]; then
    echo "windows: tavrune.exe imports $imports"
    exit 1
fi
resources=$(x86_64-w64-mingw32-windres -i "$build/tavrune.exe" -O rc)
if ! grep -q 'Name: 1000\.' <<<"$resources" || ! grep -q 'asInvoker' <<<"$resources"; then
    echo "windows: tavrune.exe lacks icon 1000 or the as-invoker manifest"
    exit 1
fi
echo "windows: program imports and resources: ok"

if bash tests/wine/run_unit_tests.sh "$build" >"$log" 2>&1; then
    grep -E '^\[(==========|  PASSED  )\]' "$log"
    echo "windows: unit tests under Wine: ok"
else
    grep -vE '^\[ +(RUN|OK) +\]' "$log"
    echo "windows: unit tests under Wine: FAILED"
    exit 1
fi
