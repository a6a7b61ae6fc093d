#!/usr/bin/env bash
# tools/screens.sh, as a reviewer runs it: one screenshot at each of the three window sizes,
# each as large as its window.
# Usage: screens.sh path/to/aisles. Exit 77 (skipped) where no X server can run.
set -uo pipefail

binary="${1:?usage: screens.sh path/to/aisles}"
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
tool="$(dirname "${BASH_SOURCE[0]}")/../../tools/screens.sh"

if ! AISLES_BINARY="$binary" bash "$tool" "$work/shots" --seconds 1 >"$work/screens.log" 2>&1; then
    echo "FAILED: tools/screens.sh did not take its screenshots:"
    cat "$work/screens.log"
    cat "$work"/shots/*.log 2>/dev/null
    exit 1
fi

status=0
for window in 540x960 1080x2340 1280x720; do
    shot="$work/shots/Game-$window.png"
    # The width and height from the PNG's header.
    if ! size="$(python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n"
print("%dx%d" % struct.unpack(">II", data[16:24]))' "$shot" 2>/dev/null)"; then
        echo "FAILED: no readable screenshot at $window"
        status=1
    elif [ "$size" != "$window" ]; then
        echo "FAILED: the screenshot at $window is $size"
        status=1
    else
        echo "screens: $window"
    fi
done
exit "$status"
