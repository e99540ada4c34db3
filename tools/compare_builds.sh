#!/usr/bin/env bash
# Runs two orvex binaries on the same inputs and reports every difference in
# what they write: the output file, standard output (the transcript, pauses
# included), standard error and the exit status. For a change that must not
# change behaviour: build the tree before it and after it, then
#   tools/compare_builds.sh OLD_BINARY NEW_BINARY [--large]
# The inputs: the shipped documents and examples, every document and filter
# input of the end-to-end cases, the document fuzz corpus, each with the
# shipped format.ini, the end-to-end one and every one of the format and
# config fuzz corpora, on 0 and 8 threads; the filter on the same texts for every block of the shipped
# styles. With --large also the benchmark's 50 MB prose (greedy, optimal,
# optimal with hyphenation; 0 and 8 threads) and its 2,000,000-word block
# (made by bench/make_corpus.py into $BENCH_DIR, default /tmp/orvex-bench).
# The trailer's time stamp is masked. Prints "compare: N runs, N differ" and
# exits 1 when any differ.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 OLD NEW [--large]" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
large=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=0
differ=0

# run_one BINARY INI DIR DOC THREADS [ARGS...]: runs the binary, a copy of it
# beside INI, in DIR on DOC (or with ARGS), keeping what it printed.
run_one() {
  local binary=$1 ini=$2 dir=$3 doc=$4 threads=$5
  shift 5
  mkdir -p "$dir/bin" "$dir/doc"
  cp "$binary" "$dir/bin/orvex"
  cp "$ini" "$dir/bin/format.ini"
  local input=/dev/null
  if [ "$doc" = "-" ]; then
    input=$FILTER_INPUT
  else
    cp "$doc" "$dir/doc/"
    set -- "$dir/doc/$(basename "$doc")"
  fi
  (cd "$dir/doc" && env -u ORVEX_FORMAT HOME="$dir" XDG_CONFIG_HOME="$dir/xdg" \
    ORVEX_THREADS="$threads" timeout 600 "$dir/bin/orvex" "$@" \
    <"$input" >"$dir/stdout" 2>"$dir/stderr"
  echo $? >"$dir/status")
  # The trailer's time stamp differs from run to run.
  find "$dir/doc" -type f -newer "$dir/bin/orvex" -exec \
    sed -i -E 's/^  Build: [A-Z][a-z]{2} [A-Z][a-z]{2} [0-9 ][0-9] [0-9:]{8} [0-9]{4}$/  Build: <stamp>/' {} +
  rm -rf "$dir/bin"
}

# compare LABEL INI DOC THREADS [ARGS...]
compare() {
  local label=$1 ini=$2 doc=$3 threads=$4
  shift 4
  # Both in the same folder, as the paths they print are compared too.
  rm -rf "$work/a" "$work/b" "$work/run"
  run_one "$old" "$ini" "$work/run" "$doc" "$threads" "$@"
  mv "$work/run" "$work/a"
  run_one "$new" "$ini" "$work/run" "$doc" "$threads" "$@"
  mv "$work/run" "$work/b"
  runs=$((runs + 1))
  if ! diff -r -q "$work/a" "$work/b" >/dev/null; then
    differ=$((differ + 1))
    echo "DIFFERS: $label"
    diff -r "$work/a" "$work/b" | head -n 20
  fi
}

inis=("$repo/format.ini" "$repo/tests/e2e/format.ini")
while IFS= read -r -d '' ini; do inis+=("$ini"); done < <(
  find "$repo/fuzz/corpus/format" "$repo/fuzz/corpus/config" -type f -print0 | sort -z)
docs=("$repo"/examples/*.orv "$repo/docs/manual.orv")
while IFS= read -r -d '' doc; do docs+=("$doc"); done < <(
  find "$repo/tests/e2e/cases" "$repo/fuzz/corpus/document" "$repo/reader/testdata" \
    -type f -name '*.orv' -print0 | sort -z)

for ini in "${inis[@]}"; do
  for doc in "${docs[@]}"; do
    for threads in 0 8; do
      compare "$(basename "$ini") $doc threads=$threads" "$ini" "$doc" "$threads"
    done
  done
done

# The filter, on every block of the shipped styles, over the same texts.
filter_inputs=("$repo/README.md" "$repo/docs/manual.orv")
while IFS= read -r -d '' input; do filter_inputs+=("$input"); done < <(
  find "$repo/tests/e2e/cases" -name stdin -type f -print0 | sort -z)
blocks=$(grep -E '^\[[A-Z]+\.[a-z_]+\]' "$repo/format.ini" | tr -d '[]' | sort -u)
for input in "${filter_inputs[@]}"; do
  for block in $blocks BOGUS.body DEFAULT.bogus; do
    FILTER_INPUT=$input compare "filter $block < $input" "$repo/format.ini" - 0 \
      --filter "$block"
  done
done

if [ "$large" = "--large" ]; then
  bench=${BENCH_DIR:-/tmp/orvex-bench}
  [ -f "$bench/prose-50MB.orv" ] || python3 "$repo/bench/make_corpus.py" "$bench"
  sed 's/^\$ align = just$/&\n$ fill = "optimal"/' "$repo/bench/format.ini" >"$work/optimal.ini"
  sed 's/^\$ fill = "optimal"$/&\n$ hyphenate = "en_US"/' "$work/optimal.ini" >"$work/hyphen.ini"
  for ini in "$repo/bench/format.ini" "$work/optimal.ini" "$work/hyphen.ini"; do
    for threads in 0 8; do
      compare "$(basename "$ini") prose-50MB threads=$threads" "$ini" \
        "$bench/prose-50MB.orv" "$threads"
    done
    compare "$(basename "$ini") words-block" "$ini" "$bench/words-block.orv" 8
  done
fi

echo "compare: $runs runs, $differ differ"
[ "$differ" -eq 0 ]
