#!/usr/bin/env python3
"""Writes the languages benchmark's inputs, deterministically, into a folder:
the paragraphs of the German, French and Polish manual pages Debian installs
(bench/language_quality.py's choice of them), gathered into blocks of about
150 words, 2000 blocks a language, each language's blocks set justified with
optimal fill and its own dictionary (de_DE, fr, pl_PL):

  languages.ini      the style: blocks de, fr and pl
  alternating.orv    the 6000 blocks taking turns: de, fr, pl, de, fr, ...
  grouped.orv        the same blocks, all the German ones first, then the
                     French, then the Polish

Both documents hold the same blocks, so that what one costs more than the
other is the cost of changing languages between blocks.

Usage: make_languages.py FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import language_quality  # noqa: E402

LANGUAGES = (("de", "de_DE"), ("fr", "fr"), ("pl", "pl_PL"))
BLOCKS = 2000  # a language
WORDS = 150    # a block, about
STYLE = """// The languages benchmark's style: three languages, justified at 60.
$ version = 1
% terminate = 1
% popup = 0
{ L
$ tab = "  "
BLOCKS}
"""
BLOCK = """{ %s
$ type = text
%% width = 60
$ align = just
$ fill = "optimal"
$ hyphenate = "%s"
}
"""


def blocks(language):
    """BLOCKS blocks of about WORDS words: the language's paragraphs in turn,
    from the first again when they run out."""
    language_quality.MOST = 100000
    paragraphs = language_quality.paragraphs(language)
    if not paragraphs:
        sys.exit("no manual pages in /usr/share/man/" + language)
    found, words, at = [], [], 0
    while len(found) < BLOCKS:
        words += paragraphs[at % len(paragraphs)].split()
        at += 1
        if len(words) >= WORDS:
            found.append(" ".join(words))
            words = []
    return found


def document(path, order):
    with open(path, "w", encoding="utf-8") as out:
        out.write("\\style{L}\n\\output{%s.out}\n" % os.path.basename(path))
        for name, text in order:
            out.write("\\%s\n%s\n\\end\n" % (name, text))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "languages.ini"), "w") as ini:
        ini.write(STYLE.replace("BLOCKS", "".join(BLOCK % pair for pair in LANGUAGES)))
    chosen = [[(name, text) for text in blocks(name)] for name, _ in LANGUAGES]
    grouped = [block for language in chosen for block in language]
    alternating = [block for turn in zip(*chosen) for block in turn]
    document(os.path.join(folder, "grouped.orv"), grouped)
    document(os.path.join(folder, "alternating.orv"), alternating)
    words = sum(len(text.split()) for _, text in grouped)
    print("%d blocks, %d words" % (len(grouped), words))


if __name__ == "__main__":
    main()
