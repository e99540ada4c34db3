#!/usr/bin/env bash
# Installs with apt-get whatever building and testing Orvex needs and the
# machine lacks; does nothing when all is there. The README's commands and
# .ci/run start with it. Runs apt-get through sudo when not run as root.
set -euo pipefail

missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v python3 >/dev/null || missing+=(python3)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -f /usr/include/utf8proc.h ] || missing+=(libutf8proc-dev)
command -v pkg-config >/dev/null || missing+=(pkg-config)
# The Markdown reader's parser, and the reference renderer its tests
# compare with.
[ -f /usr/include/cmark-gfm.h ] || missing+=(libcmark-gfm-dev)
[ -f /usr/include/cmark-gfm-core-extensions.h ] || missing+=(libcmark-gfm-extensions-dev)
command -v cmark >/dev/null || missing+=(cmark)
# The dictionary the shipped styles hyphenate running text with.
[ -f /usr/share/hyphen/hyph_en_US.dic ] || missing+=(hyphen-en-us)
# The test that hyphenates with libhyphen beside the engine (Linux only, a
# test-only library), with dictionaries of two levels, of 8-bit sets and
# with replacements, and the word lists of their languages.
[ -f /usr/include/hyphen.h ] || missing+=(libhyphen-dev)
for package in hyphen-de hyphen-fr hyphen-pl hyphen-ru hyphen-hu hyphen-sl hyphen-el \
  hyphen-lt hyphen-uk hyphen-sr myspell-et; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ -f /usr/share/dict/ngerman ] || missing+=(wngerman)
[ -f /usr/share/dict/french ] || missing+=(wfrench)
[ -f /usr/share/dict/polish ] || missing+=(wpolish)
# Unicode's data files: the line-break table is generated from them and
# checked against them, with Unicode's line-break conformance cases.
[ -f /usr/share/unicode/auxiliary/LineBreakTest.txt ] || missing+=(unicode-data)
# The fuzz targets and the lint checks.
command -v clang++ >/dev/null || missing+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
  missing+=(libclang-rt-dev)
command -v git >/dev/null || missing+=(git)
command -v clang-format >/dev/null || missing+=(clang-format)
# The write-fault tests run as another user and make files immutable.
command -v setpriv >/dev/null || missing+=(util-linux)
command -v chattr >/dev/null || missing+=(e2fsprogs)
# The package test: dpkg-deb unpacks the .deb; CPack asks dpkg-shlibdeps,
# on the programs `file` finds, for the .deb's dependencies.
command -v dpkg-deb >/dev/null || missing+=(dpkg)
command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
command -v file >/dev/null || missing+=(file)
# The lintian test: Debian's checks of the .deb.
command -v lintian >/dev/null || missing+=(lintian)
# The manual page's check, and the Vim files' test (vim-tiny has no syntax
# support).
command -v groff >/dev/null || missing+=(groff-base)
grep -q '+syntax' <<<"$(vim --version 2>/dev/null)" || missing+=(vim)

[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
run=()
[ "$(id -u)" -eq 0 ] || run=(sudo)
"${run[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq "${missing[@]}" </dev/null
