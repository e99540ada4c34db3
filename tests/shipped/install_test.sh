#!/usr/bin/env bash
# Installs the build into a fresh prefix and converts a document with the
# installed program from another folder: it must find its format.ini. The
# manual, the manual page and the Vim files must be installed too.
# Usage: install_test.sh BUILD_DIR REPOSITORY
set -euo pipefail
build=$1 repo=$2
prefix=$(mktemp -d) elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cp "$repo/examples/tour.orv" "$elsewhere/"
cd /
transcript=$("$prefix/bin/orvex" "$elsewhere/tour.orv" </dev/null)
if grep -qE 'ERROR|WARNING' <<<"$transcript"; then
  echo "the installed program reported:"; echo "$transcript"
  echo "0 passed, 1 failed"; exit 1
fi
[ -s "$elsewhere/tour.txt" ] || { echo "no output file"; echo "0 passed, 1 failed"; exit 1; }
for file in share/doc/orvex/manual.txt share/man/man1/orvex.1 \
  share/vim/vimfiles/syntax/orvex.vim share/vim/vimfiles/ftdetect/orvex.vim; do
  [ -s "$prefix/$file" ] || { echo "not installed: $file"; echo "0 passed, 1 failed"; exit 1; }
done
echo "1 passed, 0 failed"
