#!/usr/bin/env python3
"""Checks how Orvex fills lines of real Japanese and Chinese running text:
the paragraphs of the Japanese and Chinese manual pages Debian ships
(/usr/share/man/ja; /usr/share/man/zh_CN and zh_TW: the translations of
apt, dpkg, shadow, man-db and the like), their roff markup taken off, each
paragraph's source lines kept as the translator broke them, set left
aligned at widths 40 and 72 with greedy and optimal fill, one block a
paragraph.

For each it checks and prints: that no character is lost or added (the
non-blank characters of the output are those of the input, in order), that
no line is wider than the width, that no line starts with a character
Unicode's line breaking never lets start one after a wide character
(closing marks, "。、！？", small kana, the long mark), the share of lines,
all but each paragraph's last, within 2 columns of the width, and that no
too-big message quotes a piece holding a wide character. A word wider than
the width (a path, a long option name) is set on a line of its own as the
layout rules say: such lines are counted apart, as are the lines that start
with one after a wide character (the held words are wider than a line), and
the too-big pieces that hold a wide character are listed (a path glued to
the "。" after it, which Unicode forbids to break). Exits 1 when a check
fails or the share is below 85 %.

With --compare, it prints instead, for each language and width, the
paragraphs where optimal fill leaves more lines out of that 2-column band
than greedy fill, both settings of each with every line's columns (a "*"
marks a line out of the band), and how many such lines each kind of
paragraph holds: those where optimal fill lengthened a last line shorter
than a third of the width, those where greedy fill leaves a line short
before a word that does not fit and optimal fill shares that slack with
the lines before it, and the others.

Usage: bench/wide_text.py [--compare] [BUILD_DIR]   (default: build; orvex
must be built)
"""
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

LINE_BREAK = "/usr/share/unicode/LineBreak.txt"
STYLE = """$ version = 1
% terminate = 1
% popup = 0
{ W
$ tab = "    "
{ p
$ type = text
% width = WIDTH
$ align = left
$ fill = "FILL"
$() in = "@@"
}
}
"""


def roff_paragraphs(path):
    """The paragraphs of running text of a manual page, each a list of its
    source lines with the markup taken off."""
    with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    paragraphs, current, verbatim = [], [], False
    for line in lines:
        if line.startswith((".", "'")):
            request = line[1:3]
            if request in ("nf", "EX"):
                verbatim = True
            elif request in ("fi", "EE"):
                verbatim = False
            if current:
                paragraphs.append(current)
                current = []
            continue
        if verbatim:
            continue
        text = re.sub(r"\\f(\[[^\]]*\]|\(..|.)", "", line)
        text = re.sub(r"\\\(..|\\\[[^\]]*\]", "", text)
        text = text.replace("\\-", "-").replace("\\&", "").replace("\\ ", " ")
        text = text.replace("\\e", "").replace("\\", "")
        text = text.strip()
        if text:
            current.append(text)
        else:
            if current:
                paragraphs.append(current)
            current = []
    if current:
        paragraphs.append(current)
    return paragraphs


def wide(c):
    return unicodedata.east_asian_width(c) in ("W", "F")


def columns(text):
    n = 0
    for c in text:
        if unicodedata.combining(c) or unicodedata.category(c) in ("Mn", "Me", "Cf"):
            continue
        n += 2 if wide(c) else 1
    return n


def never_first():
    """The characters Unicode's line breaking never lets start a line after
    a wide one: classes CL, CP, EX, IS, SY, NS and CJ."""
    found = set()
    with open(LINE_BREAK, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*(\w+)", line)
            if m and m.group(3) in ("CL", "CP", "EX", "IS", "SY", "NS", "CJ"):
                first = int(m.group(1), 16)
                last = int(m.group(2) or m.group(1), 16)
                found.update(chr(c) for c in range(first, last + 1))
    return found


def corpus(languages):
    paragraphs = []
    paths = []
    for language in languages:
        paths += sorted(glob.glob("/usr/share/man/%s/man*/*.gz" % language))
    for path in paths:
        for p in roff_paragraphs(path):
            if sum(1 for line in p for c in line if wide(c)) >= 40:
                paragraphs.append(p)
    return paragraphs


def run_fill(orvex, work, paragraphs, width, fill):
    """Sets the paragraphs in `work`: the program's run, and each
    paragraph's lines as written, one list a paragraph."""
    with open(os.path.join(work, "format.ini"), "w", encoding="utf-8") as f:
        f.write(STYLE.replace("WIDTH", str(width)).replace("FILL", fill))
    doc = ["\\style{W}", "\\output{out.txt}"]
    for p in paragraphs:
        doc += ["\\p"] + p + ["\\end"]
    with open(os.path.join(work, "doc.orv"), "w", encoding="utf-8") as f:
        f.write("\n".join(doc) + "\n")
    shutil.copy(orvex, os.path.join(work, "orvex"))
    run = subprocess.run(["./orvex", "doc.orv"], cwd=work, capture_output=True,
                         text=True, stdin=subprocess.DEVNULL)
    with open(os.path.join(work, "out.txt"), encoding="utf-8") as f:
        out = f.read()
    body = out.split("@@\n", 1)[1]
    body = body[:body.rfind("\n\n\n")] if "\n\n\n" in body else body
    return run, [b.split("\n") for b in body.split("@@\n")]


def check(orvex, work, paragraphs, width, fill, forbidden):
    run, blocks = run_fill(orvex, work, paragraphs, width, fill)
    lines = [line.rstrip(" ") for b in blocks for line in b if line.strip()]
    got = "".join(c for line in lines for c in line if not c.isspace())
    want = "".join(c for p in paragraphs for line in p for c in line if not c.isspace())
    big = re.findall(r"ERROR: the word <(.*?)> is too big", run.stdout)
    big_words = set(big)

    def holds_big(line):
        return any(piece in line for piece in big_words)

    too_wide = [line for line in lines if columns(line) > width and not holds_big(line)]
    bad_start = forced_start = 0
    counted = close = 0
    for b in blocks:
        b = [line.rstrip(" ") for line in b if line.strip()]
        for k, line in enumerate(b):
            if k > 0 and line[0] in forbidden and (wide(line[0]) or wide(b[k - 1][-1])):
                if holds_big(line.split(" ")[0]):
                    forced_start += 1
                else:
                    bad_start += 1
            if k + 1 < len(b):
                counted += 1
                close += columns(line) >= width - 2
    big_wide = sorted({w for w in big if any(wide(c) for c in w)})
    share = 100.0 * close / counted if counted else 100.0
    ok = got == want and not too_wide and bad_start == 0 and share >= 85
    print("  width %2d %-7s lines %6d  within 2: %5.1f %%  too wide: %d (+%d too-big words)"
          "  bad starts: %d (+%d at a too-big word)  characters %s  too-big pieces: %d"
          " (with wide: %d)  %s" %
          (width, fill, len(lines), share, len(too_wide),
           sum(1 for line in lines if columns(line) > width) - len(too_wide), bad_start,
           forced_start, "same" if got == want else "DIFFER", len(big_words),
           len(big_wide), "ok" if ok else "FAIL"))
    for piece in big_wide:
        print("    too big, with a wide character: <%s>" % piece)
    return ok


def out_of_band(lines, width):
    """The lines, all but the last, more than 2 columns short of `width`."""
    return [k for k in range(len(lines) - 1) if columns(lines[k]) < width - 2]


def kind(greedy, optimal, short, width):
    """What makes optimal fill leave more lines of a paragraph out of the
    band than greedy fill (`short`: greedy's lines out of it)."""
    if len(greedy) == len(optimal) and columns(greedy[-1]) < width / 3 <= columns(optimal[-1]):
        return "a last line shorter than a third of the width lengthened"
    for k in short:
        after = greedy[k + 1]
        if columns(greedy[k]) + 1 + columns(after.split(" ")[0]) > width:
            return "the slack before a word that does not fit shared"
    return "other"


def compare(orvex, paragraphs, width):
    settings = {}
    for fill in ("greedy", "optimal"):
        with tempfile.TemporaryDirectory() as work:
            blocks = run_fill(orvex, work, paragraphs, width, fill)[1]
        settings[fill] = [[line.rstrip(" ") for line in b if line.strip()] for b in blocks]
    kinds = {}
    for k, (greedy, optimal) in enumerate(zip(settings["greedy"], settings["optimal"])):
        short, long = out_of_band(greedy, width), out_of_band(optimal, width)
        if len(long) <= len(short):
            continue
        print("    paragraph %d: %d lines out of the band optimal, %d greedy" %
              (k, len(long), len(short)))
        for name, lines, out in (("greedy ", greedy, short), ("optimal", optimal, long)):
            for n, line in enumerate(lines):
                print("      %s %s%3d |%s" % (name, "*" if n in out else " ", columns(line), line))
        found = kind(greedy, optimal, short, width)
        kinds[found] = kinds.get(found, 0) + len(long) - len(short)
    for found, lines in sorted(kinds.items(), key=lambda item: -item[1]):
        print("  width %d: out of the band, %3d more: %s" % (width, lines, found))


def main():
    arguments = sys.argv[1:]
    comparing = "--compare" in arguments
    arguments = [a for a in arguments if a != "--compare"]
    build = arguments[0] if arguments else "build"
    orvex = os.path.abspath(os.path.join(build, "orvex"))
    forbidden = never_first()
    ok = True
    for languages in (("ja",), ("zh_CN", "zh_TW")):
        paragraphs = corpus(languages)
        chars = sum(len(line) for p in paragraphs for line in p)
        print("%s: %d paragraphs, %d characters, from %s" %
              ("+".join(languages), len(paragraphs), chars,
               ", ".join("/usr/share/man/" + language for language in languages)))
        for width in (40, 72):
            if comparing:
                compare(orvex, paragraphs, width)
                continue
            for fill in ("greedy", "optimal"):
                with tempfile.TemporaryDirectory() as work:
                    ok &= check(orvex, work, paragraphs, width, fill, forbidden)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
