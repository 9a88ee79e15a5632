#!/bin/sh
# Installs what is missing, builds the Linux program (with AddressSanitizer and
# UndefinedBehaviorSanitizer) and the Windows program, and runs every test: the checks of the
# sources (lint), unit, headless scenarios, the Linux program under Xvfb, the Windows program
# under Wine. The configurations are the presets of CMakePresets.json.
set -eu
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES $TAVRUNE_TEST_PACKAGES
jobs="$(nproc)"

cmake --preset windows-cross >/dev/null
cmake --build --preset windows-cross -j "$jobs"

cmake --preset linux-sanitized >/dev/null
cmake --build --preset linux-sanitized -j "$jobs"

ctest --preset linux-sanitized -j "$jobs"
