#!/bin/sh
# Installs what is missing, builds the Linux program (preset linux-release) and opens FILE in
# the viewer; a relative FILE names a file from the folder the script was called in.
set -eu
caller=$(pwd)
cd "$(dirname "$0")/.."
repository=$(pwd)
. tools/packages.sh
# shellcheck disable=SC2086
install_missing $TAVRUNE_LINUX_PACKAGES
cmake --preset linux-release >/dev/null
cmake --build --preset linux-release -j "$(nproc)"
cd "$caller"
exec "$repository/build/tavrune" "$@"
