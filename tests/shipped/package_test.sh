#!/usr/bin/env bash
# Builds the .deb and the .tar.gz of the build with cpack, checks the .deb's
# control fields and files, unpacks it and converts a document with the
# unpacked program, which must find its format.ini by itself (ORVEX_FORMAT
# unset), then again after the whole unpacked tree has been moved: the
# program finds its styles relative to itself. Skipped (77) without dpkg-deb.
# Usage: package_test.sh CPACK BUILD_DIR REPOSITORY VERSION
set -euo pipefail
cpack=$1 build=$2 repo=$3 version=$4

if ! command -v dpkg-deb >/dev/null; then
  echo "skipped: dpkg-deb is not installed (package dpkg)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/deb" "$work/tgz" "$work/extracted" "$work/moved/some/other/place" \
  "$work/cwd" "$work/home" "$work/config"

# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"
give_up() {  # reason [log]
  echo "$1"
  [ $# -lt 2 ] || cat "$2"
  failed=$((failed + 1))
  echo "$passed passed, $failed failed"
  exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/deb.log" 2>&1 ||
  give_up "cpack -G DEB failed:" "$work/deb.log"
debs=("$work"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || give_up "cpack -G DEB made no single .deb: ${debs[*]}"
deb=${debs[0]}

info=$(dpkg-deb -I "$deb")
field() { dpkg-deb -f "$deb" "$1"; }
has_line() { grep -qE "$1" <<<"$info"; }
check "the package is named orvex" has_line '^ Package: orvex$'
check "its version is the project's, $version" has_line "^ Version: ${version//./\\.}\$"
check "its section is text" has_line '^ Section: text$'
check "it has a maintainer" has_line '^ Maintainer: .+@.+'
for library in libc6 libstdc\\+\\+6 libutf8proc2; do
  check "it depends on ${library//\\/}" has_line "^ Depends: (.*, )?$library( \\([^)]*\\))?(,|\$)"
done
debian_name="$(field Package)_$(field Version)_$(field Architecture).deb"
check "the file is named $debian_name" test "$(basename "$deb")" = "$debian_name"

dpkg-deb -x "$deb" "$work/extracted"
usr=$work/extracted/usr
check "usr/bin/orvex is executable" test -x "$usr/bin/orvex"
check "usr/share/orvex/format.ini is the shipped one" \
  cmp -s "$repo/format.ini" "$usr/share/orvex/format.ini"
check "no format.ini in usr/bin/" test ! -e "$usr/bin/format.ini"
check "usr/share/doc/orvex/manual.txt is not empty" test -s "$usr/share/doc/orvex/manual.txt"
check "usr/share/man/man1/orvex.1.gz is docs/orvex.1, compressed" \
  cmp -s "$repo/docs/orvex.1" <(gzip -dc "$usr/share/man/man1/orvex.1.gz")
changelog_version() {  # the version of the changelog's latest entry
  gzip -dc "$usr/share/doc/orvex/changelog.gz" | head -n 1 | sed -nE 's/^orvex \(([^)]*)\) .*/\1/p'
}
check "usr/share/doc/orvex/changelog.gz's latest entry is version $version" \
  test "$(changelog_version)" = "$version"
check "usr/share/doc/orvex/copyright is machine-readable" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$usr/share/doc/orvex/copyright"

converts() {  # usr-folder document-folder
  local program=$1/bin/orvex documents=$2 transcript
  mkdir -p "$documents"
  cp "$repo/examples/tour.orv" "$documents/"
  transcript=$(cd "$work/cwd" && env -u ORVEX_FORMAT HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    "$program" "$documents/tour.orv" </dev/null 2>&1) || true
  if grep -qE 'ERROR|WARNING' <<<"$transcript"; then
    echo "$program reported (first 20 lines):"
    head -n 20 <<<"$transcript"
    return 1
  fi
  [ -s "$documents/tour.txt" ] || { echo "no output file $documents/tour.txt"; return 1; }
}
check "the unpacked program converts a document from another folder" \
  converts "$usr" "$work/documents"
mv "$usr" "$work/moved/some/other/place/"
check "so does it after the unpacked tree has been moved" \
  converts "$work/moved/some/other/place/usr" "$work/documents-moved"

# The .tar.gz holds the same files as the .deb, under its own top folder.
"$cpack" -G TGZ --config "$build/CPackConfig.cmake" -B "$work/tgz" >"$work/tgz.log" 2>&1 ||
  give_up "cpack -G TGZ failed:" "$work/tgz.log"
tgzs=("$work"/tgz/*.tar.gz)
[ ${#tgzs[@]} -eq 1 ] && [ -f "${tgzs[0]}" ] || give_up "cpack -G TGZ made no single .tar.gz: ${tgzs[*]}"
check "the .tar.gz is named orvex-$version-<processor>.tar.gz" \
  grep -qE "^orvex-${version//./\\.}-[a-z0-9_]+\\.tar\\.gz\$" <<<"$(basename "${tgzs[0]}")"
deb_files=$(dpkg-deb -c "$deb" | grep -v '^d' | sed -E 's|.* \./usr/||' | sort)
tgz_files=$(tar -tzvf "${tgzs[0]}" | grep -v '^d' | sed -E 's|.* [^/ ]+/||' | sort)
same_files() {
  [ "$deb_files" = "$tgz_files" ] && return 0
  diff <(echo "$deb_files") <(echo "$tgz_files") || true
  return 1
}
check "the .tar.gz holds the files of the .deb" same_files

report
