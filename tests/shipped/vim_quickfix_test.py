#!/usr/bin/env python3
"""Checks the manual's Vim recipe for `orvex --check` in a real Vim, without
a terminal: the recipe's lines are taken from docs/manual.orv as they are
printed there, Vim edits a document with known messages, runs :make, and
for each entry of the quickfix list :cc jumps to a file and a line; the
script compares those, the entries' types and texts with what the messages
are about.

Usage: vim_quickfix_test.py ORVEX_BINARY REPOSITORY. Ends with "N passed,
N failed"; exits 77 (a skip for CTest) when no Vim with the quickfix list
is installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support.report import Report  # noqa: E402

TOO_BIG = "x" * 80
# The document and, for each message, the line :cc must land on, its type
# and its text.
DOCUMENT = ("\\style{DEFAULT}\n"
            "\\output{checked.txt}\n"
            "a stray line\n"
            "\n"
            "\\nosuch\n"
            "\n"
            "\\body\n"
            "Some words and " + TOO_BIG + "\n"
            "\\end\n"
            "\\code\n"
            "never closed\n")
WORD = ("the word <%s> is too big! You MUST either cut it or augment operating "
        "width (now 76 among which 68 are usable)." % TOO_BIG)
EXPECTED = [
    (3, "w", "The line <a stray line> has no significance..."),
    (5, "e", "<nosuch> is not a valid format..."),
    (7, "e", WORD),
    (7, "e", WORD),
    (10, "w", "The block <code> opened at line 10 is not closed; it ends with the "
              "document."),
]


def recipe(manual):
    """The lines of the manual's code block that sets makeprg."""
    with open(manual, encoding="utf-8") as f:
        blocks = re.findall(r"^\\code\n(.*?)^\\end\{code\}", f.read(), re.S | re.M)
    for block in blocks:
        if "makeprg=orvex" in block:
            return block.splitlines()
    return None


def vim_string(text):
    return "'" + text.replace("'", "''") + "'"


def main():
    binary, repo = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    vim = shutil.which("vim")
    if vim is None or b"+quickfix" not in subprocess.run(
            [vim, "--version"], stdin=subprocess.DEVNULL, capture_output=True,
            timeout=30).stdout:
        print("skip: no vim with the quickfix list (+quickfix) is installed")
        sys.exit(77)
    report = Report()
    lines = recipe(os.path.join(repo, "docs", "manual.orv"))
    if lines is None:
        report.case("the manual has a Vim recipe", ["no code block sets makeprg=orvex"])
        report.finish()
    work = tempfile.mkdtemp(prefix="orvex-quickfix-")
    try:
        document = os.path.join(work, "checked.orv")
        with open(document, "w", encoding="utf-8") as f:
            f.write(DOCUMENT)
        results = os.path.join(work, "results")
        script = os.path.join(work, "check.vim")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(
                ["let &runtimepath = %s . ',' . &runtimepath"
                 % vim_string(os.path.join(repo, "editor", "vim")),
                 "filetype on"] + lines +
                ["execute 'edit' fnameescape(%s)" % vim_string(document),
                 "silent make!",
                 "let g:out = ['filetype ' . &filetype]",
                 "let s:list = getqflist()",
                 "for s:i in range(len(s:list))",
                 "  enew",
                 "  execute 'cc' (s:i + 1)",
                 "  call add(g:out, expand('%:t') . '|' . line('.') . '|' . "
                 "s:list[s:i].type . '|' . s:list[s:i].valid . '|' . s:list[s:i].text)",
                 "endfor",
                 "call writefile(g:out, %s)" % vim_string(results),
                 "qa!"]) + "\n")
        env = dict(os.environ)
        env["PATH"] = os.path.dirname(binary) + os.pathsep + env.get("PATH", "")
        for name in ("ORVEX_FORMAT", "XDG_CONFIG_HOME"):
            env.pop(name, None)
        done = subprocess.run([vim, "-Nu", "NONE", "-i", "NONE", "-es", "-S", script],
                              cwd=work, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        if not os.path.exists(results):
            report.case("vim ran :make", ["vim wrote no results (status %d): %s"
                                          % (done.returncode, done.stderr.decode())])
            report.finish()
        with open(results, encoding="utf-8") as f:
            got = f.read().splitlines()
        report.case("the document is an orvex file",
                    [] if got[:1] == ["filetype orvex"] else ["got %r\n" % got[:1]])
        entries = got[1:]
        report.case("one quickfix entry a message",
                    [] if len(entries) == len(EXPECTED)
                    else ["%d entries, expected %d: %r\n" % (len(entries), len(EXPECTED),
                                                            entries)])
        for index, (line, kind, text) in enumerate(EXPECTED):
            want = "checked.orv|%d|%s|1|%s" % (line, kind, text)
            have = entries[index] if index < len(entries) else "(none)"
            report.case("entry %d jumps to line %d" % (index + 1, line),
                        [] if have == want else ["got  %s\nwant %s\n" % (have, want)])
        report.case("nothing written",
                    ["checked.txt was written\n"]
                    if os.path.exists(os.path.join(work, "checked.txt")) else [])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report.finish()


if __name__ == "__main__":
    main()
