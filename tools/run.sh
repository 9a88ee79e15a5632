#!/bin/sh
# Installs what is missing, builds the Linux program (preset linux-release) and opens FILE in
# the viewer.
set -eu
cd "$(dirname "$0")/.."
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES
cmake --preset linux-release >/dev/null
cmake --build --preset linux-release -j "$(nproc)"
exec ./build/tavrune "$@"
