#!/usr/bin/env bash
# Sizes far beyond everyday documents: each input at full size and at half
# size, converted by the release build, with wall time, peak memory and the
# full/half time ratio (about 2 when the time is linear in the size).
# Usage: bench/limits.sh [BUILD_DIR]   Inputs go to $LIMITS_DIR (default
# /tmp/orvex-limits).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
work=${LIMITS_DIR:-/tmp/orvex-limits}
[ -x /usr/bin/time ] || { apt-get update -qq && apt-get install -y -qq time </dev/null; }

cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvex >/dev/null
mkdir -p "$work"
cp "$build/orvex" "$repo/bench/format.ini" "$work/"
cd "$work"

python3 - <<'PY'
import random
rng = random.Random(7)
words = [w for w in open("/usr/share/common-licenses/GPL-3").read().replace("\\", "/").split()]
def prose(n):
    return " ".join(words[rng.randrange(len(words))] for _ in range(n))
def write(name, text):
    with open(name, "w") as f:
        f.write(text)
for scale, suffix in ((1, ""), (2, "-half")):
    # About 100 MB of blocks of some 200 words.
    blocks = 82000 // scale
    with open("many-blocks%s.orv" % suffix, "w") as f:
        f.write("\\style{BENCH}\n\\output{many-blocks%s.out}\n" % suffix)
        for _ in range(blocks):
            f.write("\\body\n" + prose(200) + "\n\\end\n")
    # One line of 50 MB inside a block.
    write("long-line%s.orv" % suffix, "\\style{BENCH}\n\\output{long-line%s.out}\n\\body\n"
          % suffix + prose(7000000 // scale) + "\n\\end\n")
    # One block of 5,000,000 words, twelve to a line.
    n = 5000000 // scale
    picked = prose(n).split(" ")
    write("five-million%s.orv" % suffix, "\\style{BENCH}\n\\output{five-million%s.out}\n\\body\n"
          % suffix + "\n".join(" ".join(picked[i:i + 12]) for i in range(0, n, 12)) + "\n\\end\n")
    # 10 MB without a single line end: one stray line between blocks.
    write("no-line-end%s.orv" % suffix, prose(1400000 // scale))
    # format.ini files: 1,000,000 entries; 10,000 nested groups.
    entries = 1000000 // scale
    write("entries%s.ini" % suffix, "$ version = 1\n% terminate = 1\n{ BENCH\n$ tab = x\n{ body\n"
          "$ type = text\n% width = 72\n" + "".join("$ key%d = value %d\n" % (i, i)
                                                   for i in range(entries)) + "}\n}\n")
    depth = 10000 // scale
    write("nested%s.ini" % suffix, "$ version = 1\n% terminate = 1\n" +
          "".join("{ g%d\n" % i for i in range(depth)) + "$ tab = x\n}#\n" +
          "{ BENCH\n$ tab = x\n{ body\n$ type = text\n% width = 72\n}\n}\n")
    # The same with an entry on every level: each entry's key names all the
    # groups around it, so the keys alone grow with the square of the depth.
    write("nested-entries%s.ini" % suffix, "$ version = 1\n% terminate = 1\n" +
          "".join("{ g%d\n$ tab = x\n" % i for i in range(depth)) + "}#\n")
PY
printf '\\style{BENCH}\n\\output{small.out}\n\\body\nA few words.\n\\end\n' > small.orv

measure() {  # LABEL FORMAT_INI DOCUMENT: "seconds KB status", best of three
  cp "$2" format.ini
  best=""
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o time.txt ./orvex "$3" >transcript.txt 2>&1 && status=0 || status=$?
    read -r s kb < <(tail -n 1 time.txt)
    if [ -z "$best" ] || python3 -c "import sys; sys.exit(0 if $s < $best else 1)"; then
      best=$s best_kb=$kb
    fi
  done
  echo "$best $best_kb $status"
}
printf '%-26s %9s %9s %9s %11s %6s\n' input "MB" seconds "peak MB" full/half exit
row() {  # LABEL FORMAT_INI DOCUMENT DOCUMENT_HALF SIZE_FILE
  read -r full_s full_kb full_status < <(measure "$1" "$2" "$3")
  read -r half_s _ _ < <(measure "$1" "${2%.ini}-half.ini" "$4" 2>/dev/null || measure "$1" "$2" "$4")
  mb=$(python3 -c "import os; print('%.1f' % (os.path.getsize('$5') / 1e6))")
  ratio=$(python3 -c "print('%.2f' % ($full_s / max($half_s, 0.001)))")
  printf '%-26s %9s %9s %9.1f %11s %6s\n' "$1" "$mb" "$full_s" "$(echo "$full_kb/1024" | bc -l)" "$ratio" "$full_status"
}
cp "$repo/bench/format.ini" bench.ini
cp bench.ini bench-half.ini
row "100 MB of blocks" bench.ini many-blocks.orv many-blocks-half.orv many-blocks.orv
row "one 50 MB line" bench.ini long-line.orv long-line-half.orv long-line.orv
row "5,000,000-word block" bench.ini five-million.orv five-million-half.orv five-million.orv
row "10 MB, no line end" bench.ini no-line-end.orv no-line-end-half.orv no-line-end.orv
row "1,000,000 ini entries" entries.ini small.orv small.orv entries.ini
row "10,000 nested groups" nested.ini small.orv small.orv nested.ini
row "10,000 nested groups, entry each" nested-entries.ini small.orv small.orv nested-entries.ini
