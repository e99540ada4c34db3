#!/usr/bin/env python3
"""bench/quality.py's figures for German, French, Polish and Russian running
text: the paragraphs of the manual pages installed in those languages
(/usr/share/man/<language>/, rendered by groff with lines long enough to
hold a paragraph), and where those are not in the language (Debian's
Russian pages are English), the programs' translated messages
(/usr/share/locale/<language>/LC_MESSAGES/*.mo), set at width 40, justified, with greedy fill, optimal
fill, and optimal fill with the language's dictionary (de_DE, fr, pl_PL,
ru_RU from /usr/share/hyphen). Paragraphs of at least 12 words whose
words are letters and punctuation only are used (no option tables, no
code), at most 400 a language. Besides bench/quality.py's check that the
words come back (its "words" column, which counts a text's own hyphen at a
line's end as a lost word), every output is checked to hold the input's
letters in order, hyphens and blanks aside ("letters kept").

Usage: bench/language_quality.py [BUILD_DIR]   (default: build)
"""
import glob
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from quality import BLOCK, HEADER, STYLE, measure, show, split  # noqa: E402

LANGUAGES = (("de", "de_DE"), ("fr", "fr"), ("pl", "pl_PL"), ("ru", "ru_RU"))
WIDTH = 40
MOST = 400
WORD = re.compile(r"^[(«„\"'‚]*[\w’'-]+[).,;:!?»“\"'’]*$")


def usable(line):
    words = line.split()
    return len(words) >= 12 and all(WORD.match(w) and not w[0].isdigit() for w in words)


def native(paragraph):
    """Whether most of its letters are not ASCII (Cyrillic text)."""
    letters = [c for c in paragraph if c.isalpha()]
    return sum(1 for c in letters if ord(c) > 127) * 2 > len(letters)


def messages(language):
    """The translated messages of the .mo files of `language`."""
    found = []
    for path in sorted(glob.glob("/usr/share/locale/%s/LC_MESSAGES/*.mo" % language)):
        data = open(path, "rb").read()
        if len(data) < 28:
            continue
        order = "<" if data[:4] == b"\xde\x12\x04\x95" else ">"
        count, _, translated = struct.unpack(order + "3I", data[8:20])
        for k in range(count):
            length, offset = struct.unpack(order + "2I", data[translated + 8 * k:translated + 8 * k + 8])
            text = data[offset:offset + length].decode("utf-8", "replace")
            for part in re.split(r"\n\s*\n|\x00", text):
                line = " ".join(part.split())
                if usable(line) and native(line):
                    found.append(line)
    return found


def paragraphs(language):
    found = []
    for page in sorted(glob.glob("/usr/share/man/%s/man[1-8]/*.gz" % language)):
        with gzip.open(page, "rb") as source:
            text = source.read()
        run = subprocess.run(["groff", "-Tutf8", "-man", "-P-cbou", "-rLL=20000n", "-rHY=0"],
                             input=text, capture_output=True)
        for line in run.stdout.decode("utf-8", "replace").split("\n"):
            if usable(line):
                found.append(" ".join(line.split()))
    if language == "ru":
        found = [p for p in found if native(p)] or messages(language)
    unique = list(dict.fromkeys(found))
    return unique[:MOST]


def letters(text):
    return re.sub(r"[\s-]", "", text)


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "build")
    blocks = ""
    for _, dictionary in LANGUAGES:
        blocks += BLOCK % ("greedy_" + dictionary, WIDTH, "greedy", "")
        blocks += BLOCK % ("optimal_" + dictionary, WIDTH, "optimal", "")
        blocks += BLOCK % ("hyphen_" + dictionary, WIDTH, "optimal", dictionary)
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(build, "orvex"), work)
        with open(os.path.join(work, "format.ini"), "w") as ini:
            ini.write(STYLE.replace("BLOCKS", blocks))
        for language, dictionary in LANGUAGES:
            chosen = paragraphs(language)
            if not chosen:
                print("%s: no manual pages in /usr/share/man/%s" % (language, language))
                continue
            print("%s (%d paragraphs, %d words, dictionary hyph_%s.dic)" % (
                language, len(chosen), sum(len(p.split()) for p in chosen), dictionary))
            print(HEADER)
            inputs = [paragraph.split() for paragraph in chosen]
            text = "\n\n".join(chosen) + "\n"
            for name in ("greedy", "optimal", "hyphen"):
                run = subprocess.run(
                    [os.path.join(work, "orvex"), "--filter", "Q.%s_%s" % (name, dictionary)],
                    input=text.encode("utf-8"), capture_output=True, check=True, cwd=work)
                if run.stderr:
                    sys.stderr.write(run.stderr.decode("utf-8", "replace"))
                output = run.stdout.decode("utf-8", "replace")
                show(name, WIDTH, measure(split(output, len(chosen)), WIDTH, inputs))
                print("         letters kept: %s" % ("yes" if letters(output) == letters(text)
                                                     else "NO"))


if __name__ == "__main__":
    main()
