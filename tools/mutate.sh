#!/usr/bin/env bash
# A mutation pass: applies each mutation of a list to the source, one at a time, rebuilds the
# unit and scenario tests, runs them and reports the mutations no test caught. Not part of the
# test command. Usage: mutate.sh BUILD_DIR [LIST] (a configured linux-sanitized or linux-release
# build; LIST defaults to tools/mutations.tsv); MUTATE_JOBS sets the build's parallelism (6).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: mutate.sh BUILD_DIR [LIST]}" && pwd)
list=${2:-$root/tools/mutations.tsv}
jobs=${MUTATE_JOBS:-6}

saved=""
target=""
restore() {
    if [ -n "$saved" ]; then
        cp "$saved" "$target"
        rm -f "$saved"
        saved=""
    fi
}
trap restore EXIT
# An interrupted pass still puts the mutated file back.
trap 'exit 130' INT TERM

# Whether the tests pass on the source as it is now; the build's output goes to the log.
tests_pass() {
    cmake --build "$build" -j "$jobs" --target tavrune_unit_tests tavrune_scenario_tests \
        >>"$build/mutate.log" 2>&1 || return 2
    "$build/tavrune_unit_tests" --gtest_brief=1 --gtest_fail_fast >>"$build/mutate.log" 2>&1 &&
        (cd "$build" && ./tavrune_scenario_tests --gtest_brief=1 --gtest_fail_fast) \
            >>"$build/mutate.log" 2>&1
}

: >"$build/mutate.log"
tests_pass || {
    echo "the tests fail without a mutation (see $build/mutate.log)" >&2
    exit 1
}

total=0 killed=0 unbuilt=0
survivors=()
while IFS=$'\t' read -r file original mutated; do
    [[ -z $file || $file == \#* ]] && continue
    original=${original//\\n/$'\n'}
    mutated=${mutated//\\n/$'\n'}
    target="$root/$file"
    text=$(<"$target")
    rest=${text//"$original"/}
    if [ $((${#text} - ${#rest})) -ne ${#original} ]; then
        echo "$file: the text to mutate is not there exactly once: $original" >&2
        exit 1
    fi
    saved=$(mktemp)
    cp "$target" "$saved"
    printf '%s\n' "${text/"$original"/"$mutated"}" >"$target"
    total=$((total + 1))
    status=0
    tests_pass || status=$?
    restore
    case $status in
    0) survivors+=("$file: $original -> $mutated") ;;
    2) unbuilt=$((unbuilt + 1)) ;;
    *) killed=$((killed + 1)) ;;
    esac
done <"$list"

# Leave the build as the source is.
cmake --build "$build" -j "$jobs" --target tavrune_unit_tests tavrune_scenario_tests >/dev/null

built=$((total - unbuilt))
echo "$killed of $built mutations caught ($unbuilt of $total did not build)"
for survivor in "${survivors[@]}"; do
    echo "survived: $survivor"
done
