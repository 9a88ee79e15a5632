#!/usr/bin/env bash
# Holds the core's layer order: each folder of src includes only its own headers, those of
# the folders below it and "platform/win32.h"; no core file includes a platform header.
# Usage: check_layers.sh SRC_DIR; prints every offending include and exits 1 if there is one.
set -euo pipefail
src="${1:?usage: check_layers.sh SRC_DIR}"

# The order, lowest first; folders on one line are peers and may not include each other.
layers=(
    "state"
    "regex"
    "paging"
    "search mouse"
    "display"
    "document"
    "config"
    "app"
)

declare -A rank
for level in "${!layers[@]}"; do
    for folder in ${layers[$level]}; do
        rank[$folder]=$level
    done
done

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

for dir in "$src"/*/; do
    folder=$(basename "$dir")
    [ "$folder" = platform ] && continue
    if [ -z "${rank[$folder]+set}" ]; then
        fail "$folder: a folder outside the layer order (add it to tools/check_layers.sh)"
        continue
    fi
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        include=${rest#*:}
        where="${file#"$src"/}:$line"
        if [[ $include =~ \#include\ *\<([^>]*)\> ]]; then
            header=${BASH_REMATCH[1]}
            # The core uses the C++ standard library only: no .h names, no folders.
            if [[ $header == *.h || $header == */* ]]; then
                fail "$where: platform header <$header> outside src/platform"
            fi
        elif [[ $include =~ \#include\ *\"([^\"]*)\" ]]; then
            header=${BASH_REMATCH[1]}
            used=${header%%/*}
            if [ "$header" = platform/win32.h ] || [ "$used" = "$folder" ]; then
                continue
            elif [ "$used" = platform ]; then
                fail "$where: \"$header\"; the core reaches the platform only through platform/win32.h"
            elif [ -z "${rank[$used]+set}" ] || [ "${rank[$used]}" -ge "${rank[$folder]}" ]; then
                fail "$where: $folder includes \"$header\", which is not below it"
            fi
        fi
    done < <(grep -rn '^[[:space:]]*#[[:space:]]*include' "$dir" --include='*.h' --include='*.cpp' || true)
done

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) against the layer order" >&2
    exit 1
fi
