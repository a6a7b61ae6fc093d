#!/usr/bin/env bash
# The layers the build holds: the engine (src/platform) includes no game folder, and the game
# below the interface (core, persistence, simulation, meta, world, common) includes no menu
# from src/ui. Nothing but the window backend and the entry point includes the window backend.
# Prints every include that crosses a layer and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

game='core|persistence|simulation|ui|meta|world|common'
status=0

# check PATTERN MESSAGE PLACES...: every include of PATTERN in the C++ files below PLACES (missing ones skipped).
check() {
    local pattern=$1 message=$2; shift 2
    local places=() place found
    for place in "$@"; do [ -e "$place" ] && places+=("$place"); done
    [ ${#places[@]} -eq 0 ] && return 0
    found=$(grep -rnE --include='*.cpp' --include='*.h' "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)/" "${places[@]}" || true)
    if [ -n "$found" ]; then
        echo "$message:"
        echo "$found"
        status=1
    fi
}

check "$game" "the engine includes game code" src/platform
check "ui" "game code includes the interface" \
    src/core src/persistence src/simulation src/meta src/world src/common
check "platform/sdl" "code outside the window backend includes it" \
    src/core src/persistence src/simulation src/ui src/meta src/world src/common src/platform/headless \
    $(find src/platform -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h') src/platform/ui

[ "$status" -eq 0 ] && echo "layers: every include stays in its layer"
exit "$status"
