# What every check of the real window starts with; sourced, not run (ctest runs only *.sh).
# Skips with exit 77 where no X server can run or python3 is missing, keeps the sanitizers'
# leak reports off, and leaves a fresh folder in $work that is removed at exit.
readonly kSkipped=77
readonly kScreen="540x960x24"

if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIPPED: Xvfb is not installed (apt-get install xvfb xauth libgl1-mesa-dri)"
    exit "$kSkipped"
fi
if ! command -v python3 >/dev/null 2>&1; then
    echo "SKIPPED: python3, which reads what the game left, is not installed"
    exit "$kSkipped"
fi

# Under the sanitizers, the memory checks stay on but leak reports do not: SDL's D-Bus link,
# fontconfig and the GL driver keep allocations for the life of the process by design.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi

work="$(mktemp -d "${TMPDIR:-/tmp}/aisles-render-XXXXXX")"
trap 'rm -rf "$work"' EXIT
