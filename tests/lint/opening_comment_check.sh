#!/usr/bin/env bash
# Fails when a C++ file or a shell script of the repository does not open with a comment that
# says what it is for: a C++ file's first line is a // comment, a script's first line after its
# #! line is a # comment.
# Usage: opening_comment_check.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: opening_comment_check.sh SOURCE_DIR}
cd "$source_dir"
failures=0
while IFS= read -r -d '' file; do
    case "$file" in
    *.sh) first=$(grep -v -m 1 '^#!' "$file" || true) marker='# ' ;;
    *) first=$(head -n 1 "$file") marker='// ' ;;
    esac
    if [[ $first != "$marker"* ]]; then
        echo "$file: no opening comment" >&2
        failures=$((failures + 1))
    fi
done < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' \) -print0)
if [ "$failures" -gt 0 ]; then
    echo "$failures file(s) without an opening comment" >&2
    exit 1
fi
