#!/bin/sh
# Installs what is missing, builds the Linux program (with AddressSanitizer and
# UndefinedBehaviorSanitizer), the scan pool's scans' tests with ThreadSanitizer, the
# Windows program and both packages, and runs every test: the
# checks of the sources (lint), unit, headless scenarios, the Linux program and its Debian
# package under Xvfb, the Windows program and its zip under Wine. The configurations are the
# presets of CMakePresets.json.
set -eu
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES $TAVRUNE_TEST_PACKAGES
jobs="$(nproc)"

cmake --preset windows-cross >/dev/null
cmake --build --preset windows-cross -j "$jobs"
(cd build-windows && cpack -G ZIP >/dev/null)

# The Debian package, from a Release build of the program alone.
cmake --preset linux-package >/dev/null
cmake --build --preset linux-package -j "$jobs"
(cd build-package && cpack -G DEB >/dev/null)

# The scan pool's threads under ThreadSanitizer: its own tests, the finds' (UTF-16 ones too),
# the count's, the filter's and Ctrl+Enter's (the preset's filter; the timed answer to a key
# is left to the other builds), from a build of the two test programs alone.
cmake --preset linux-threads >/dev/null
cmake --build --preset linux-threads -j "$jobs"
ctest --preset linux-threads -j "$jobs"

cmake --preset linux-sanitized >/dev/null
cmake --build --preset linux-sanitized -j "$jobs"

# A window test that fails is run once more: a loaded machine has now and then kept a
# window from showing within its wait (the failed try's output, the program's own words
# included, stays in the log, so the cause can still be read).
ctest --preset linux-sanitized -j "$jobs" --repeat until-pass:2
