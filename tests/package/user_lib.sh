# shellcheck shell=bash
# Running a part of a package test as a normal user, with a clean environment and a home of
# its own: as root, as the user tavrune-e2e (made when missing); otherwise as oneself with a
# fresh temporary home, so one's own configuration is left alone. Sourced by the package tests.

TEST_USER=tavrune-e2e

# as_test_user COMMAND...: runs the command as that user; its exit code is the command's.
as_test_user() {
    if [ "$(id -u)" -ne 0 ]; then
        local home
        home=$(mktemp -d "${TMPDIR:-/tmp}/tavrune-home.XXXXXX")
        env -i HOME="$home" USER="$(id -un)" PATH="$PATH" TMPDIR="${TMPDIR:-/tmp}" "$@"
        local code=$?
        rm -rf "$home"
        return "$code"
    fi
    id -u "$TEST_USER" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$TEST_USER"
    local home
    home=$(getent passwd "$TEST_USER" | cut -d: -f6)
    # A fresh start each time: no configuration from an earlier run.
    rm -rf "$home/.config/tavrune"
    setpriv --reuid="$TEST_USER" --regid="$TEST_USER" --init-groups \
        env -i HOME="$home" USER="$TEST_USER" PATH="$PATH" TMPDIR=/tmp "$@"
}

# A copy of a file that the test user can read, in a folder removed at exit; prints its path.
readable_copy() {
    local folder
    folder=$(mktemp -d "${TMPDIR:-/tmp}/tavrune-package.XXXXXX")
    at_exit "rm -rf '$folder'"
    chmod 755 "$folder"
    cp "$1" "$folder/"
    chmod 644 "$folder/$(basename "$1")"
    echo "$folder/$(basename "$1")"
}
