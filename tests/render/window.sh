#!/usr/bin/env bash
# The game in a real window under a virtual X server: it must open, draw frames for three
# seconds of game time and leave a screenshot that shows a picture, not an empty screen.
# Usage: window.sh path/to/aisles. Exit 77 (skipped) where no X server can run.
set -uo pipefail

binary="${1:?usage: window.sh path/to/aisles}"
# A picture of the test scene has hundreds of colours; a cleared screen has one.
readonly kFewestColours=50
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"

# Counts the colours of a PNG, checking its size on the way.
count_colours() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
pos, idat, width, height, kind = 8, b"", 0, 0, 0
while pos < len(data):
    length, tag = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if tag == b"IHDR":
        width, height, depth, kind = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and kind in (2, 6), "unexpected pixel format"
    elif tag == b"IDAT":
        idat += body
    pos += 12 + length
channels = 4 if kind == 6 else 3
raw = zlib.decompress(idat)
stride = width * channels
rows, previous = [], bytearray(stride)
for y in range(height):
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    method = raw[y * (stride + 1)]
    for x in range(stride):
        left = line[x - channels] if x >= channels else 0
        up = previous[x]
        corner = previous[x - channels] if x >= channels else 0
        if method == 1: line[x] = (line[x] + left) & 255
        elif method == 2: line[x] = (line[x] + up) & 255
        elif method == 3: line[x] = (line[x] + (left + up) // 2) & 255
        elif method == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(bytes(line))
    previous = line
colours = {row[x:x + 3] for row in rows for x in range(0, stride, channels)}
print(width, height, len(colours))
PY
}

# Runs the game with the given scene and checks that it left a screenshot.
run_scene() {
    local scene="$1" shot="$work/$1.png"
    if ! AISLES_SCENE="$scene" xvfb-run -a -s "-screen 0 $kScreen" \
        "$binary" --seconds 3 --screenshot "$shot" --data-dir "$work/data-$scene" >"$work/$scene.log" 2>&1; then
        echo "FAILED: the game did not run in a window with the $scene scene:"
        cat "$work/$scene.log"
        return 1
    fi
    grep -E "^\[info\] Window:" "$work/$scene.log"
    if [ ! -s "$shot" ]; then
        echo "FAILED: no screenshot was written for the $scene scene"
        return 1
    fi
}

# Checks that a scene's screenshot is the window's size and shows a picture.
check_picture() {
    local scene="$1" size width height colours
    if ! size="$(count_colours "$work/$scene.png")"; then
        echo "FAILED: the $scene scene left no readable screenshot"
        return 1
    fi
    read -r width height colours <<<"$size"
    if [ "$width" != 540 ] || [ "$height" != 960 ]; then
        echo "FAILED: the screenshot of the $scene scene is ${width}x${height}, not the 540x960 window"
        return 1
    fi
    if [ "$colours" -lt "$kFewestColours" ]; then
        echo "FAILED: the screenshot of the $scene scene has only $colours colours: nothing was drawn"
        return 1
    fi
    echo "window: the $scene scene drew ${width}x${height} pixels in $colours colours"
}

# Records three seconds of the game, a shot a second, and checks that every shot is there.
check_recording() {
    local shots="$work/recording" count
    if ! xvfb-run -a -s "-screen 0 $kScreen" "$binary" --seconds 3 --record "$shots" --record-every 1 \
        --data-dir "$work/data-recording" >"$work/recording.log" 2>&1; then
        echo "FAILED: the game did not run in a window while recording:"
        cat "$work/recording.log"
        return 1
    fi
    count="$(find "$shots" -name 'shot_*.png' -size +0 | wc -l)"
    if [ "$count" -lt 3 ]; then
        echo "FAILED: three seconds recorded a shot a second left $count shots"
        return 1
    fi
    echo "window: three seconds recorded in $count shots"
}

status=0
for scene in Game RenderTest; do
    if run_scene "$scene"; then check_picture "$scene" || status=1; else status=1; fi
done
check_recording || status=1
exit "$status"
