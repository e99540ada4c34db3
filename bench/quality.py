#!/usr/bin/env python3
"""Compares how even the lines are with greedy fill, optimal fill, and
optimal fill with hyphenation (en_US, from /usr/share/hyphen): the
benchmark's prose (the license paragraphs make_corpus.py draws from) set
justified at widths 40 and 72 through --filter, one block a paragraph.

For every line but each paragraph's last, the slack is the width less the
line's text with its blanks between words taken back to one; printed are
the mean squared slack and the share of lines with a gap of 3 or more
blanks between two words; of the paragraphs of more than one line, the
share whose last line is shorter than a third of the width; the share of
lines that end in a hyphen (a word broken there); and the most such lines
in a row.

The same figures for `par WIDTHj` on the same text follow, when par is
installed (bench/run.sh installs it).

Usage: bench/quality.py [BUILD_DIR]   (default: build; orvex must be built)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_corpus import paragraphs  # noqa: E402

STYLE = """// Widths 40 and 72, greedy and optimal, justified.
$ version = 1
% terminate = 1
% popup = 0
{ Q
$ tab = "    "
BLOCKS}
"""
BLOCK = """{ %s
$ type = text
%% width = %d
$ align = just
$ fill = %s
$ hyphenate = "%s"
}
"""
WIDTHS = (40, 72)
# Name, fill, hyphenation language ("" for none).
FILLS = (("greedy", "greedy", ""), ("optimal", "optimal", ""),
         ("hyphen", "optimal", "en_US"))


def measure(lines, width):
    """Mean squared slack and the share of lines with a wide gap, over the
    lines of the paragraphs in `lines` (separated by empty lines) but each
    paragraph's last."""
    squares, wide, count, short, many, hyphens, longest = 0, 0, 0, 0, 0, 0, 0
    paragraph = []

    def close():
        nonlocal squares, wide, count, short, many, hyphens, longest
        if len(paragraph) > 1:
            many += 1
            short += 1 if 3 * len(paragraph[-1].strip(" ")) < width else 0
        run = 0
        for line in paragraph[:-1]:
            text = line.strip(" ")
            natural = len(re.sub(" +", " ", text))
            squares += (width - natural) ** 2
            wide += 1 if "   " in text else 0
            count += 1
            run = run + 1 if text.endswith("-") else 0
            hyphens += 1 if run > 0 else 0
            longest = max(longest, run)
        paragraph.clear()

    for line in lines:
        if line == "":
            close()
        else:
            paragraph.append(line)
    close()
    return (squares / max(count, 1), wide / max(count, 1), count, short / max(many, 1),
            hyphens / max(count, 1), longest)


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "build")
    text = "\n\n".join(" ".join(lines) for lines in paragraphs()) + "\n"
    blocks = "".join(BLOCK % ("%s%d" % (name, width), width, fill, language)
                     for width in WIDTHS for name, fill, language in FILLS)
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(build, "orvex"), work)
        with open(os.path.join(work, "format.ini"), "w") as ini:
            ini.write(STYLE.replace("BLOCKS", blocks))
        print("%-8s %6s %8s %14s %12s %12s %12s %7s" % (
            "fill", "width", "lines", "mean slack^2", "gaps of 3+", "short lasts",
            "hyphenated", "in a row"))
        for width in WIDTHS:
            for name, _, _ in FILLS:
                run = subprocess.run(
                    [os.path.join(work, "orvex"), "--filter", "Q.%s%d" % (name, width)],
                    input=text.encode("utf-8"), capture_output=True, check=True, cwd=work)
                lines = run.stdout.decode("utf-8", "replace").split("\n")
                mean, share, count, short, hyphens, longest = measure(lines, width)
                print("%-8s %6d %8d %14.2f %11.1f%% %11.1f%% %11.1f%% %7d" % (
                    name, width, count, mean, 100 * share, 100 * short, 100 * hyphens,
                    longest))
            # The peer that breaks paragraphs optimally, on the same paragraphs;
            # it refuses a paragraph it cannot justify (a word wider than the
            # line), which is then left out of its figures.
            if shutil.which("par"):
                lines, refused = [], 0
                for paragraph in text.split("\n\n"):
                    run = subprocess.run(["par", "%dj" % width], input=paragraph.encode(),
                                         capture_output=True)
                    if run.returncode != 0:
                        refused += 1
                        continue
                    lines += run.stdout.decode("utf-8", "replace").rstrip("\n").split("\n")
                    lines.append("")
                mean, share, count, short, hyphens, longest = measure(lines, width)
                print("%-8s %6d %8d %14.2f %11.1f%% %11.1f%% %11.1f%% %7d   (%d refused)" % (
                    "par", width, count, mean, 100 * share, 100 * short, 100 * hyphens,
                    longest, refused))

if __name__ == "__main__":
    main()
