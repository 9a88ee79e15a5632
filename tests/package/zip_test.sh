#!/usr/bin/env bash
# The Windows zip: it holds exactly the program and its help text in one folder, the program's
# version resource names the package's version, and the program unpacked into a read-only
# folder runs under Wine as a normal user, keeping its state under the user's local
# application data (tests/package/portable_wine_run.sh).
# Usage: zip_test.sh ZIP
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/at_exit.sh
source "$here/../e2e/at_exit.sh"
# shellcheck source=tests/package/user_lib.sh
source "$here/user_lib.sh"
zip=${1:?usage: zip_test.sh ZIP}
[ -f "$zip" ] || { echo "FAIL: no package $zip" >&2; exit 1; }

top=$(basename "$zip" .zip)
listed=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
expected="$top/data/ $top/data/readme.txt $top/tavrune.exe "
if [ "$listed" != "$expected" ]; then
    echo "FAIL: the zip holds '$listed', expected '$expected'" >&2
    exit 1
fi

# The resource's strings are UTF-16: each value follows its name.
version=${top#tavrune-}
version=${version%-windows-x64}
unpacked=$(mktemp -d)
at_exit "rm -rf '$unpacked'"
zip_path=$(realpath "$zip")
(cd "$unpacked" && cmake -E tar xf "$zip_path")
resource=$(strings -el "$unpacked/$top/tavrune.exe")
for name in FileVersion ProductVersion; do
    value=$(grep -A1 -x "$name" <<<"$resource" | sed -n 2p)
    if [ "$value" != "$version" ]; then
        echo "FAIL: the version resource's $name is '$value', expected '$version'" >&2
        exit 1
    fi
done

as_test_user bash "$here/portable_wine_run.sh" "$(readable_copy "$zip")" || exit 1
echo "all checks passed"
