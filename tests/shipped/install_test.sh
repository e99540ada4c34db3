#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks where the files went (the
# manual, the manual page and the Vim files too), and converts a document
# with the installed program from another folder: it must find its
# format.ini in share/orvex/ by itself.
# Usage: install_test.sh BUILD_DIR REPOSITORY
set -euo pipefail
build=$1 repo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix elsewhere=$work/documents
mkdir -p "$prefix" "$elsewhere" "$work/home" "$work/config"
cmake --install "$build" --prefix "$prefix" >/dev/null

# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"

check "bin/orvex is executable" test -x "$prefix/bin/orvex"
check "share/orvex/format.ini is the shipped one" \
  cmp -s "$repo/format.ini" "$prefix/share/orvex/format.ini"
check "no format.ini in bin/" test ! -e "$prefix/bin/format.ini"
for file in share/doc/orvex/manual.txt share/man/man1/orvex.1.gz \
  share/doc/orvex/changelog.gz share/doc/orvex/copyright \
  share/vim/vimfiles/syntax/orvex.vim share/vim/vimfiles/ftdetect/orvex.vim; do
  check "$file is installed" test -s "$prefix/$file"
done

converts() {
  cp "$repo/examples/tour.orv" "$elsewhere/"
  local transcript
  transcript=$(cd / && env -u ORVEX_FORMAT HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    "$prefix/bin/orvex" "$elsewhere/tour.orv" </dev/null 2>&1) || true
  if grep -qE 'ERROR|WARNING' <<<"$transcript"; then
    echo "the installed program reported:"
    echo "$transcript"
    return 1
  fi
  [ -s "$elsewhere/tour.txt" ] || { echo "no output file $elsewhere/tour.txt"; return 1; }
}
check "the installed program converts a document from another folder" converts

report
