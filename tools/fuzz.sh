#!/usr/bin/env bash
# Fuzzes every loader of outside data for a while: builds the libFuzzer targets with clang in
# build-fuzz/ and runs each for SECONDS (default 60). Each starts from its kept inputs
# (tests/fuzz/corpus/<loader>/) and the game's own file; what it learns stays in
# build-fuzz/corpus/, and an input that breaks a loader is written to build-fuzz/findings/<loader>/.
# Add such an input to tests/fuzz/corpus/<loader>/ with the fix: the test suite replays it.
# Usage: tools/fuzz.sh [SECONDS] [LOADER ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
loaders=("$@")
if [ "${#loaders[@]}" -eq 0 ]; then
    loaders=(SaveFile GameData MissionTable AchievementTable EventTable TranslationFile Template)
fi
declare -A seeds=(
    [SaveFile]=tests/persistence/golden/later_game.bytes
    [GameData]=assets/data/GameData.json
    [MissionTable]=assets/data/missions.json
    [AchievementTable]=assets/data/achievements.json
    [EventTable]=assets/data/events.json
    [TranslationFile]=assets/i18n/zh-TW.json
    [Template]=assets/prefabs/supermarket/customer.json
)

if ! command -v clang++ >/dev/null 2>&1; then
    echo "tools/fuzz.sh needs clang (apt-get install clang)" >&2
    exit 2
fi
CXX=clang++ cmake -S . -B build-fuzz -DAISLES_FUZZ=ON -DAISLES_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${loaders[@]/#/fuzz_}"

status=0
for loader in "${loaders[@]}"; do
    corpus="build-fuzz/corpus/$loader"
    findings="build-fuzz/findings/$loader"
    mkdir -p "$corpus" "$findings"
    cp "${seeds[$loader]}" "$corpus/seed"
    if [ -d "tests/fuzz/corpus/$loader" ]; then cp tests/fuzz/corpus/"$loader"/* "$corpus/"; fi
    echo "== $loader: $seconds s"
    if ! build-fuzz/"fuzz_$loader" "$corpus" -artifact_prefix="$findings/" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 2>"build-fuzz/$loader.log"; then
        echo "FOUND: $loader broke; see build-fuzz/$loader.log and $findings/"
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "build-fuzz/$loader.log" || true
done
exit "$status"
