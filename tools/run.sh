#!/bin/sh
# Installs what is missing, builds the Linux program and opens FILE in the viewer.
set -eu
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tavrune -j "$(nproc)"
exec ./build/tavrune "$@"
