#!/usr/bin/env bash
# Times the same 6000 hyphenated blocks of German, French and Polish prose
# (bench/make_languages.py) set in two orders: taking turns between the
# languages block by block, and grouped by language. A cache that keeps each
# dictionary's words apart should make the two cost the same.
# Usage: bench/languages.sh [BUILD_DIR]   (default: build; it is built first)
# Inputs and outputs go to $BENCH_DIR (default /tmp/orvex-languages). With
# BENCH_BASELINE set to another orvex binary, it is timed too, taking turns
# with this build. Every run is on the reading thread alone
# (ORVEX_THREADS=0), so that the figures are of the work, not of the workers.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
work=${BENCH_DIR:-/tmp/orvex-languages}
rounds=${BENCH_ROUNDS:-3}
runs=${BENCH_RUNS:-10}  # per round

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v groff >/dev/null || missing+=(groff)
for dictionary in de_DE fr pl_PL; do
  [ -f /usr/share/hyphen/hyph_$dictionary.dic ] || missing+=("hyphen-${dictionary%_*}")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
fi

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvex >/dev/null

mkdir -p "$work"
[ -f "$work/alternating.orv" ] && [ -f "$work/grouped.orv" ] ||
  python3 "$repo/bench/make_languages.py" "$work"
cp "$build/orvex" "$work/orvex"
binaries=(orvex)
if [ -n "${BENCH_BASELINE:-}" ]; then
  cp "$BENCH_BASELINE" "$work/orvex-base"
  binaries+=(orvex-base)
fi
cd "$work"
rm -f ./*.round*.json
for round in $(seq "$rounds"); do
  for binary in "${binaries[@]}"; do
    for order in alternating grouped; do
      hyperfine -N --warmup 1 --runs "$runs" --export-json "$binary-$order.round$round.json" \
        "env ORVEX_THREADS=0 ORVEX_FORMAT=languages.ini ./$binary $order.orv" >/dev/null 2>&1
    done
  done
done
python3 - "${binaries[@]}" <<PY
import glob, json, statistics, sys
print("median of $rounds rounds of $runs runs, the orders and builds taking turns")
print("%-12s %12s %12s %10s" % ("build", "alternating", "grouped", "ratio"))
for binary in sys.argv[1:]:
    s = {}
    for order in ("alternating", "grouped"):
        times = []
        for path in glob.glob("%s-%s.round*.json" % (binary, order)):
            times += json.load(open(path))["results"][0]["times"]
        s[order] = statistics.median(times)
    print("%-12s %11.3fs %11.3fs %10.3f"
          % (binary, s["alternating"], s["grouped"], s["alternating"] / s["grouped"]))
PY
