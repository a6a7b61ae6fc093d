#!/usr/bin/env bash
# Screenshots of the game at the three window sizes every screen must fit (a small phone, a
# tall phone, a landscape desktop), for reviewers to look at.
# Usage: tools/screens.sh OUTDIR [--lang CODE] [--seconds S] [-- more game options]
# Leaves OUTDIR/<scene>-<W>x<H>[-<lang>].png with the game's log beside each. Every size starts
# from a fresh save unless the game options name a --data-dir. AISLES_BINARY names the game
# (default build/aisles), AISLES_SCENE the scene (default Game).
set -euo pipefail

readonly windows=(540x960 1080x2340 1280x720)

usage() {
    echo "usage: $0 OUTDIR [--lang CODE] [--seconds S] [-- more game options]" >&2
    exit 2
}

[ $# -ge 1 ] || usage
out="$1"
shift
lang=""
seconds=3
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
    --lang)
        [ $# -ge 2 ] || usage
        lang="$2"
        shift 2
        ;;
    --seconds)
        [ $# -ge 2 ] || usage
        seconds="$2"
        shift 2
        ;;
    --)
        shift
        extra=("$@")
        break
        ;;
    *) usage ;;
    esac
done

binary="${AISLES_BINARY:-$(dirname "$0")/../build/aisles}"
if [ ! -x "$binary" ]; then
    echo "no game at $binary: build it first (cmake --build build)" >&2
    exit 1
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is missing: apt-get install xvfb xauth libgl1-mesa-dri" >&2
    exit 1
fi

mkdir -p "$out"
scene="${AISLES_SCENE:-Game}"
saves="$(mktemp -d "${TMPDIR:-/tmp}/aisles-screens-XXXXXX")"
trap 'rm -rf "$saves"' EXIT

status=0
for window in "${windows[@]}"; do
    name="$scene-$window${lang:+-$lang}"
    # The game's own options first, so that the reviewer's extra ones win where they repeat.
    options=(--window "$window" --seconds "$seconds" --screenshot "$out/$name.png" --data-dir "$saves/$window")
    if [ -n "$lang" ]; then options+=(--lang "$lang"); fi
    rm -f "$out/$name.png"
    if AISLES_SCENE="$scene" xvfb-run -a -s "-screen 0 ${window}x24" \
        "$binary" "${options[@]}" "${extra[@]}" >"$out/$name.log" 2>&1 && [ -s "$out/$name.png" ]; then
        echo "$out/$name.png"
    else
        echo "FAILED at $window: no screenshot, see $out/$name.log" >&2
        status=1
    fi
done
exit "$status"
