#!/usr/bin/env bash
# Holds the seam as wide as its users: every name the POSIX api headers declare (a constant, macro,
# type, function or record field) must be used by the core, the core's tests, the benchmarks or a
# backend, or be needed by another api declaration; names only the layer uses live in its own
# headers. Every api header has its row in ARCHITECTURE.md's table of them.
# Usage: check_api_use.sh ROOT (holding src, tests, bench and ARCHITECTURE.md).
set -euo pipefail
root="${1:?usage: check_api_use.sh ROOT}"
api_dir="$root/src/platform/posix"

# Names kept although no user outside the layer reads them, each with its reason.
declare -A allowed=(
    [api_types.h:hdc]="PAINTSTRUCT: EndPaint closes the DC that the core's record carries back"
    [api_types.h:lParam]="MSG: DispatchMessageW reads it from the record the core passes back"
    [api_types.h:rcPaint]="PAINTSTRUCT: the update area BeginPaint reports (the layer's tests)"
    [api_text_extent.h:cy]="SIZE: GetTextExtentPoint32W's height, beside the width the core reads"
    [api_files.h:dwFileAttributes]="BY_HANDLE_FILE_INFORMATION: tells a folder (the layer's tests)"
    [api_files.h:nNumberOfLinks]="BY_HANDLE_FILE_INFORMATION: shows the probe file has no name left"
)

# Source text without line comments, so a name in a comment is no use.
text_of() {
    [ "$#" -eq 0 ] && return 0
    sed 's://.*$::' "$@"
}

# The users: the core, its tests and the benchmarks (built against platform/win32.h on both
# platforms) and the two backends. The layer's own files and tests are not users.
mapfile -t users < <(
    find "$root/src" -path "$root/src/platform" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print
    find "$root/src/platform/posix/x11" "$root/src/platform/posix/headless" "$root/bench" \
        "$root/tests" \( -path "$root/tests/platform/posix" -o -path "$root/tests/platform/x11" \) \
        -prune -o \( -name '*.cpp' -o -name '*.h' \) -print 2>/dev/null
)
user_text=$(text_of "${users[@]}")
api_text=$(text_of "$api_dir"/api*.h)

# Every declared name as "kind name header": kind is field for a record's member, else name.
declarations() {
    for header in "$api_dir"/api*.h; do
        text_of "$header" | awk -v header="$(basename "$header")" '
            function last_word(line,    words, count) {
                count = split(line, words, /[ *&]+/)
                return words[count]
            }
            /^#define [A-Za-z_]/ { name = $2; sub(/\(.*/, "", name); print "name", name, header; next }
            /^constexpr / { line = $0; sub(/ *=.*/, "", line); print "name", last_word(line), header; next }
            /^using [A-Za-z_]/ { print "name", $2, header; next }
            /^(struct|union) [A-Za-z_]/ {
                name = $2; sub(/[;{].*/, "", name); print "name", name, header
                if ($0 ~ /\{/) depth = 1
                next
            }
            depth > 0 && /\{/ { depth++; next }
            depth > 0 && /^ *\} *[A-Za-z_]+;/ { depth--; name = $0; gsub(/[ };]/, "", name); print "field", name, header; next }
            depth > 0 && /\}/ { depth--; next }
            depth > 0 && /;/ { line = $0; sub(/\[.*/, "", line); sub(/;.*/, "", line); print "field", last_word(line), header; next }
            /^[A-Za-z_][A-Za-z0-9_ *]* [*&]*[A-Za-z_][A-Za-z0-9_]*\(/ {
                line = $0; sub(/\(.*/, "", line); print "name", last_word(line), header; next
            }'
    done
}

failures=0
while read -r kind name header; do
    if [ "$kind" = field ]; then
        pattern="(\.|->)$name\b"
    else
        pattern="\b$name\b"
    fi
    grep -qP "$pattern" <<<"$user_text" && continue
    [ -n "${allowed[$header:$name]+set}" ] && continue
    # A type or macro that other api declarations are written with is needed by them.
    if [ "$kind" = name ] && [ "$(grep -cP "\b$name\b" <<<"$api_text")" -gt 1 ]; then
        continue
    fi
    echo "$header: $name is used by no core, test or backend file (move it to the layer's headers or remove it)" >&2
    failures=$((failures + 1))
done < <(declarations)

# An entry whose header is there but no longer declares the name is stale.
for entry in "${!allowed[@]}"; do
    header="$api_dir/${entry%%:*}"
    [ -f "$header" ] || continue
    if ! text_of "$header" | grep -qP "\b${entry#*:}\b"; then
        echo "$entry: allowed, but no longer declared (drop its entry)" >&2
        failures=$((failures + 1))
    fi
done

for header in "$api_dir"/api_*.h; do
    name=$(basename "$header")
    if ! grep -q "^| \`$name\` |" "$root/ARCHITECTURE.md"; then
        echo "$name: no row in ARCHITECTURE.md's table of the api headers" >&2
        failures=$((failures + 1))
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures finding(s) on the api headers" >&2
    exit 1
fi
