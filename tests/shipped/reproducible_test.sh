#!/usr/bin/env bash
# Builds the program, the manual and the packages twice from the source
# tree, in two build folders of different names, and compares the results
# byte for byte: manual.txt, the .deb and the .tar.gz. Without
# SOURCE_DATE_EPOCH in the environment the builds stamp the time of the
# last commit (cmake/source_date.cmake): the manual's trailer must show it,
# in UTC. A package made with SOURCE_DATE_EPOCH set dates its files then.
# Usage: reproducible_test.sh CMAKE CPACK REPOSITORY JOBS
set -euo pipefail
cmake=$1 cpack=$2 repo=$3 jobs=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"

for build in first second-build; do
  if ! (env -u SOURCE_DATE_EPOCH "$cmake" -S "$repo" -B "$work/$build" -DORVEX_TESTS=OFF &&
    env -u SOURCE_DATE_EPOCH "$cmake" --build "$work/$build" -j "$jobs" --target package) \
    >"$work/$build.log" 2>&1; then
    tail -n 40 "$work/$build.log"
    echo "FAIL building in $build"
    exit 1
  fi
done

same() {  # file pattern, in each build folder
  local one two
  one=$(cd "$work/first" && echo $1) two=$(cd "$work/second-build" && echo $1)
  [ "$one" = "$two" ] && [ -f "$work/first/$one" ] || { echo "no single $1: $one, $two"; return 1; }
  cmp "$work/first/$one" "$work/second-build/$two"
}
check "docs/manual.txt is the same in both builds" same docs/manual.txt
check "the .deb is the same in both builds" same 'orvex_*.deb'
check "the .tar.gz is the same in both builds" same 'orvex-*.tar.gz'

if epoch=$(git -C "$repo" log -1 --format=%ct 2>/dev/null); then
  stamp=$(date -u -d "@$epoch" '+%a %b %d %H:%M:%S %Y')
  check "the manual's trailer shows the last commit's time, $stamp" \
    grep -qx "  Build: $stamp" "$work/first/docs/manual.txt"
fi

# SOURCE_DATE_EPOCH of the environment goes before the commit's time.
mkdir "$work/dated"
SOURCE_DATE_EPOCH=86400 "$cpack" -G TGZ --config "$work/first/CPackConfig.cmake" \
  -B "$work/dated" >"$work/dated.log" 2>&1 || { cat "$work/dated.log"; exit 1; }
dated() {
  local times
  times=$(TZ=UTC tar -tzvf "$work"/dated/orvex-*.tar.gz | awk '{print $4 " " $5}' | sort -u)
  [ "$times" = "1970-01-02 00:00" ] || { echo "file times: $times"; return 1; }
}
check "SOURCE_DATE_EPOCH=86400 dates every file of a package 1970-01-02 00:00" dated

report
