# 32 MB of input in paragraphs of 120 words; the output is checked by its
# number of lines and its last line.
set -e
python3 -c "
import sys
words = 'the quick brown fox jumps over a lazy dog again'.split()
paragraph = ' '.join(words[i % len(words)] for i in range(120))
sys.stdout.write((paragraph + '\n\n') * 55000)
" > big.txt
# The memory limit holds the program to streaming; the address sanitizer's
# shadow memory, and wine for a Windows build, cannot start under it.
if [ -z "${ORVEX_LAUNCHER:-}" ] && ! grep -q __asan_init "$ORVEX"; then ulimit -v 30000; fi
"$ORVEX" --filter DEFAULT.items <big.txt >out.txt
wc -l <out.txt
tail -n 3 out.txt
rm -f big.txt out.txt
