#!/usr/bin/env python3
"""Writes the benchmark's inputs, deterministically, into a folder:

  prose-5MB.txt / prose-50MB.txt    real English prose (the license texts
                                    every Debian machine has), paragraphs
                                    of up to about 500 words separated by
                                    blank lines
  prose-5MB.orv / prose-50MB.orv    the same paragraphs as Orvex documents,
                                    one \\body block each
  words-block.orv                   2,000,000 words in a single \\body block
  words-paragraphs.orv              the same words, 200 to a block
  utf8-50MB.orv / utf8-50MB.txt     the 50 MB paragraphs in four scripts,
                                    UTF-8: accented Latin, Greek and
                                    Cyrillic letter for letter, and English
                                    with Chinese words in it
  cjk-30MB.orv / cjk-30MB.txt       real Japanese and Chinese running text
                                    (the paragraphs of the manual pages
                                    Debian ships in those languages, see
                                    wide_text.py), drawn the same way up to
                                    30 MB, one \\body block each
  markdown-5MB.md / markdown-50MB.md
                                    the prose as Markdown: headings,
                                    paragraphs, lists, fenced code and
                                    tables among the paragraphs
  markdown-5MB.orv / markdown-50MB.orv
                                    the same text as Orvex documents of the
                                    shipped DEFAULT style: \\section,
                                    \\subsection, \\body, \\list and \\code
                                    blocks (a table's rows as code lines)

Usage: make_corpus.py FOLDER
"""
import glob
import os
import random
import re
import sys

LICENSES = "/usr/share/common-licenses"


def paragraphs():
    found = []
    for path in sorted(glob.glob(os.path.join(LICENSES, "*"))):
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        text = open(path, encoding="latin-1").read().replace("\\", "/")
        for block in re.split(r"\n\s*\n", text):
            lines = [line.strip() for line in block.splitlines() if line.strip()]
            words = sum(len(line.split()) for line in lines)
            if 20 <= words <= 500:
                found.append(lines)
    if not found:
        sys.exit("no license texts in " + LICENSES)
    return found


def documents(source, size):
    """Paragraphs drawn from `source` in a fixed shuffled order until the
    plain text holds `size` bytes."""
    rng = random.Random(72)
    chosen, total = [], 0
    while total < size:
        order = list(range(len(source)))
        rng.shuffle(order)
        for index in order:
            chosen.append(source[index])
            total += sum(len(line) + 1 for line in source[index]) + 1
            if total >= size:
                break
    return chosen


def write_pair(folder, name, chosen):
    with open(os.path.join(folder, name + ".txt"), "w", encoding="latin-1") as plain:
        plain.write("\n\n".join("\n".join(lines) for lines in chosen) + "\n")
    with open(os.path.join(folder, name + ".orv"), "w", encoding="latin-1") as doc:
        doc.write("\\style{BENCH}\n\\output{%s.out}\n" % name)
        for lines in chosen:
            doc.write("\\body\n" + "\n".join(lines) + "\n\\end\n")


GREEK = dict(zip("abcdefghijklmnopqrstuvwxyz", "αβψδεφγηιξκλμνοπ;ρστθωςχυζ"))
CYRILLIC = dict(zip("abcdefghijklmnopqrstuvwxyz", "абцдефгхийклмнопярстужвьыз"))
ACCENTS = {"a": "à", "e": "é", "o": "ö", "u": "ü", "c": "ç", "n": "ñ", "i": "î"}
CHINESE = ["中文", "排版", "文字", "字体", "宽度", "段落", "标点符号", "东京"]


def script(lines, kind, rng):
    """The paragraph's lines in one of four scripts, word for word."""
    def word(w):
        if kind == 0:
            return "".join(ACCENTS.get(c, c) if rng.random() < 0.3 else c for c in w)
        if kind == 1:
            return "".join(GREEK.get(c, c) for c in w.lower())
        if kind == 2:
            return "".join(CYRILLIC.get(c, c) for c in w.lower())
        return CHINESE[rng.randrange(len(CHINESE))] if rng.random() < 0.2 else w
    return [" ".join(word(w) for w in line.split()) for line in lines]


def write_utf8(folder, chosen):
    rng = random.Random(8)
    converted = [script(lines, k % 4, rng) for k, lines in enumerate(chosen)]
    with open(os.path.join(folder, "utf8-50MB.txt"), "w", encoding="utf-8") as plain:
        plain.write("\n\n".join("\n".join(lines) for lines in converted) + "\n")
    with open(os.path.join(folder, "utf8-50MB.orv"), "w", encoding="utf-8") as doc:
        doc.write("\\style{BENCH}\n\\output{utf8-50MB.out}\n")
        for lines in converted:
            doc.write("\\body\n" + "\n".join(lines) + "\n\\end\n")


def write_words(folder, source):
    words = [w for lines in source for line in lines for w in line.split()]
    rng = random.Random(2000000)
    picked = [words[rng.randrange(len(words))] for _ in range(2000000)]
    lines = [" ".join(picked[i:i + 12]) for i in range(0, len(picked), 12)]
    with open(os.path.join(folder, "words-block.orv"), "w", encoding="latin-1") as doc:
        doc.write("\\style{BENCH}\n\\output{words-block.out}\n\\body\n")
        doc.write("\n".join(lines) + "\n\\end\n")
    with open(os.path.join(folder, "words-paragraphs.orv"), "w", encoding="latin-1") as doc:
        doc.write("\\style{BENCH}\n\\output{words-paragraphs.out}\n")
        for start in range(0, len(picked), 200):
            chunk = picked[start:start + 200]
            body = [" ".join(chunk[i:i + 12]) for i in range(0, len(chunk), 12)]
            doc.write("\\body\n" + "\n".join(body) + "\n\\end\n")


def write_cjk(folder):
    from wide_text import corpus
    source = corpus(("ja",)) + corpus(("zh_CN", "zh_TW"))
    if not source:
        sys.exit("no Japanese or Chinese manual pages in /usr/share/man")
    rng = random.Random(30)
    chosen, total = [], 0
    while total < 30 * 1000 * 1000:
        order = list(range(len(source)))
        rng.shuffle(order)
        for index in order:
            chosen.append(source[index])
            total += sum(len(line.encode("utf-8")) + 1 for line in source[index]) + 1
            if total >= 30 * 1000 * 1000:
                break
    with open(os.path.join(folder, "cjk-30MB.txt"), "w", encoding="utf-8") as plain:
        plain.write("\n\n".join("\n".join(lines) for lines in chosen) + "\n")
    with open(os.path.join(folder, "cjk-30MB.orv"), "w", encoding="utf-8") as doc:
        doc.write("\\style{BENCH}\n\\output{cjk-30MB.out}\n")
        for lines in chosen:
            doc.write("\\body\n" + "\n".join(lines) + "\n\\end\n")


# A Markdown line may not start with what would make it another block (a
# list marker, a heading, a quote, a table row, a fence, an HTML tag).
RISKY = re.compile(r"^([-+*#>=|`~<_]|\d+[.)])")


def rewrapped(lines):
    """The paragraph's words in lines of about 70 columns, none starting
    with a word that would make it another Markdown block."""
    out = []
    for word in " ".join(lines).split():
        if out and (len(out[-1]) + 1 + len(word) <= 70 or RISKY.match(word)):
            out[-1] += " " + word
        else:
            out.append(word)
    return out


def markdown_parts(lines, k):
    """Paragraph k as (Markdown text, Orvex blocks): a heading before some,
    and some set as a list, code or a table rather than a paragraph."""
    lines = rewrapped(lines)
    md, orv = [], []
    words = " ".join(lines).split()
    if k % 12 == 0:
        md.append("## " + " ".join(words[:6]) + "\n")
        orv.append("\\section\n" + " ".join(words[:6]) + "\n\\end\n")
    elif k % 12 == 6:
        md.append("### " + " ".join(words[:6]) + "\n")
        orv.append("\\subsection\n" + " ".join(words[:6]) + "\n\\end\n")
    if k % 7 == 3:
        md.append("".join("- " + line + "\n" for line in lines))
        orv.append("\\list\n" + "\n".join(lines) + "\n\\end\n")
    elif k % 15 == 9:
        md.append("```\n" + "\n".join(lines) + "\n```\n")
        orv.append("\\code\n" + "\n".join(lines) + "\n\\end{code}\n")
    elif k % 25 == 17 and len(words) >= 12:
        cells = [" ".join(words[i:i + 4]) for i in range(0, len(words), 4)]
        rows = [cells[i:i + 3] for i in range(0, len(cells), 3)]
        rows[-1] += [""] * (3 - len(rows[-1]))
        table = ["| " + " | ".join(rows[0]) + " |", "| --- | :---: | ---: |"]
        table += ["| " + " | ".join(row) + " |" for row in rows[1:]]
        md.append("\n".join(table) + "\n")
        orv.append("\\code\n" + "\n".join(table) + "\n\\end{code}\n")
    else:
        md.append("\n".join(lines) + "\n")
        orv.append("\\body\n" + "\n".join(lines) + "\n\\end\n")
    return md, orv


def write_markdown(folder, name, chosen):
    with open(os.path.join(folder, name + ".md"), "w", encoding="latin-1") as md, \
            open(os.path.join(folder, name + ".orv"), "w", encoding="latin-1") as doc:
        doc.write("\\style{DEFAULT}\n\\output{%s-orv.out}\n" % name)
        for k, lines in enumerate(chosen):
            md_parts, orv_parts = markdown_parts(lines, k)
            md.write("\n".join(md_parts) + "\n")
            doc.write("".join(orv_parts))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    source = paragraphs()
    for megabytes in (5, 50):
        write_pair(folder, "prose-%dMB" % megabytes,
                   documents(source, megabytes * 1000 * 1000))
    write_utf8(folder, documents(source, 50 * 1000 * 1000))
    write_words(folder, source)
    write_cjk(folder)
    for megabytes in (5, 50):
        write_markdown(folder, "markdown-%dMB" % megabytes,
                       documents(source, megabytes * 1000 * 1000))


if __name__ == "__main__":
    main()
