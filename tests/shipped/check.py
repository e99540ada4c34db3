#!/usr/bin/env python3
"""Converts the shipped documents (the starter document, every example and
the manual) with the shipped format.ini and checks each conversion: exit
status 0, no ERROR or WARNING line, no typeset line wider than its style's
page (trailing blanks aside) or than its widest block, and the output equal
to its golden file with the build stamp masked.

Usage: check.py ORVEX_BINARY REPOSITORY [--bless]. Ends with "N passed,
N failed". --bless rewrites the golden files from what the program wrote.
"""
import glob
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support.report import Report  # noqa: E402
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden")
PAGE = {"DEFAULT": 72, "MEMO": 60}  # visible width of each shipped style
WIDEST_BLOCK = 76
STAMP = re.compile(rb"^  Build: .*$", re.M)
TRAILER = b"\n" * 28 + b"  +-----------------------------+\n"


def convert(binary, repo, work, document):
    """Runs the conversion of `document` (a path inside work); returns the
    transcript, the exit status and the output file's path."""
    done = subprocess.run([os.path.join(work, "orvex"), document], cwd=work,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    text = open(document, "rb").read().decode("latin-1")
    output = re.search(r"^\s*\\output\{([^}]*)\}", text, re.M).group(1)
    style = re.search(r"^\s*\\style\{([^}]*)\}", text, re.M).group(1)
    return done, os.path.join(os.path.dirname(document), output), style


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
    data = open(output, "rb").read()
    body = data[:data.rfind(TRAILER)] if TRAILER in data else data
    for number, line in enumerate(body.split(b"\n"), 1):
        if len(line.rstrip(b" ")) > PAGE[style] or len(line) > WIDEST_BLOCK:
            problems.append("line %d is %d wide: %r" % (number, len(line), line))
    masked = STAMP.sub(b"  Build: <stamp>", data)
    golden = os.path.join(GOLDEN, name + ".txt")
    if bless:
        open(golden, "wb").write(masked)
    elif not os.path.exists(golden) or open(golden, "rb").read() != masked:
        problems.append("output differs from golden/%s.txt (diff it with the file "
                        "the program writes)" % name)
    return problems


def main():
    binary, repo = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    bless = "--bless" in sys.argv
    documents = sorted(glob.glob(os.path.join(repo, "examples", "*.orv")))
    documents.append(os.path.join(repo, "docs", "manual.orv"))
    report = Report()
    results = []
    work = tempfile.mkdtemp(prefix="orvex-shipped-")
    try:
        shutil.copy2(binary, os.path.join(work, "orvex"))
        shutil.copy2(os.path.join(repo, "format.ini"), work)
        # The starter document, as the program writes it.
        subprocess.run([os.path.join(work, "orvex")], cwd=work, input=b"starter.orv\n",
                       capture_output=True, timeout=60, check=True)
        results.append(("starter",) + convert(binary, repo, work,
                                              os.path.join(work, "starter.orv")))
        for document in documents:
            copy = os.path.join(work, os.path.basename(document))
            shutil.copy2(document, copy)
            name = os.path.splitext(os.path.basename(document))[0]
            results.append((name,) + convert(binary, repo, work, copy))
        for name, done, output, style in results:
            report.case(name, check(name, done, output, style, bless))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report.finish()


if __name__ == "__main__":
    main()
