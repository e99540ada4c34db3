#!/usr/bin/env python3
"""Converts the shipped documents (the starter document, every example and
the manual) with the shipped format.ini, and each Markdown example
(examples/*.md) once in every shipped style (format.ini with a top-level
$ markdown = "<STYLE>", golden/<name>-<style>.txt), and checks each
conversion: exit
status 0, no ERROR or WARNING line, no typeset line wider than its style's
page (trailing blanks aside) or than its widest block, and the output equal
to its golden file golden/<document>.txt with the build stamp masked; a
difference is printed as a unified diff.

Each document converts in its own work folder. A failed document's folder
(its output file included) and transcript are kept in
e2e-failures/shipped-<document>/ beside the binary, as tests/e2e/run.py
does.

Usage: check.py [--launcher=PROGRAM] ORVEX_BINARY REPOSITORY [--bless].
Ends with "N passed, N failed". --bless rewrites the golden files from what
the program wrote. With a launcher (wine64 for a Windows build:
ORVEX_LAUNCHER or --launcher, see tests/support/launcher.py) the program
runs through it.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.golden import WorkFolder, diff, masked, read  # noqa: E402
from support.report import Report  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden")
PAGE = {"DEFAULT": 72, "MEMO": 60, "BOXED": 72}  # visible width of each shipped style
WIDEST_BLOCK = 76
TRAILER = b"\n" * 28 + b"  +-----------------------------+\n"


def columns(line):
    """The columns a line of output takes on a terminal, near enough for the
    shipped documents: a character of East Asian width W or F two, a
    combining mark or format character none, any other character one (so a
    flag, two regional indicators, is two); bytes that are not UTF-8 one
    each."""
    text = line.decode("utf-8", errors="surrogateescape")
    width = 0
    for char in text:
        if unicodedata.category(char) in ("Mn", "Me", "Cf"):
            continue
        elif unicodedata.east_asian_width(char) in ("W", "F"):
            width += 2
        else:
            width += 1
    return width


def convert(work, document, markdown_style=None):
    """Runs the conversion of `document` (a path inside work); returns the
    finished process, the output file's path and the document's style (a
    Markdown file's is `markdown_style`, its output FILE.txt)."""
    done = subprocess.run([os.path.join(work, "orvex"), document], cwd=work,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if markdown_style is not None:
        return done, os.path.splitext(document)[0] + ".txt", markdown_style
    text = read(document).decode("latin-1")
    output = re.search(r"^\s*\\output\{([^}]*)\}", text, re.M).group(1)
    style = re.search(r"^\s*\\style\{([^}]*)\}", text, re.M).group(1)
    return done, os.path.join(os.path.dirname(document), output), style


def install_styles(repo, work, markdown_style):
    """The shipped format.ini into work; with `markdown_style`, naming that
    style for Markdown files at its top level."""
    with open(os.path.join(repo, "format.ini"), encoding="utf-8") as f:
        text = f.read()
    if markdown_style is not None:
        text = re.sub(r"^\$ version = 1$", '\\g<0>\n$ markdown = "%s"' % markdown_style,
                      text, count=1, flags=re.M)
    with open(os.path.join(work, "format.ini"), "w", encoding="utf-8") as f:
        f.write(text)


def check(name, done, output, style, bless):
    problems = []
    if done.returncode != 0:
        problems.append("exit status %d" % done.returncode)
    for line in done.stdout.splitlines():
        if b"ERROR" in line or b"WARNING" in line:
            problems.append("message: " + line.decode("latin-1"))
    if done.stderr:
        problems.append("standard error: " + done.stderr.decode("latin-1"))
    if not os.path.exists(output):
        return problems + ["no output file"]
    data = read(output)
    body = data[:data.rfind(TRAILER)] if TRAILER in data else data
    for number, line in enumerate(body.split(b"\n"), 1):
        if columns(line.rstrip(b" ")) > PAGE[style] or columns(line) > WIDEST_BLOCK:
            problems.append("line %d is %d wide: %r" % (number, columns(line), line))
    actual = masked(data)
    golden = os.path.join(GOLDEN, name + ".txt")
    if bless:
        with open(golden, "wb") as f:
            f.write(actual)
    elif not os.path.exists(golden):
        problems.append("no golden file golden/%s.txt (--bless writes it)" % name)
    elif read(golden) != actual:
        problems.append(diff("golden/%s.txt" % name, read(golden), actual))
    return problems


def run_document(binary, repo, name, source, bless, markdown_style=None):
    """Converts one shipped document, `source` (None: the starter document,
    as the program writes it; a Markdown file with `markdown_style`), in a
    work folder of its own."""
    folder = WorkFolder(binary, "shipped-" + name)
    work = folder.path
    try:
        launcher.install(binary, work)
        install_styles(repo, work, markdown_style)
        if source is None:
            document = os.path.join(work, "starter.orv")
            subprocess.run([os.path.join(work, "orvex")], cwd=work, input=b"starter.orv\n",
                           capture_output=True, timeout=60, check=True)
        else:
            document = os.path.join(work, os.path.basename(source))
            shutil.copy2(source, document)
        done, output, style = convert(work, document, markdown_style)
        folder.record("transcript", done.stdout)
        problems = check(name, done, output, style, bless)
    except Exception as error:  # a document that cannot be checked fails
        problems = ["the document could not be checked: %r" % error]
    folder.finish(problems)
    return problems


def main():
    launcher.take_option(sys.argv)
    binary, repo = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    bless = "--bless" in sys.argv
    documents = sorted(glob.glob(os.path.join(repo, "examples", "*.orv")))
    documents.append(os.path.join(repo, "docs", "manual.orv"))
    report = Report()
    report.case("starter", run_document(binary, repo, "starter", None, bless))
    for document in documents:
        name = os.path.splitext(os.path.basename(document))[0]
        report.case(name, run_document(binary, repo, name, document, bless))
    for document in sorted(glob.glob(os.path.join(repo, "examples", "*.md"))):
        stem = os.path.splitext(os.path.basename(document))[0]
        for style in sorted(PAGE):
            name = "%s-%s" % (stem, style.lower())
            report.case(name, run_document(binary, repo, name, document, bless, style))
    report.finish()


if __name__ == "__main__":
    main()
