#!/usr/bin/env bash
# The whole test suite: a plain build, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors in both. --fast skips the sanitizer pass.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-deps.sh
aisles_ensure_deps test

fast=0
for arg in "$@"; do
    case "$arg" in
        --fast) fast=1 ;;
        *) echo "usage: ./test.sh [--fast]" >&2; exit 2 ;;
    esac
done
jobs=$(nproc)

run_pass() {
    local dir=$1; shift
    echo "== $dir: configure and build"
    cmake -S . -B "$dir" -DAISLES_TESTS=ON -DAISLES_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    echo "== $dir: tests"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
}

run_pass build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$fast" -eq 0 ]; then
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_pass build-asan -DCMAKE_BUILD_TYPE=Debug -DAISLES_SANITIZE=ON
fi
