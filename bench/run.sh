#!/usr/bin/env bash
# Times orvex against fmt, par, wc -w and cat on the same prose, and prints a
# table. Usage: bench/run.sh [BUILD_DIR]   (default: build; it is built first)
# Inputs and outputs go to $BENCH_DIR (default /tmp/orvex-bench).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
work=${BENCH_DIR:-/tmp/orvex-bench}
runs=${BENCH_RUNS:-7}

missing=()
command -v par >/dev/null || missing+=(par)
command -v hyperfine >/dev/null || missing+=(hyperfine)
[ -x /usr/bin/time ] || missing+=(time)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
fi

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvex >/dev/null

mkdir -p "$work"
[ -f "$work/prose-50MB.orv" ] || python3 "$repo/bench/make_corpus.py" "$work"
cp "$build/orvex" "$work/orvex"
cp "$repo/bench/format.ini" "$work/format.ini"
cd "$work"

time_median() {  # NAME COMMAND: median seconds over $runs runs after a warm-up
  hyperfine --warmup 1 --runs "$runs" --export-json "$1.json" "$2" >/dev/null 2>&1
  python3 -c "import json,sys; print(json.load(open('$1.json'))['results'][0]['median'])"
}

declare -A seconds
for size in 5 50; do
  seconds[orvex-$size]=$(time_median orvex-$size "./orvex prose-${size}MB.orv >/dev/null")
  seconds[fmt-$size]=$(time_median fmt-$size "fmt -w 72 prose-${size}MB.txt >fmt-${size}.out")
  seconds[par-$size]=$(time_median par-$size "par 72j <prose-${size}MB.txt >par-${size}.out")
  seconds[wc-$size]=$(time_median wc-$size "wc -w prose-${size}MB.txt >/dev/null")
  seconds[cat-$size]=$(time_median cat-$size "cat prose-${size}MB.txt >cat-${size}.out")
done
seconds[block]=$(time_median block "./orvex words-block.orv >/dev/null")
seconds[paragraphs]=$(time_median paragraphs "./orvex words-paragraphs.orv >/dev/null")
peak_kb=$( { /usr/bin/time -v ./orvex prose-50MB.orv >/dev/null; } 2>&1 |
  awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')
doc_bytes=$(stat -c %s prose-50MB.orv)
text_bytes=$(stat -c %s prose-50MB.txt)

python3 - "$doc_bytes" "$text_bytes" "$peak_kb" <<PY
import sys
doc, text, peak_kb = map(int, sys.argv[1:])
s = {$(for k in "${!seconds[@]}"; do printf '"%s": %s, ' "$k" "${seconds[$k]}"; done)}
print("machine: $(nproc) cores; median of $runs runs after a warm-up; input 50 MB")
print("%-10s %10s %10s %12s" % ("tool", "seconds", "MB/s", "orvex/tool"))
for tool in ("orvex", "fmt", "par", "wc", "cat"):
    t = s[tool + "-50"]
    print("%-10s %10.3f %10.1f %12.3f" % (tool, t, text / t / 1e6, s["orvex-50"] / t))
print("orvex 50 MB / 5 MB time ratio: %.2f" % (s["orvex-50"] / s["orvex-5"]))
print("orvex peak memory on 50 MB: %.1f MB = %.2f x the document" % (peak_kb / 1024, peak_kb * 1024 / doc))
print("2,000,000 words in one block: %.3f s; in 200-word blocks: %.3f s; ratio %.2f"
      % (s["block"], s["paragraphs"], s["block"] / s["paragraphs"]))
PY
