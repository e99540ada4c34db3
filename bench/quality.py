#!/usr/bin/env python3
"""Compares how even the lines are with greedy fill, optimal fill, and
optimal fill with hyphenation (en_US, from /usr/share/hyphen): the
benchmark's prose (the license paragraphs make_corpus.py draws from) set
justified at widths 40 and 72 through --filter, one block a paragraph.

For every line but each paragraph's last, the slack is the width less the
line's text with its blanks between words taken back to one; printed are
the mean squared slack and the share of lines with a gap of 3 or more
blanks between two words; of the paragraphs of more than one line, the
share whose last line is shorter than a third of the width, and, as the
last line is justified too when it is more than 75 % full, the share whose
last line has a gap of 3 or more blanks; the share of lines that end in a
hyphen (a word broken there); and the most such lines in a row.

The same figures for `par WIDTHj` on the same text follow, when par is
installed (bench/run.sh installs it). A second table gives them for
technical text with long words: the paragraphs of this repository's
README.md (paths, names of functions and options).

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


def rejoined(lines):
    """The words of a paragraph's lines, a word broken at a line's end put
    together again; each as a pair: with the "-" that ended the line kept
    (the text's own hyphen) and without it (an automatic one)."""
    words = []
    carry = None  # the start of a word broken at the end of the last line
    for index, line in enumerate(lines):
        tokens = line.split()
        for k, token in enumerate(tokens):
            pair = (token, token)
            if carry is not None:
                pair = (carry + token, carry[:-1] + token)
                carry = None
            if k == len(tokens) - 1 and token.endswith("-") and index + 1 < len(lines):
                carry = pair[0]
                continue
            words.append(pair)
    if carry is not None:
        words.append((carry, carry))
    return words


def matches(words, expected):
    """Whether the rejoined `words` are the words `expected`."""
    return len(words) == len(expected) and all(
        want in pair for pair, want in zip(words, expected))


def measure(paragraphs, width, inputs):
    """The figures of the paragraphs (lists of lines) set at `width`, over
    the lines of each paragraph but its last; `inputs` holds the words of
    each paragraph as given."""
    squares, wide, count, short, many, hyphens, longest = 0, 0, 0, 0, 0, 0, 0
    widest, over, lost, wide_last = 0, 0, 0, 0
    for paragraph, expected in zip(paragraphs, inputs):
        over += sum(1 for line in paragraph if len(line.rstrip(" ")) > width)
        words = rejoined(paragraph)
        lost += 0 if matches(words, expected) else 1
        if len(paragraph) > 1:
            many += 1
            short += 1 if 3 * len(paragraph[-1].strip(" ")) < width else 0
            gaps = [len(gap) for gap in re.findall(" +", paragraph[-1].strip(" "))]
            wide_last += 1 if gaps and max(gaps) >= 3 else 0
        run = 0
        for line in paragraph[:-1]:
            text = line.strip(" ")
            natural = len(re.sub(" +", " ", text))
            squares += (width - natural) ** 2
            gaps = [len(gap) for gap in re.findall(" +", text)]
            widest = max([widest] + gaps)
            wide += 1 if gaps and max(gaps) >= 3 else 0
            count += 1
            run = run + 1 if text.endswith("-") else 0
            hyphens += 1 if run > 0 else 0
            longest = max(longest, run)
    return {"mean": squares / max(count, 1), "wide": wide / max(count, 1),
            "count": count, "widest": widest, "short": short / max(many, 1),
            "wide_last": wide_last / max(many, 1),
            "hyphens": hyphens / max(count, 1), "longest": longest,
            "over": over, "lost": lost}


def technical(repo):
    """The paragraphs of README.md, headings and code blocks left out, each
    list item one paragraph, as lists of lines; backslashes become "/" as
    in the benchmark's prose."""
    found, lines, code = [], [], False
    with open(os.path.join(repo, "README.md"), encoding="utf-8") as readme:
        for raw in readme:
            line = raw.strip().replace("\\", "/")
            fence = line.startswith("```")
            code = code != fence
            item = re.match(r"^([-*]|\d+\.) ", line)
            if fence or code or not line or line.startswith("#") or item:
                if lines:
                    found.append(lines)
                lines = [line[item.end():]] if item and not code else []
                continue
            lines.append(line)
    if lines:
        found.append(lines)
    return [p for p in found if len(" ".join(p).split()) >= 20]


def split(output, count):
    """The paragraphs of an output, separated by empty lines."""
    paragraphs = [[]]
    for line in output.split("\n"):
        if line == "":
            if paragraphs[-1]:
                paragraphs.append([])
        else:
            paragraphs[-1].append(line)
    if not paragraphs[-1]:
        paragraphs.pop()
    if len(paragraphs) != count:
        sys.exit("expected %d paragraphs, got %d" % (count, len(paragraphs)))
    return paragraphs


def peer(paragraph, width):
    """The peer's lines for one paragraph, or None when it refuses it (a
    word wider than the line cannot be justified)."""
    run = subprocess.run(["par", "%dj" % width], input=paragraph.encode(),
                         capture_output=True)
    if run.returncode != 0:
        return None
    return run.stdout.decode("utf-8", "replace").rstrip("\n").split("\n")


HEADER = "%-8s %5s %6s %13s %11s %7s %12s %11s %11s %8s %5s %6s" % (
    "fill", "width", "lines", "mean slack^2", "gaps of 3+", "widest", "short lasts",
    "last 3+", "hyphenated", "in a row", "wider", "words")


def show(name, width, figures):
    print("%-8s %5d %6d %13.2f %10.1f%% %7d %11.1f%% %10.1f%% %10.1f%% %8d %5d %6s" % (
        name, width, figures["count"], figures["mean"], 100 * figures["wide"],
        figures["widest"], 100 * figures["short"], 100 * figures["wide_last"],
        100 * figures["hyphens"],
        figures["longest"], figures["over"],
        "all" if figures["lost"] == 0 else "%d lost" % figures["lost"]))


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "build")
    source = [" ".join(lines) for lines in paragraphs()]
    blocks = "".join(BLOCK % ("%s%d" % (name, width), width, fill, language)
                     for width in WIDTHS for name, fill, language in FILLS)
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(build, "orvex"), work)
        with open(os.path.join(work, "format.ini"), "w") as ini:
            ini.write(STYLE.replace("BLOCKS", blocks))
        for title, corpus in (("prose", source),
                              ("technical", [" ".join(p) for p in technical(repo)])):
            print("%s, %d paragraphs" % (title, len(corpus)))
            table(work, corpus)
        if not shutil.which("par"):
            print("(par is not installed: bench/run.sh installs it)")
        print("(at each width only the paragraphs par can justify)")


def table(work, source):
    """Prints the figures of each fill, and of par, on the paragraphs
    `source` (each one string)."""
    print(HEADER)
    for width in WIDTHS:
        # All are measured on the paragraphs the peer can justify: it
        # refuses one holding a word wider than the line.
        chosen, theirs = source, None
        if shutil.which("par"):
            theirs = [peer(paragraph, width) for paragraph in source]
            chosen = [p for p, lines in zip(source, theirs) if lines is not None]
            theirs = [lines for lines in theirs if lines is not None]
        inputs = [paragraph.split() for paragraph in chosen]
        text = "\n\n".join(chosen) + "\n"
        for name, _, _ in FILLS:
            run = subprocess.run(
                [os.path.join(work, "orvex"), "--filter", "Q.%s%d" % (name, width)],
                input=text.encode("utf-8"), capture_output=True, check=True, cwd=work)
            output = run.stdout.decode("utf-8", "replace")
            show(name, width, measure(split(output, len(chosen)), width, inputs))
        if theirs is not None:
            show("par", width, measure(theirs, width, inputs))


if __name__ == "__main__":
    main()
