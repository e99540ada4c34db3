#!/usr/bin/env bash
# Checks the tracked files for problems the compiler and the tests do not see.
# Run from anywhere inside the repository: tools/lint.sh. Prints each problem
# as file:line: reason, then "lint: N problems", and exits 1 when N > 0.
#
# The checks:
#  1. C++ files (*.cpp, *.h) must be as clang-format leaves them with the
#     checked-in .clang-format. One problem per file, with its lines.
#  2. No CRLF line ends in tracked text files, except the files listed in
#     crlf_allowed below, each with its reason. The fuzz targets' seed inputs
#     (fuzz/corpus/) are bytes, not text, and are not checked; the tests that
#     need Windows line ends build that text in code.
#  3. No trailing blanks (space or tab) in source, build and script files.
#     Documents, golden outputs and test inputs (*.orv, *.txt, *.ini, the
#     files of the end-to-end cases, testdata/, tests/shipped/golden/,
#     fuzz/corpus/) are not checked: there trailing blanks are content (see
#     .editorconfig). Python and shell files under tests/ are checked like any
#     other: .editorconfig trims their trailing blanks, so content there must
#     be written as escapes anyway.
#  4. No #if/#ifdef/#ifndef/#elif on the operating system or the compiler's
#     platform (_WIN32, __APPLE__, __linux__, ...) in C++ files outside
#     platform/: what differs between systems lives behind platform/.
#  5. No include that runs up the layers. Bottom up: toolkit, config,
#     language, layout, reader, platform, driver. A folder may include
#     (#include "folder/..."):
#       toolkit  -> toolkit
#       config   -> toolkit, config
#       language -> toolkit, language
#       layout   -> toolkit, language, layout
#       platform -> toolkit, platform
#       reader   -> toolkit, config, language, layout, reader
#       driver   -> everything
#     The unit tests of a folder (*_test.cpp) get the same rule plus
#     tests/support/. That second rule is kept on purpose: a folder's tests
#     are built against that folder's library alone, and a test reaching a
#     higher layer hides a dependency the code itself must not have. The
#     shared test helpers live in tests/support/ (test_console.h,
#     temp_dir.h, random_text.h, layout_run.h), so every layer's tests may
#     use them. Files under tests/, fuzz/ and bench/ drive the whole program
#     and are not checked.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

# Files that need CRLF line ends on purpose: "path<TAB>reason".
crlf_allowed=(
)

problems=0
report() {  # file line reason
  echo "$1:$2: $3"
  problems=$((problems + 1))
}

mapfile -d '' -t tracked < <(git ls-files -z)
files=()
for f in "${tracked[@]}"; do
  [ -f "$f" ] && [ ! -L "$f" ] && files+=("$f")
done
cxx=()
for f in "${files[@]}"; do
  case "$f" in *.cpp | *.h) cxx+=("$f") ;; esac
done

echo "== clang-format ($(clang-format --version | sed 's/.*version //'))"
before=$problems
if [ ${#cxx[@]} -gt 0 ]; then
  # "file:line:col: error: code should be clang-formatted ..." per place;
  # one line per file: the first line, then every line with a place.
  while IFS=$'\t' read -r file first count lines; do
    report "$file" "$first" "not clang-formatted (lines $lines)"
  done < <(clang-format --dry-run -Werror --style=file "${cxx[@]}" 2>&1 |
    awk -F: '/: error: code should be clang-formatted/ {
        if (!($1 in n)) { order[++k] = $1; first[$1] = $2 }
        if (!(($1, $2) in seen)) {
          seen[$1, $2] = 1; n[$1]++; lines[$1] = lines[$1] (n[$1] > 1 ? " " : "") $2
        }
      }
      END {
        for (i = 1; i <= k; i++) {
          f = order[i]; printf "%s\t%s\t%d\t%s\n", f, first[f], n[f], lines[f]
        }
      }')
fi
echo "clang-format: $((problems - before)) files"

echo "== CRLF line ends"
before=$problems
declare -A crlf_ok=()
for entry in "${crlf_allowed[@]}"; do crlf_ok["${entry%%$'\t'*}"]=1; done
for f in "${files[@]}"; do
  [ -n "${crlf_ok[$f]:-}" ] && continue
  case $f in fuzz/corpus/*) continue ;; esac
  while IFS=: read -r line _; do
    report "$f" "$line" "CRLF line end"
  done < <(grep -n -I $'\r$' -- "$f" || true)
done
echo "CRLF: $((problems - before)) lines"

echo "== trailing blanks"
before=$problems
for f in "${files[@]}"; do
  case "$f" in
    fuzz/corpus/* | */testdata/* | tests/shipped/golden/* | \
      tests/e2e/cases/*/files/* | tests/e2e/cases/*/expect/*) continue ;;
  esac
  case "$f" in
    *.cpp | *.h | *.py | *.sh | *.cmake | CMakeLists.txt | */CMakeLists.txt | \
      *.md | .ci/run) ;;
    *) continue ;;
  esac
  while IFS=: read -r line _; do
    report "$f" "$line" "trailing blank"
  done < <(grep -n -I $'[ \t]$' -- "$f" || true)
done
echo "trailing blanks: $((problems - before)) lines"

echo "== operating system tests outside platform/"
before=$problems
os_macros='_WIN32|_WIN64|__WIN|__CYGWIN|__MINGW|_MSC_VER|__APPLE__|__MACH__'
os_macros+='|__linux|__gnu_linux__|__unix|__FreeBSD__|__NetBSD__|__OpenBSD__'
os_macros+='|__DragonFly__|__sun|__ANDROID__|__EMSCRIPTEN__|__HAIKU__'
for f in "${cxx[@]}"; do
  case "$f" in platform/*) continue ;; esac
  while IFS=: read -r line _; do
    report "$f" "$line" "tests the operating system; that belongs in platform/"
  done < <(grep -n -E "^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif|elifdef|elifndef)\\b.*($os_macros)" -- "$f" || true)
done
echo "operating system tests: $((problems - before)) lines"

echo "== includes up the layers"
before=$problems
declare -A allowed=(
  [toolkit]="toolkit"
  [config]="toolkit config"
  [language]="toolkit language"
  [layout]="toolkit language layout"
  [platform]="toolkit platform"
  [reader]="toolkit config language layout reader"
  [driver]="*"
)
declare -A top=()
for f in "${files[@]}"; do
  case "$f" in */*) top["${f%%/*}"]=1 ;; esac
done
for f in "${cxx[@]}"; do
  layer=${f%%/*}
  [ -n "${allowed[$layer]:-}" ] || continue
  [ "${allowed[$layer]}" = "*" ] && continue
  while IFS=: read -r line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*)[">].*/\1/' <<<"$text")
    [[ "$target" == */* ]] || continue
    folder=${target%%/*}
    [ -n "${top[$folder]:-}" ] || continue  # a system header, not ours
    [[ "$f" == *_test.cpp && "$target" == tests/support/* ]] && continue
    ok=0
    for a in ${allowed[$layer]}; do [ "$a" = "$folder" ] && ok=1; done
    [ $ok = 1 ] || report "$f" "$line" "$layer may not include $folder ($target)"
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' -- "$f" || true)
done
echo "includes up the layers: $((problems - before)) lines"

echo "lint: $problems problems"
[ "$problems" -eq 0 ] || exit 1
