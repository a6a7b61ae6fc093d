#!/usr/bin/env bash
# The naming rules of .clang-tidy over every source file of src/ (their headers come along).
# Usage: tools/check_names.sh [BUILD_DIR]: a configured build whose compile_commands.json
# says how each file is compiled (default build/). Exits 1 on any name that breaks a rule.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check_names: $build/compile_commands.json is missing; configure the build first" >&2
    exit 2
fi
# One clang-tidy per core (JOBS= to use fewer); each file takes a second or two, mostly reading the JSON header.
run-clang-tidy -p "$build" -j "${JOBS:-$(nproc)}" -quiet "$PWD/src/" >"$build/check_names.log" 2>&1 || {
    grep -E "(warning|error):" "$build/check_names.log" | sort -u
    echo "check_names: names break the rules of .clang-tidy (above)"
    exit 1
}
echo "names: every name in src/ follows .clang-tidy"
