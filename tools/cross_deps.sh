#!/usr/bin/env bash
# Builds the libraries the Windows build links and Debian does not ship for
# MinGW-w64: utf8proc and cmark-gfm (with its extensions). Usage:
# tools/cross_deps.sh PREFIX.
#
# How it works: utf8proc's Debian source package is fetched with
# `apt-get source` (a deb-src entry for the archive the machine already
# uses is added when there is none, and the package lists are refreshed),
# into PREFIX/src, outside the repository. Its one source file, utf8proc.c,
# is compiled with the MinGW-w64 compiler and UTF8PROC_STATIC defined, and
# archived as PREFIX/lib/libutf8proc.a; utf8proc.h goes to PREFIX/include.
# cmark-gfm's source package is fetched the same way; its library sources
# (src/ but the program's main.c) and extensions/ are compiled with
# CMARK_GFM_STATIC_DEFINE and archived as PREFIX/lib/libcmark-gfm.a and
# libcmark-gfm-extensions.a. Its headers that CMake generates (the export,
# version and config headers) come from the system's libcmark-gfm-dev of the
# same version, which tools/setup.sh installs; they hold nothing particular
# to a system. The headers go to PREFIX/include.
# The Windows build finds them through -DORVEX_UTF8PROC_DIR=PREFIX and
# -DORVEX_CMARK_DIR=PREFIX. Nothing is done when the libraries are already
# there. Runs apt-get through sudo when
# not run as root.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PREFIX" >&2; exit 2; }
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
[ -f "$prefix/lib/libutf8proc.a" ] && [ -f "$prefix/include/utf8proc.h" ] &&
  [ -f "$prefix/lib/libcmark-gfm-extensions.a" ] && exit 0

cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar
run=()
[ "$(id -u)" -eq 0 ] || run=(sudo)

source_entries() {
  grep -rhsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ || true
}
if [ -z "$(source_entries)" ]; then
  # The deb entries' archives and suites, as deb-src entries.
  list=/etc/apt/sources.list.d/orvex-deb-src.sources
  echo "adding source package entries: $list"
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    for f in /etc/apt/sources.list.d/*.sources; do
      sed -n 's/^Types:.*deb\b.*/Types: deb-src/p; /^\(URIs\|Suites\|Components\|Signed-By\):/p; /^$/p' "$f"
      echo
    done | "${run[@]}" tee "$list" >/dev/null
  else
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | "${run[@]}" tee "$list" >/dev/null
  fi
  "${run[@]}" apt-get update -qq
fi
command -v dpkg-source >/dev/null ||
  DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev </dev/null

source="$prefix/src"
mkdir -p "$source"
if ! ls -d "$source"/utf8proc-*/ >/dev/null 2>&1; then
  (cd "$source" && apt-get source -qq utf8proc >/dev/null)
fi
dir=$(ls -d "$source"/utf8proc-*/ | head -n 1)

mkdir -p "$prefix/lib" "$prefix/include"
if [ ! -f "$prefix/lib/libutf8proc.a" ]; then
  "$cc" -O2 -DUTF8PROC_STATIC -c "$dir/utf8proc.c" -o "$source/utf8proc.o"
  "$ar" rcs "$prefix/lib/libutf8proc.a" "$source/utf8proc.o"
  cp "$dir/utf8proc.h" "$prefix/include/"
  echo "utf8proc $(basename "$dir") built into $prefix"
fi

if ! ls -d "$source"/cmark-gfm-*/ >/dev/null 2>&1; then
  (cd "$source" && apt-get source -qq cmark-gfm >/dev/null)
fi
dir=$(ls -d "$source"/cmark-gfm-*/ | head -n 1)
generated="$source/cmark-gfm-generated"
mkdir -p "$generated"
for header in cmark-gfm_export.h cmark-gfm_version.h cmark-gfm-extensions_export.h; do
  cp "/usr/include/$header" "$generated/"
done
cp /usr/include/cmark-gfm/config.h "$generated/"
objects="$source/cmark-gfm-objects"
mkdir -p "$objects"
compile() { # LIBRARY SOURCES...
  local library=$1 built=()
  shift
  for file in "$@"; do
    local object="$objects/$(basename "$file" .c).o"
    "$cc" -O2 -std=c99 -DCMARK_GFM_STATIC_DEFINE -DCMARK_GFM_EXTENSIONS_STATIC_DEFINE \
      -I"$generated" -I"$dir/src" -I"$dir/extensions" -c "$file" -o "$object"
    built+=("$object")
  done
  rm -f "$prefix/lib/$library"
  "$ar" rcs "$prefix/lib/$library" "${built[@]}"
}
compile libcmark-gfm.a $(ls "$dir"/src/*.c | grep -v '/main\.c$')
compile libcmark-gfm-extensions.a "$dir"/extensions/*.c
cp "$dir"/src/cmark-gfm.h "$dir"/src/cmark-gfm-extension_api.h \
  "$dir"/extensions/cmark-gfm-core-extensions.h "$generated"/*.h "$prefix/include/"
echo "cmark-gfm $(basename "$dir") built into $prefix"
