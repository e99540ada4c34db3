#!/usr/bin/env bash
# Builds the .deb with cpack and runs Debian's lintian on it: the package
# must draw no error and no warning (notes and pedantic tags are shown, not
# counted). Skipped (77) without lintian or dpkg-deb.
# Usage: lintian_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2

for tool in lintian dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (tools/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL cpack -G DEB"
  exit 1
fi
debs=("$work"/*.deb)
# lintian prints a note on standard error when run as root, as CI does.
status=0
tags=$(lintian --fail-on error,warning --tag-display-limit 0 --display-info "${debs[0]}" \
  2>"$work/lintian.err") || status=$?
echo "$tags"
clean() {
  [ "$status" -eq 0 ] && ! grep -qE '^[EW]: ' <<<"$tags" && return 0
  echo "lintian exit status $status"
  cat "$work/lintian.err"
  return 1
}
check "lintian reports no error and no warning on $(basename "${debs[0]}")" clean

report
