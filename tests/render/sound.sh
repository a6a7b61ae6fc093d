#!/usr/bin/env bash
# The game's sound reaches the audio device: SDL's disk driver stands in for a sound card and
# writes what the mixer plays to a file, which must hold the music, not silence.
# Usage: sound.sh path/to/aisles. Exit 77 (skipped) where no X server can run.
set -uo pipefail

binary="${1:?usage: sound.sh path/to/aisles}"
# 16-bit samples; the music plays at about a third of full scale. Dither or a click is far below.
readonly kLoudestSilence=500
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"

if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw" xvfb-run -a -s "-screen 0 $kScreen" \
    "$binary" --seconds 3 --data-dir "$work/data" >"$work/game.log" 2>&1; then
    echo "FAILED: the game did not run with the recording audio driver:"
    cat "$work/game.log"
    exit 1
fi
grep -E "^\[(info|warning)\] (Audio|No audio)" "$work/game.log"
if [ ! -s "$work/played.raw" ]; then
    echo "FAILED: nothing reached the audio device"
    exit 1
fi
loudest="$(python3 - "$work/played.raw" <<'PY'
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as recording:
    data = recording.read()
samples.frombytes(data[:len(data) // 2 * 2])
print(max((abs(sample) for sample in samples), default=0))
PY
)"
if [ "$loudest" -le "$kLoudestSilence" ]; then
    echo "FAILED: the device got only silence (loudest sample $loudest)"
    exit 1
fi
echo "sound: the music reached the device (loudest sample $loudest of 32767)"
