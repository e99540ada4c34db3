#!/usr/bin/env python3
"""Checks the Vim files in editor/vim in a real Vim, without a terminal: a
*.orv file gets the filetype orvex, and the syntax group (and the standard
group it is linked to) at chosen places of a document is the expected one.

The places are in two small documents written here, one case a place (the
second with verbatim blocks named in a setting), and in examples/tour.orv,
whose code block shows an \\end that must stay verbatim.
Vim writes what it finds into a file; the script compares it case by case.

Usage: vim_syntax_test.py REPOSITORY. Ends with "N passed, N failed"; exits
77 (a skip for CTest) when no Vim with syntax support is installed, such as
when only vim-tiny is.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support.report import Report  # noqa: E402

LINKS = {
    "orvexStructure": "Statement",
    "orvexArgument": "String",
    "orvexBlockCommand": "Function",
    "orvexEnd": "Keyword",
    "orvexStrayEnd": "Error",
    "orvexInline": "Special",
    "orvexEscape": "SpecialChar",
    "orvexComment": "Comment",
}

# The document's lines, each with the places to check on it: (the text that
# starts at the place, the group expected there; "" for no group). The
# first place of a text found twice on a line is meant.
DOCUMENT = [
    ("// a comment at the top", [("//", "orvexComment"), ("top", "orvexComment")]),
    ("  // an indented comment", [("//", "orvexComment")]),
    ("\\style{DEFAULT}", [("\\style", "orvexStructure"), ("DEFAULT", "orvexArgument")]),
    ("\\output{notes\\opaccx\\closeacc.txt}",
     [("\\output", "orvexStructure"), ("notes", "orvexArgument"),
      ("\\opacc", "orvexEscape"), ("\\closeacc", "orvexEscape"), (".txt", "orvexArgument")]),
    ("\\line", [("\\line", "orvexStructure")]),
    ("", []),
    ("\\body", [("\\body", "orvexBlockCommand")]),
    ("\tForced \\line break, a \\tab word and in\\-com\\-pre\\-hen\\-si\\-ble.",
     [("\\line", "orvexInline"), ("\\tab", "orvexInline"), ("\\-com", "orvexInline"),
      ("com", "orvexBlock"), ("Forced", "orvexBlock")]),
    ("\tA backslash \\\\ and braces \\opacc, \\closeacc, C:\\specharUsers.",
     [("\\\\", "orvexEscape"), ("\\opacc", "orvexEscape"), ("\\closeacc", "orvexEscape"),
      ("\\spechar", "orvexEscape"), ("Users", "orvexBlock")]),
    ("\t\\\\line is a backslash and a word; the\\line inside a word is text",
     [("\\\\", "orvexEscape"), ("line is", "orvexBlock"), ("\\line inside", "orvexBlock")]),
    ("\t// is text inside a block", [("//", "orvexBlock")]),
    ("\\end", [("\\end", "orvexEnd")]),
    ("\\header_in", [("\\header_in", "orvexBlockCommand")]),
    ("\tTitle \\line", [("\\line", "orvexInline")]),
    ("\\end", [("\\end", "orvexEnd")]),
    ("\\code", [("\\code", "orvexBlockCommand")]),
    ("\\style{MEMO}", [("\\style", "orvexVerbatim"), ("MEMO", "orvexVerbatim")]),
    ("\\end", [("\\end", "orvexVerbatim")]),
    ("\ta \\line and a \\\\ stay as they are", [("\\line", "orvexVerbatim"),
                                                ("\\\\", "orvexVerbatim")]),
    ("// not a comment in here", [("//", "orvexVerbatim")]),
    ("\\end{code}", [("\\end", "orvexEnd"), ("code", "orvexEnd")]),
    ("text between blocks", [("text", "")]),
    ("\\end", [("\\end", "orvexStrayEnd")]),
    ("\\list", [("\\list", "orvexBlockCommand")]),
    ("\tan item with a \\tab word", [("\\tab", "orvexInline"), ("item", "orvexBlock")]),
    ("\\end", [("\\end", "orvexEnd")]),
    ("// the end", [("//", "orvexComment")]),
]


# With verbatim blocks named in the vimrc: they replace the default, so code
# is a text block here.
VERBATIM_SETTING = "let g:orvex_verbatim_blocks = {'shell': 'sh'}"
VERBATIM = [
    ("\\shell", [("\\shell", "orvexBlockCommand")]),
    ("\\end", [("\\end", "orvexVerbatim")]),
    ("\\end{code}", [("\\end", "orvexVerbatim")]),
    ("\\end{sh}", [("\\end", "orvexEnd")]),
    ("\\code", [("\\code", "orvexBlockCommand")]),
    ("\\end", [("\\end", "orvexEnd")]),
]


def vim_string(text):
    return "'" + text.replace("'", "''") + "'"


def document_cases(name, document):
    """(case, line, column, expected) for every place of `document`, a list
    like DOCUMENT, in the file `name`."""
    cases = []
    for number, (line, places) in enumerate(document, 1):
        for text, expected in places:
            column = line.index(text) + 1
            cases.append(("%s line %d %r at %d" % (name, number, text, column), number, column,
                          expected))
    return cases


def tour_cases(tour):
    """Places in examples/tour.orv: its \\style line, the \\end shown inside
    its code block, the \\end{code} that closes it and the block after it."""
    with open(tour, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = lines.index("\\code")
    inner = lines.index("\\end", start)
    close = lines.index("\\end{code}", start)
    after = next(n for n in range(close, len(lines)) if lines[n] == "\\body")
    style = next(n for n, line in enumerate(lines) if line.startswith("\\style{"))
    found = [(style, "orvexStructure"), (start, "orvexBlockCommand"), (inner, "orvexVerbatim"),
             (close, "orvexEnd"), (after, "orvexBlockCommand")]
    return [("tour.orv line %d %r" % (n + 1, lines[n]), n + 1, 1, expected)
            for n, expected in found]


def vim_script(runtime, results, files):
    """A script for `vim -es`: for each (path, setting, cases) of `files` it
    runs the setting (a Vim command, or None for none), edits the path and
    writes the filetype and, for each case, the group and the group it is
    linked to into `results`, one line each."""
    lines = [
        "let &runtimepath = %s . ',' . &runtimepath" % vim_string(runtime),
        "filetype on",
        "syntax on",
        "let g:out = []",
    ]
    for path, setting, cases in files:
        if setting:
            lines.append(setting)
        lines.append("execute 'edit' fnameescape(%s)" % vim_string(path))
        lines.append("call add(g:out, 'filetype ' . &filetype)")
        for _, line, column, _ in cases:
            lines.append("let s:id = synID(%d, %d, 1)" % (line, column))
            lines.append("let s:name = synIDattr(s:id, 'name')")
            lines.append("let s:link = s:name == '' ? '' : matchstr(execute('highlight '"
                         " . s:name), 'links to \\zs\\S\\+')")
            lines.append("call add(g:out, s:name . '/' . s:link)")
    lines.append("call writefile(g:out, %s)" % vim_string(results))
    lines.append("qa!")
    return "\n".join(lines) + "\n"


def syntax_vim():
    """The vim to run, or None when there is none with syntax support."""
    vim = shutil.which("vim")
    if vim is None:
        return None
    version = subprocess.run([vim, "--version"], stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=30).stdout
    return vim if b"+syntax" in version else None


def main():
    repo = os.path.abspath(sys.argv[1])
    vim = syntax_vim()
    if vim is None:
        print("skip: no vim with syntax support (+syntax) is installed; "
              "the package vim or vim-nox has one, vim-tiny does not")
        sys.exit(77)
    report = Report()
    work = tempfile.mkdtemp(prefix="orvex-vim-")
    try:
        files = []
        for name, setting, lines in [("places.orv", None, DOCUMENT),
                                     ("verbatim.orv", VERBATIM_SETTING, VERBATIM)]:
            document = os.path.join(work, name)
            with open(document, "w", encoding="utf-8") as f:
                f.write("".join(line + "\n" for line, _ in lines))
            files.append((document, setting, document_cases(name, lines)))
        tour = os.path.join(repo, "examples", "tour.orv")
        files.append((tour, "unlet g:orvex_verbatim_blocks", tour_cases(tour)))
        results = os.path.join(work, "results")
        script = os.path.join(work, "check.vim")
        with open(script, "w", encoding="utf-8") as f:
            f.write(vim_script(os.path.join(repo, "editor", "vim"), results, files))
        done = subprocess.run([vim, "-Nu", "NONE", "-i", "NONE", "-es", "-S", script],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        if not os.path.exists(results):
            report.case("vim ran the checks",
                        ["vim wrote no results (status %d): %s"
                         % (done.returncode, (done.stdout + done.stderr).decode("latin-1"))])
            report.finish()
        with open(results, encoding="utf-8") as f:
            found = f.read().split("\n")
        for path, _, cases in files:
            name = os.path.basename(path)
            filetype = found.pop(0)
            report.case("%s: filetype orvex" % name,
                        [] if filetype == "filetype orvex" else ["got " + filetype])
            for case, _, _, expected in cases:
                wanted = expected + "/" + LINKS.get(expected, "")
                got = found.pop(0)
                report.case(case + ": " + wanted,
                            [] if got == wanted else ["got " + got])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report.finish()


if __name__ == "__main__":
    main()
