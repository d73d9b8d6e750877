# Shared by the scripts: install what is missing, then configure and build a tree.
# shellcheck shell=bash

VANTREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VANTREL_JOBS=${VANTREL_JOBS:-$(nproc)}

# Debian packages the build, the tests and the desktop program need.
VANTREL_PACKAGES=(cmake make g++ libgtest-dev libgmock-dev libcli11-dev qt6-base-dev
                  nlohmann-json3-dev clang libclang-rt-14-dev python3)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "${VANTREL_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Some packages are missing. Install them with:"
        echo "  sudo apt-get install ${missing[*]}"
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
}

# build_tree DIR [cmake options...]; BUILD_TARGET limits the build to one target.
build_tree() {
    local dir=$1
    shift
    cmake -S "$VANTREL_ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$VANTREL_JOBS" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}
