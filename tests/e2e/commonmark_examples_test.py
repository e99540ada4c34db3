#!/usr/bin/env python3
"""Runs every example of CommonMark's own example file through
`orvex --markdown` and checks it against the reference renderer: each
example converts with exit status 0 and nothing on standard error; the words
of its text, as Debian's `cmark` program renders it to HTML with the tags
taken out and the entities decoded, come back in Orvex's output in order;
and the lines of each code block come back byte for byte, in order, each at
the end of an output line (after the margins before it).

The examples are the largest text file of the test folder of Debian's cmark
source package: the file ORVEX_CMARK_EXAMPLES names, or the one fetched with
`apt-get source cmark` into a temporary folder. Without it or without the `cmark` program the test is
skipped (exit status 77) with the reason.

Usage: commonmark_examples_test.py [--launcher=PROGRAM] ORVEX_BINARY
Prints "FAIL" and what differs for each failing example and ends with
"N passed, N failed".
"""
import glob
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.report import Report  # noqa: E402

FORMAT_INI = r"""$ version = 1
{EXAMPLES
$ tab = "    "
{header_in
$ type = text
% width = 200
}
{section
$ type = text
% width = 200
}
{subsection
$ type = text
% width = 200
}
{body
$ type = text
% width = 200
}
{list
$ type = list
% width = 200
$() leftin = "* "
$ left = "  "
}
{code
$ type = verb
$ escape = code
}
{note
$ type = text
% width = 200
$ left = "> "
}
}
"""

FENCE = "`" * 32

# Where the parser (cmark-gfm 0.29, GitHub's extensions on) and the
# reference (cmark 0.30) differ by design, by the example's Markdown.
KNOWN = {
    "&nbsp &x; &#; &#x;\n&#87654321;\n&#abcdef0;\n&ThisIsNotDefined; &hi?;\n":
        "a numeric reference out of range is U+FFFD in the 0.29 rules",
    "<foo\\+@bar.example.com>\n":
        "GitHub's autolinks take the address as a link",
}


def examples(text):
    """The (line, markdown, html) of each example of the example file's text."""
    found = []
    lines = text.split("\n")
    k = 0
    while k < len(lines):
        if lines[k].startswith(FENCE + " example"):
            start = k + 1
            end = lines.index(FENCE, start)
            body = "\n".join(lines[start:end]) + "\n"
            markdown, _, rendered = body.partition("\n.\n")
            if body.startswith(".\n"):
                markdown, rendered = "", body[2:]
            found.append((start, (markdown + "\n").replace("\u2192", "\t")
                          if markdown else "", rendered.replace("\u2192", "\t")))
            k = end
        k += 1
    return found


def fetch_examples(folder):
    """The example file's path, fetched into `folder`, or None and why not."""
    named = os.environ.get("ORVEX_CMARK_EXAMPLES")
    if named:
        return (named, None) if os.path.isfile(named) else (None, named + " is no file")
    if shutil.which("apt-get") is None:
        return None, "no apt-get to fetch cmark's source package"
    done = subprocess.run(["apt-get", "source", "-qq", "cmark"], cwd=folder,
                          capture_output=True, timeout=300)
    # The file of all the examples is by far the largest of the test folder.
    found = sorted(glob.glob(os.path.join(folder, "cmark-*", "test", "*.txt")),
                   key=os.path.getsize)
    if not found:
        reason = done.stderr.decode("utf-8", "replace").strip().splitlines()
        return None, "apt-get source cmark gave no test folder of examples" + (
            ": " + reason[-1] if reason else "")
    return found[-1], None


def words_of(rendered):
    text = re.sub(r"<[^>]*>", " ", rendered)
    return html.unescape(text).split()


def code_lines(rendered):
    lines = []
    for block in re.findall(r"<pre><code[^>]*>(.*?)</code></pre>", rendered, re.S):
        text = html.unescape(block)
        if text.endswith("\n"):
            text = text[:-1]
        lines.append(text.split("\n") if text else [])
    return lines


def check(markdown, output, reference):
    """What is wrong with `output` for `markdown`, or None."""
    flat = re.sub(r"\s+", "", output)
    at = 0
    for word in words_of(reference):
        found = flat.find(word, at)
        if found < 0:
            return "the word %r is missing (or out of order)" % word
        at = found + len(word)
    lines = output.split("\n")
    at = 0
    for block in code_lines(reference):
        for line in block:
            while at < len(lines) and not lines[at].endswith(line):
                at += 1
            if at == len(lines):
                return "the code line %r is missing (or out of order)" % line
            at += 1
    return None


def main():
    args = sys.argv[1:]
    launcher.take_option(args)
    if len(args) != 1:
        print(__doc__)
        return 2
    if launcher.active():
        # Six hundred runs under an emulator take too long for what they add.
        print("skipped: not run under a launcher")
        return 77
    orvex = args[0]
    if shutil.which("cmark") is None:
        print("skipped: no cmark program (Debian package cmark) to render the reference")
        return 77
    with tempfile.TemporaryDirectory() as folder:
        path, why = fetch_examples(folder)
        if path is None:
            print("skipped: " + why)
            return 77
        with open(path, encoding="utf-8") as f:
            text = f.read()
        ini = os.path.join(folder, "format.ini")
        with open(ini, "w", encoding="utf-8") as f:
            f.write(FORMAT_INI)
        env = dict(os.environ, ORVEX_FORMAT=ini)
        report = Report()
        for line, markdown, _ in examples(text):
            name = "example at %s line %d" % (os.path.basename(path), line)
            if markdown in KNOWN:
                report.case(name + " (" + KNOWN[markdown] + ")", [], skipped=True)
                continue
            data = markdown.encode("utf-8")
            reference = subprocess.run(["cmark"], input=data, capture_output=True,
                                       timeout=30).stdout.decode("utf-8")
            done = subprocess.run([orvex, "--markdown", "EXAMPLES"], input=data,
                                  capture_output=True, timeout=30, env=env)
            output = done.stdout.decode("utf-8", "replace")
            problem = None
            if done.returncode != 0 or done.stderr:
                problem = "exit status %d, standard error %r" % (
                    done.returncode, done.stderr.decode("utf-8", "replace"))
            else:
                problem = check(markdown, output, reference)
            report.case(name, [problem + "\n--- markdown\n" + markdown + "--- output\n" +
                               output] if problem else [])
        report.finish()


if __name__ == "__main__":
    sys.exit(main())
