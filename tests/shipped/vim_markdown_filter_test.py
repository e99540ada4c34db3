#!/usr/bin/env python3
"""Checks `orvex --markdown STYLE` as a Vim filter, in a real Vim without a
terminal: Vim edits a Markdown file, filters a range of its lines through
`:{range}!orvex --markdown DEFAULT` and writes the buffer out; the lines
outside the range must be as they were and the range replaced by exactly
what the same command writes for those lines run outside Vim.

Usage: vim_markdown_filter_test.py ORVEX_BINARY. Ends with "N passed, N
failed"; exits 77 (a skip for CTest) when no Vim is installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support.report import Report  # noqa: E402

BEFORE = ["# Notes", ""]
FILTERED = ["Some *words* of a paragraph, long enough to be filled again over",
            "more than one line by the filter, with `code` and a",
            "[link](https://example.org).",
            "",
            "- one item",
            "- [x] a task done",
            "",
            "| a | b |",
            "|---|--:|",
            "| 1 | 22 |"]
AFTER = ["", "The last paragraph is left as it is."]


def vim_string(text):
    return "'" + text.replace("'", "''") + "'"


def main():
    binary = os.path.abspath(sys.argv[1])
    vim = shutil.which("vim")
    if vim is None:
        print("skip: no vim is installed")
        sys.exit(77)
    report = Report()
    env = dict(os.environ)
    env["PATH"] = os.path.dirname(binary) + os.pathsep + env.get("PATH", "")
    for name in ("ORVEX_FORMAT", "XDG_CONFIG_HOME"):
        env.pop(name, None)
    work = tempfile.mkdtemp(prefix="orvex-vim-markdown-")
    try:
        document = os.path.join(work, "notes.md")
        with open(document, "w", encoding="utf-8") as f:
            f.write("\n".join(BEFORE + FILTERED + AFTER) + "\n")
        results = os.path.join(work, "results")
        first, last = len(BEFORE) + 1, len(BEFORE) + len(FILTERED)
        script = os.path.join(work, "filter.vim")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(
                ["execute 'edit' fnameescape(%s)" % vim_string(document),
                 "silent %d,%d!orvex --markdown DEFAULT" % (first, last),
                 "call writefile(getline(1, '$'), %s)" % vim_string(results),
                 "qa!"]) + "\n")
        done = subprocess.run([vim, "-Nu", "NONE", "-i", "NONE", "-es", "-S", script],
                              cwd=work, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        if not os.path.exists(results):
            report.case("vim ran the filter", ["vim wrote no results (status %d): %s"
                                               % (done.returncode, done.stderr.decode())])
            report.finish()
        with open(results, encoding="utf-8") as f:
            got = f.read().splitlines()
        direct = subprocess.run([binary, "--markdown", "DEFAULT"], cwd=work, env=env,
                                input="\n".join(FILTERED).encode() + b"\n",
                                capture_output=True, timeout=60)
        report.case("the filter alone succeeds",
                    [] if direct.returncode == 0 and not direct.stderr and direct.stdout
                    else ["status %d, stderr %r\n" % (direct.returncode, direct.stderr)])
        expected = direct.stdout.decode("utf-8").splitlines()
        report.case("the lines before the range are kept",
                    [] if got[:len(BEFORE)] == BEFORE else ["got %r\n" % got[:len(BEFORE)]])
        report.case("the lines after the range are kept",
                    [] if got[len(got) - len(AFTER):] == AFTER
                    else ["got %r\n" % got[len(got) - len(AFTER):]])
        middle = got[len(BEFORE):len(got) - len(AFTER)]
        report.case("the range holds the filter's output",
                    [] if middle == expected
                    else ["got\n%s\nwant\n%s\n" % ("\n".join(middle), "\n".join(expected))])
        report.case("the source file is unchanged on disk",
                    [] if open(document, encoding="utf-8").read().splitlines()
                    == BEFORE + FILTERED + AFTER else ["notes.md changed\n"])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report.finish()


if __name__ == "__main__":
    main()
