#!/bin/sh
# Installs what is missing, builds the Linux program (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and the Windows program, and runs every test:
# unit, headless scenarios, the Linux program under Xvfb, the Windows program under Wine.
set -eu
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES $TAVRUNE_TEST_PACKAGES
jobs="$(nproc)"

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DTAVRUNE_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-windows -j "$jobs"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAVRUNE_SANITIZE=ON -DTAVRUNE_WERROR=ON \
    -DTAVRUNE_WINDOWS_BUILD="$PWD/build-windows" >/dev/null
cmake --build build-test -j "$jobs"

ctest --test-dir build-test --output-on-failure -j "$jobs"
