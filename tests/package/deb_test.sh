#!/usr/bin/env bash
# The Debian package: lintian finds no error; it holds the program, the help text, the desktop
# entry, the icons and the manual page; its dependencies were computed. It is installed (with
# TAVRUNE_INSTALL_PACKAGE=1, as CI does; otherwise unpacked into a private root), answers
# --version and --help without a display, and runs as a normal user under Xvfb, keeping its
# state in that user's configuration folder (tests/package/installed_run.sh).
# Usage: deb_test.sh PACKAGE_BUILD_DIR VERSION
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/at_exit.sh
source "$here/../e2e/at_exit.sh"
# shellcheck source=tests/package/user_lib.sh
source "$here/user_lib.sh"
build=${1:?usage: deb_test.sh PACKAGE_BUILD_DIR VERSION}
version=${2:?usage: deb_test.sh PACKAGE_BUILD_DIR VERSION}
deb="$build/tavrune_${version}_$(dpkg --print-architecture).deb"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ -f "$deb" ] || { echo "FAIL: no package $deb" >&2; exit 1; }

lintian --fail-on error "$deb" || fail "lintian reports errors"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tavrune ./usr/share/tavrune/readme.txt \
    ./usr/share/applications/tavrune.desktop ./usr/share/man/man1/tavrune.1.gz \
    ./usr/share/doc/tavrune/copyright ./usr/share/doc/tavrune/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qxF "./usr/share/icons/hicolor/${size}x$size/apps/tavrune.png" <<<"$contents" ||
        fail "the package lacks the ${size}x$size icon"
done
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/tavrune.desktop)
grep -qx 'Exec=tavrune %f' <<<"$entry" || fail "the desktop entry does not start tavrune %f"
grep -qx 'Icon=tavrune' <<<"$entry" || fail "the desktop entry names another icon"
grep -q '^MimeType=.*text/plain;' <<<"$entry" || fail "the desktop entry does not open text files"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libx11' <<<"$depends" || fail "Depends names no X library: '$depends'"

if [ "${TAVRUNE_INSTALL_PACKAGE:-0}" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends --reinstall \
        "$(readlink -f "$deb")" >/dev/null || { echo "FAIL: cannot install $deb" >&2; exit 1; }
    program=/usr/bin/tavrune
else
    root=$(mktemp -d "${TMPDIR:-/tmp}/tavrune-root.XXXXXX")
    at_exit "rm -rf '$root'"
    chmod 755 "$root"
    dpkg-deb -x "$deb" "$root"
    program="$root/usr/bin/tavrune"
    echo "unpacked into $root (set TAVRUNE_INSTALL_PACKAGE=1 to install it)"
fi

got=$(env -u DISPLAY "$program" --version)
code=$?
[ "$code" = 0 ] || fail "--version exited with $code"
[ "$got" = "tavrune $version" ] || fail "--version printed '$got'"
got=$(env -u DISPLAY "$program" --help)
code=$?
[ "$code" = 0 ] || fail "--help exited with $code"
[ "$(head -n 1 <<<"$got")" = "Usage: tavrune [FILE]" ] || fail "--help printed '$got'"

as_test_user bash "$here/installed_run.sh" "$program" || fail "the installed program's run"

[ "$failures" = 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "all checks passed"
