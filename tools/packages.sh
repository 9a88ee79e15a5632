# shellcheck shell=sh
# Debian packages the build and the tests need, and a function that installs the missing ones.
# Sourced by tools/run.sh and tools/test.sh.

# Read by the scripts that source this file.
# shellcheck disable=SC2034
TAVRUNE_LINUX_PACKAGES="g++ cmake make pkg-config googletest libgtest-dev libbenchmark-dev
    libpcre2-dev libx11-dev libxext-dev libxrandr-dev libxkbcommon-dev libfontconfig-dev
    libfreetype-dev libxtst-dev fonts-liberation fonts-dejavu-core fonts-wqy-microhei unicode-data"
# shellcheck disable=SC2034
TAVRUNE_TEST_PACKAGES="xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils openbox wmctrl
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-wine
    clang-format clang-tidy shellcheck dpkg-dev lintian bindfs strace xclip x11-xkb-utils"

# Installs those of the given packages that are not installed yet.
install_missing() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    sudo_prefix=""
    [ "$(id -u)" -ne 0 ] && sudo_prefix="sudo"
    echo "Installing:$missing"
    $sudo_prefix apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo_prefix apt-get install -y --no-install-recommends $missing
}
