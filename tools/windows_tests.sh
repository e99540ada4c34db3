#!/usr/bin/env bash
# Cross-builds Orvex for Windows and runs all its tests under wine: the unit
# tests, the shipped documents against their golden files and the
# end-to-end cases (those that mean nothing under wine are skipped, each with
# its reason). .ci/run calls it; run it from anywhere inside the repository:
# tools/windows_tests.sh [BUILD_FOLDER] [JOBS] (default build-windows, and
# as many jobs as the machine has cores; ORVEX_JOBS sets them too).
#
# Installs the MinGW-w64 compiler (posix threads) and wine64 when missing,
# and builds utf8proc for the cross build with tools/cross_deps.sh into
# BUILD_FOLDER/deps. Wine runs in a private prefix in a temporary folder,
# removed at the end, never in the home folder; a persistent wineserver is
# started and the prefix set up with all standard streams on /dev/null
# first, as a first program would otherwise hang on the set-up. Fails when
# a test fails.
set -euo pipefail
cd "$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
build=${1:-build-windows}

missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || missing+=(wine64)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  run=()
  [ "$(id -u)" -eq 0 ] || run=(sudo)
  "${run[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" </dev/null
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
fi
wineserver=$(command -v wineserver || echo "$(dirname "$wine")/wineserver")

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/orvex-wine-XXXXXX")
export WINEPREFIX WINEDEBUG=-all
finish() {
  "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT
"$wineserver" -p
"$wine" wineboot --init </dev/null >/dev/null 2>&1

jobs=${2:-${ORVEX_JOBS:-$(nproc)}}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "JOBS must be a count, not <$jobs>" >&2; exit 2; }
tools/cross_deps.sh "$build/deps"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DORVEX_UTF8PROC_DIR="$PWD/$build/deps" -DORVEX_CMARK_DIR="$PWD/$build/deps" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure
