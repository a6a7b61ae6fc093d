#!/usr/bin/env bash
# Runs DAYS game days of headless autoplay in a fresh data folder and prints, per game hour,
# the wall time, resident memory, objects in the world and the pools (path points: all and taken), cars on their way
# (spawned minus left) and customers alive, as one table.
#   tools/soak.sh [DAYS] [BINARY]     (defaults: 1 day, build/aisles)
set -euo pipefail

days="${1:-1}"
binary="${2:-build/aisles}"
if ! [[ "$days" =~ ^[0-9]+$ ]] || [ "$days" -lt 1 ]; then
    echo "usage: tools/soak.sh [DAYS] [BINARY]" >&2
    exit 2
fi
data="$(mktemp -d "${TMPDIR:-/tmp}/aisles-soak-XXXXXX")"
trap 'rm -rf "$data"' EXIT

seconds=$((days * 24 * 3600 + 1))
printf '%5s %9s %11s %13s %8s %10s %8s %13s %9s\n' hour wall_s resident_kb scene_objects pooled way_points taken \
    cars_on_way customers
"$binary" --headless --autoplay --seed 7 --seconds "$seconds" --data-dir "$data" 2>&1 >/dev/null |
    sed -n 's/^\[info\] HOURLY //p' |
    python3 -c '
import json, sys
for line in sys.stdin:
    h = json.loads(line)
    print("%5d %9.1f %11d %13d %8d %10d %8d %13d %9d" % (h["hour"], h["wall_seconds"], h["resident_kb"],
          h["scene_objects"], h["pooled_objects"], h["way_points"], h["way_points_taken"], h["cars_on_the_way"],
          h["customers_alive"]),
          flush=True)
'
