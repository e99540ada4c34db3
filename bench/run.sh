#!/usr/bin/env bash
# Times orvex against fmt, par, wc -w and cat on the same prose, and prints a
# table; then Markdown: the prose as a Markdown file against the same text as
# a document, both in the shipped DEFAULT style, and pandoc -t plain on 5 MB
# of it for reference. Usage: bench/run.sh [BUILD_DIR]   (default: build; it is built first)
# Inputs and outputs go to $BENCH_DIR (default /tmp/orvex-bench). With
# BENCH_BASELINE set to another orvex binary (the build before a change),
# every orvex case is also timed with it, taking turns with the rest, and a
# last table gives both medians and their ratio.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
work=${BENCH_DIR:-/tmp/orvex-bench}
# Each tool is timed in every round, the tools taking turns, so that a spell
# of load on a shared machine does not fall on one tool's runs only; the
# medians are over all rounds.
rounds=${BENCH_ROUNDS:-3}
runs=${BENCH_RUNS:-5}  # per round

missing=()
command -v par >/dev/null || missing+=(par)
command -v hyperfine >/dev/null || missing+=(hyperfine)
[ -x /usr/bin/time ] || missing+=(time)
[ -f /usr/share/hyphen/hyph_en_US.dic ] || missing+=(hyphen-en-us)
command -v python3 >/dev/null || missing+=(python3)
command -v pandoc >/dev/null || missing+=(pandoc)
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
fi

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvex >/dev/null

mkdir -p "$work"
[ -f "$work/prose-50MB.orv" ] && [ -f "$work/utf8-50MB.orv" ] && [ -f "$work/cjk-30MB.orv" ] &&
  [ -f "$work/markdown-50MB.md" ] ||
  python3 "$repo/bench/make_corpus.py" "$work"
cp "$build/orvex" "$work/orvex"
cp "$repo/bench/format.ini" "$work/format.ini"
# The Markdown files and their documents are set in the shipped styles.
cp "$repo/format.ini" "$work/shipped.ini"
# The same style with the typography options: optimal fill, and optimal
# fill with hyphenation.
sed 's/^\$ align = just$/&\n$ fill = "optimal"/' "$work/format.ini" >"$work/optimal.ini"
sed 's/^\$ fill = "optimal"$/&\n$ hyphenate = "en_US"/' "$work/optimal.ini" >"$work/hyphen.ini"
cd "$work"

declare -A commands=(
  [orvex-5]="./orvex prose-5MB.orv >/dev/null"
  [orvex-50]="./orvex prose-50MB.orv >/dev/null"
  [fmt-5]="fmt -w 72 prose-5MB.txt >fmt-5.out"
  [fmt-50]="fmt -w 72 prose-50MB.txt >fmt-50.out"
  [par-5]="par 72j <prose-5MB.txt >par-5.out"
  [par-50]="par 72j <prose-50MB.txt >par-50.out"
  [wc-5]="wc -w prose-5MB.txt >/dev/null"
  [wc-50]="wc -w prose-50MB.txt >/dev/null"
  [cat-5]="cat prose-5MB.txt >cat-5.out"
  [cat-50]="cat prose-50MB.txt >cat-50.out"
  [block]="./orvex words-block.orv >/dev/null"
  [paragraphs]="./orvex words-paragraphs.orv >/dev/null"
  [utf8]="./orvex utf8-50MB.orv >/dev/null"
  [optimal-50]="ORVEX_FORMAT=optimal.ini ./orvex prose-50MB.orv >/dev/null"
  [hyphen-50]="ORVEX_FORMAT=hyphen.ini ./orvex prose-50MB.orv >/dev/null"
  [hyphen-50-alone]="ORVEX_THREADS=0 ORVEX_FORMAT=hyphen.ini ./orvex prose-50MB.orv >/dev/null"
  [optimal-50-alone]="ORVEX_THREADS=0 ORVEX_FORMAT=optimal.ini ./orvex prose-50MB.orv >/dev/null"
  [hyphen-50-t1]="ORVEX_THREADS=1 ORVEX_FORMAT=hyphen.ini ./orvex prose-50MB.orv >/dev/null"
  [hyphen-50-t2]="ORVEX_THREADS=2 ORVEX_FORMAT=hyphen.ini ./orvex prose-50MB.orv >/dev/null"
  [hyphen-50-t4]="ORVEX_THREADS=4 ORVEX_FORMAT=hyphen.ini ./orvex prose-50MB.orv >/dev/null"
  [hyphen-50-t8]="ORVEX_THREADS=8 ORVEX_FORMAT=hyphen.ini ./orvex prose-50MB.orv >/dev/null"
  [block-optimal]="ORVEX_FORMAT=optimal.ini ./orvex words-block.orv >/dev/null"
  [paragraphs-optimal]="ORVEX_FORMAT=optimal.ini ./orvex words-paragraphs.orv >/dev/null"
  [paragraphs-optimal-alone]="ORVEX_THREADS=0 ORVEX_FORMAT=optimal.ini ./orvex words-paragraphs.orv >/dev/null"
  [cjk]="./orvex cjk-30MB.orv >/dev/null"
  [cjk-optimal]="ORVEX_FORMAT=optimal.ini ./orvex cjk-30MB.orv >/dev/null"
  [md-50]="ORVEX_FORMAT=shipped.ini ./orvex markdown-50MB.md >/dev/null"
  [md-doc-50]="ORVEX_FORMAT=shipped.ini ./orvex markdown-50MB.orv >/dev/null"
  [md-5]="ORVEX_FORMAT=shipped.ini ./orvex markdown-5MB.md >/dev/null"
  [pandoc-5]="pandoc -f gfm -t plain markdown-5MB.md -o pandoc-5.out"
)
order=(orvex-5 fmt-5 par-5 wc-5 cat-5 orvex-50 fmt-50 par-50 wc-50 cat-50 block paragraphs
  utf8 optimal-50 hyphen-50 hyphen-50-alone optimal-50-alone hyphen-50-t1 hyphen-50-t2
  hyphen-50-t4 hyphen-50-t8 block-optimal paragraphs-optimal paragraphs-optimal-alone
  cjk cjk-optimal md-50 md-doc-50 md-5 pandoc-5)
baseline=()
if [ -n "${BENCH_BASELINE:-}" ]; then
  cp "$BENCH_BASELINE" "$work/orvex-base"
  for name in "${order[@]}"; do
    case "${commands[$name]}" in
      *./orvex\ *)
        commands[$name-base]=${commands[$name]/.\/orvex /.\/orvex-base }
        baseline+=("$name")
        ;;
    esac
  done
  for name in "${baseline[@]}"; do order+=("$name-base"); done
fi
rm -f ./*.round*.json
for round in $(seq "$rounds"); do
  for name in "${order[@]}"; do
    hyperfine --warmup 1 --runs "$runs" --export-json "$name.round$round.json" \
      "${commands[$name]}" >/dev/null 2>&1
  done
done
peak_kb=$( { /usr/bin/time -v ./orvex prose-50MB.orv >/dev/null; } 2>&1 |
  awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')
peak_optimal_kb=$( { ORVEX_FORMAT=optimal.ini /usr/bin/time -v ./orvex words-block.orv >/dev/null; } 2>&1 |
  awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')
peak_cjk_kb=$( { /usr/bin/time -v ./orvex cjk-30MB.orv >/dev/null; } 2>&1 |
  awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')
cjk_bytes=$(stat -c %s cjk-30MB.orv)
peak_md_kb=$( { ORVEX_FORMAT=shipped.ini /usr/bin/time -v ./orvex markdown-50MB.md >/dev/null; } 2>&1 |
  awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')
md_bytes=$(stat -c %s markdown-50MB.md)
words_bytes=$(stat -c %s words-block.orv)
doc_bytes=$(stat -c %s prose-50MB.orv)
text_bytes=$(stat -c %s prose-50MB.txt)
utf8_bytes=$(stat -c %s utf8-50MB.orv)

BASELINE="${baseline[*]}" python3 - "$doc_bytes" "$text_bytes" "$peak_kb" "$utf8_bytes" \
  "$peak_optimal_kb" "$words_bytes" "$cjk_bytes" "$peak_cjk_kb" "$peak_md_kb" "$md_bytes" \
  "${order[@]}" <<PY
import glob, json, os, statistics, sys
(doc, text, peak_kb, utf8, peak_optimal_kb, words, cjk, peak_cjk_kb, peak_md_kb,
 md) = map(int, sys.argv[1:11])
s, cpu = {}, {}
for name in sys.argv[11:]:
    times, cpus = [], []
    for path in glob.glob(name + ".round*.json"):
        result = json.load(open(path))["results"][0]
        times += result["times"]
        cpus.append(result["user"] + result["system"])  # the round's mean
    s[name] = statistics.median(times)
    cpu[name] = statistics.median(cpus)
print("machine: $(nproc) cores; median of $rounds rounds of $runs runs, each after a warm-up,"
      " the tools taking turns; input 50 MB")
print("%-10s %10s %10s %12s" % ("tool", "seconds", "MB/s", "orvex/tool"))
for tool in ("orvex", "fmt", "par", "wc", "cat"):
    t = s[tool + "-50"]
    print("%-10s %10.3f %10.1f %12.3f" % (tool, t, text / t / 1e6, s["orvex-50"] / t))
print("orvex 50 MB / 5 MB time ratio: %.2f" % (s["orvex-50"] / s["orvex-5"]))
print("orvex peak memory on 50 MB: %.1f MB = %.2f x the document" % (peak_kb / 1024, peak_kb * 1024 / doc))
print("2,000,000 words in one block: %.3f s; in 200-word blocks: %.3f s; ratio %.2f"
      % (s["block"], s["paragraphs"], s["block"] / s["paragraphs"]))
print("UTF-8 prose in four scripts, %.1f MB: %.3f s; time per byte %.2f x the ASCII prose's"
      % (utf8 / 1e6, s["utf8"], (s["utf8"] / utf8) / (s["orvex-50"] / doc)))
print("fill = optimal on 50 MB: %.3f s = %.2f x fmt; with hyphenate = en_US: %.3f s = %.2f x fmt"
      % (s["optimal-50"], s["optimal-50"] / s["fmt-50"], s["hyphen-50"],
         s["hyphen-50"] / s["fmt-50"]))
print("the same with ORVEX_THREADS=0, every block on the reading thread: %.3f s = %.2f x fmt"
      % (s["hyphen-50-alone"], s["hyphen-50-alone"] / s["fmt-50"]))
print("fill = optimal alone with ORVEX_THREADS=0: %.3f s = %.2f x fmt"
      % (s["optimal-50-alone"], s["optimal-50-alone"] / s["fmt-50"]))
# The CPU time (user and system) of each run against that of one thread:
# what laying blocks out on workers costs beyond the work itself.
print("fill = optimal, hyphenate = en_US on 50 MB by ORVEX_THREADS (fmt %.3f s, par %.3f s):"
      % (s["fmt-50"], s["par-50"]))
print("%-8s %10s %9s %9s %10s %12s" % ("threads", "seconds", "x fmt", "x par", "CPU s",
                                       "CPU x one"))
for threads, name in (("0", "hyphen-50-alone"), ("1", "hyphen-50-t1"), ("2", "hyphen-50-t2"),
                      ("4", "hyphen-50-t4"), ("8", "hyphen-50-t8")):
    print("%-8s %10.3f %9.2f %9.2f %10.3f %12.2f"
          % (threads, s[name], s[name] / s["fmt-50"], s[name] / s["par-50"], cpu[name],
             cpu[name] / cpu["hyphen-50-alone"]))
# A block that large is laid out on the reading thread, while 200-word
# blocks are laid out on worker threads: the ratio that tells whether time
# grows with the words alone compares the two on one thread.
print("fill = optimal, 2,000,000 words in one block: %.3f s; in 200-word blocks: %.3f s"
      " (%.3f s with ORVEX_THREADS=0); ratio on one thread %.2f; peak memory %.1f MB"
      " = %.1f x the document"
      % (s["block-optimal"], s["paragraphs-optimal"], s["paragraphs-optimal-alone"],
         s["block-optimal"] / s["paragraphs-optimal-alone"], peak_optimal_kb / 1024,
         peak_optimal_kb * 1024 / words))
print("Japanese and Chinese prose, %.1f MB: %.3f s, time per byte %.2f x the ASCII prose's;"
      " fill = optimal: %.3f s, %.2f x the ASCII prose's with fill = optimal; peak memory"
      " %.1f MB, per byte %.2f x the ASCII prose's"
      % (cjk / 1e6, s["cjk"], (s["cjk"] / cjk) / (s["orvex-50"] / doc), s["cjk-optimal"],
         (s["cjk-optimal"] / cjk) / (s["optimal-50"] / doc), peak_cjk_kb / 1024,
         (peak_cjk_kb / cjk) / (peak_kb / doc)))
print("Markdown, 50 MB in the DEFAULT style: %.3f s; the same text as a document: %.3f s;"
      " ratio %.2f; peak memory %.1f MB = %.2f x the Markdown file"
      % (s["md-50"], s["md-doc-50"], s["md-50"] / s["md-doc-50"], peak_md_kb / 1024,
         peak_md_kb * 1024 / md))
print("Markdown, 5 MB: orvex %.3f s; pandoc -t plain %.3f s"
      % (s["md-5"], s["pandoc-5"]))
baseline = os.environ["BASELINE"].split()
if baseline:
    print("%-26s %10s %10s %8s" % ("orvex case", "baseline", "this", "ratio"))
    for name in baseline:
        print("%-26s %10.3f %10.3f %8.3f"
              % (name, s[name + "-base"], s[name], s[name] / s[name + "-base"]))
PY
