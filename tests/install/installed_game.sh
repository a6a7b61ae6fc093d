#!/usr/bin/env bash
# The game installed into a temporary prefix, as a package would lay it out: every file in its
# place, the menu entry and the store description valid, and the installed program running a
# headless game from another working folder without loading any window, GL or audio library.
# Usage: installed_game.sh path/to/build
set -euo pipefail

build="${1:?usage: installed_game.sh path/to/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for file in bin/aisles share/aisles/scenes/Game.json share/aisles/data/GameData.json \
    share/applications/aisles.desktop share/metainfo/aisles.metainfo.xml \
    share/icons/hicolor/{48x48,64x64,128x128,256x256,512x512}/apps/aisles.png; do
    if [ ! -s "$prefix/$file" ]; then
        echo "FAILED: the install has no $file"
        exit 1
    fi
done
if [ -x "$build/aisles-window" ] && [ ! -x "$prefix/lib/aisles/aisles-window" ]; then
    echo "FAILED: the window program is not installed in lib/aisles"
    exit 1
fi

desktop-file-validate "$prefix/share/applications/aisles.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/aisles.metainfo.xml"

# Another working folder, no asset folder named in the environment: the program finds its own.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
if ! env -u AISLES_ASSETS LD_DEBUG=libs "$prefix/bin/aisles" --headless --seconds 5 \
    --data-dir "$work/data" --report "$work/report.json" 2>"$work/game.log"; then
    echo "FAILED: the installed game did not run headless:"
    grep -v "^ *[0-9]*:" "$work/game.log" || true
    exit 1
fi
python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
assert report["seconds"] >= 5 and report["money"] > 0, report
PY
loaded="$(grep -E "calling init: " "$work/game.log" | sed 's/.*calling init: //')"
if grep -E "lib(SDL2|GL|GLX|EGL|asound|pulse)" <<<"$loaded"; then
    echo "FAILED: the headless run loaded window, GL or audio libraries (above)"
    exit 1
fi
echo "installed: every file in place; headless from $work/elsewhere with $(wc -l <<<"$loaded") libraries, none for a window"
