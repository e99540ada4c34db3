#!/usr/bin/env python3
"""Reformats a quoted mail paragraph in a real Vim, without a terminal, with
`gq` and formatprg set to the filter, as the manual tells editors' users to:
the paragraph comes back filled inside its quote marks and the lines around
it stay.

Usage: vim_filter_test.py ORVEX_BINARY. Ends with "N passed, N failed";
exits 77 (a skip for CTest) when no Vim is installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support.report import Report  # noqa: E402

MAIL = [
    "Hello,",
    "",
    "> > The filter takes the quote marks off, fills the",
    "> > words of the paragraph to the width less the marks and",
    "> > puts the marks back.",
    "",
    "Thanks",
]

# DEFAULT.body: 76 columns less "> > ", its first line indented, justified,
# a blank line after it (here the marks alone).
EXPECTED = [
    "Hello,",
    "",
    "> > The  filter  takes  the  quote  marks  off,  fills  the words of the",
    "> > paragraph to the width less the  marks  and  puts  the  marks  back.",
    "> >",
    "",
    "Thanks",
]


def vim_escaped(text):
    """`text` as a value of a :set command: blanks and backslashes escaped."""
    return text.replace("\\", "\\\\").replace(" ", "\\ ")


def main():
    orvex = os.path.abspath(sys.argv[1])
    vim = shutil.which("vim")
    if vim is None:
        print("skip: no vim is installed")
        return 77
    report = Report()
    work = tempfile.mkdtemp(prefix="orvex-vim-filter-")
    try:
        mail = os.path.join(work, "mail.txt")
        with open(mail, "w", encoding="utf-8") as f:
            f.write("\n".join(MAIL) + "\n")
        program = orvex + " --filter DEFAULT.body"
        done = subprocess.run(
            [vim, "-Nu", "NONE", "-i", "NONE", "-es",
             "-c", "set formatprg=" + vim_escaped(program),
             "-c", "3", "-c", "normal! gqip", "-c", "wq", mail],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        with open(mail, encoding="utf-8") as f:
            lines = f.read().split("\n")[:-1]
        problems = []
        if done.returncode != 0:
            problems.append("vim ended with status %d: %s" % (done.returncode, done.stderr))
        if lines != EXPECTED:
            problems.append("expected:\n  " + "\n  ".join(EXPECTED) +
                            "\ngot:\n  " + "\n  ".join(lines))
        report.case("gq with formatprg refills a quoted paragraph", problems)
    finally:
        shutil.rmtree(work)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
