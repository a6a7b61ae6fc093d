#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# Sourced by run.sh and test.sh; pass "test" to include what the tests need as well.
set -euo pipefail

aisles_packages=(
    cmake g++ make pkg-config
    libglm-dev nlohmann-json3-dev librecast-dev libstb-dev libicu-dev
    libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev
    fonts-dejavu-core fonts-noto-cjk
)
aisles_test_packages=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format
    xvfb xauth libgl1-mesa-dri python3
    appstream desktop-file-utils clang-tidy
)

aisles_ensure_deps() {
    local wanted=("${aisles_packages[@]}")
    if [ "${1:-}" = "test" ]; then wanted+=("${aisles_test_packages[@]}"); fi
    local missing=()
    local pkg
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
