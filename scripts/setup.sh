# shellcheck shell=bash disable=SC2034
# What the scripts share: the packages that each job needs, and building a preset.

unset CDPATH # or cd may go elsewhere, and print where
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

play_packages=(g++ cmake ninja-build libsdl2-dev binutils-m68k-linux-gnu binutils-z80)
powerpc_packages=(g++-powerpc-linux-gnu qemu-user)
test_packages=(googletest binutils-powerpc-linux-gnu xvfb xdotool x11-apps libx11-dev netpbm)
fuzz_packages=(clang libclang-rt-dev)
lint_packages=(clang-format clang-tidy)

is_installed() {
    dpkg-query --show --showformat='${db:Status-Status}\n' "$1" 2>/dev/null | grep -qx installed
}

# Installs those of the named Debian packages that are missing.
require() {
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian, so nothing is installed for you. You need your system's own: $*" >&2
        return
    fi

    local package missing=() as_root=()
    for package in "$@"; do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "There is no sudo here. As root, run: apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

# build_programs <preset>: just the two programs and the demo, which need none of the test tools.
build_programs() (
    cd "$project" || exit
    [ -f "build/$1/build.ninja" ] || cmake --preset "$1" -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset "$1" --target dorvalisk dorvalisk-lite demo
)

# build_preset <preset>: all of it, the tests included.
build_preset() (
    cd "$project" || exit
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
)

run_suite() (
    echo "== $1"
    build_preset "$1"
    cd "$project" || exit
    ctest --preset "$1" --parallel "$(getconf _NPROCESSORS_ONLN)"
)
