#!/bin/sh
# Installs what is missing, builds the Linux program (with AddressSanitizer and
# UndefinedBehaviorSanitizer), the Windows program and both packages, and runs every test:
# unit, headless scenarios, the Linux program and its Debian package under Xvfb, the Windows
# program and its zip under Wine.
set -eu
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES $TAVRUNE_TEST_PACKAGES
jobs="$(nproc)"

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DTAVRUNE_WERROR=ON \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-windows -j "$jobs"
(cd build-windows && cpack -G ZIP >/dev/null)

# The Debian package from a Release build of the program alone.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTAVRUNE_WERROR=ON \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package -j "$jobs" --target tavrune tavrune_data tavrune_package_files
(cd build-package && cpack -G DEB >/dev/null)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTAVRUNE_SANITIZE=ON -DTAVRUNE_WERROR=ON \
    -DTAVRUNE_WINDOWS_BUILD="$PWD/build-windows" -DTAVRUNE_PACKAGE_BUILD="$PWD/build-package" \
    >/dev/null
cmake --build build-test -j "$jobs"

ctest --test-dir build-test --output-on-failure -j "$jobs"
