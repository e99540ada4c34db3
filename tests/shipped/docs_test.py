#!/usr/bin/env python3
"""The three texts that list the program's options and environment
variables say the same: the manual page (docs/orvex.1, its OPTIONS and
ENVIRONMENT sections), the manual (docs/manual.orv, the lists after its
"Options" and "Environment" subsections) and what `orvex --help` prints
(its "Options" and "Environment:" sections). Each list is parsed, so a new
option or variable needs a line in each of the three.

An item's options are the words starting with "-" at its head: the man
page's tag line after .TP; in --help the text before the description
column; in the manual the words before the first word of the sentence.
A variable is the first word of its item.

Usage: docs_test.py [--launcher=PROGRAM] ORVEX REPOSITORY. Ends with
"N passed, N failed".
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.report import Report  # noqa: E402

OPTION = re.compile(r"^-{1,2}[A-Za-z][A-Za-z0-9-]*")
# What may stand at an item's head between options: an option's argument
# (STYLE.BLOCK, N, FILE) or a word joining two options.
HEAD_WORD = re.compile(r"^([A-Z][A-Z0-9_.]*|,|\||or|and)$")
VARIABLE = re.compile(r"^[A-Z][A-Z0-9_]+")


def options_of_head(words):
    """The options among the leading words of an item, up to the first word
    that is neither an option, an argument nor a joining word."""
    found = []
    for word in words:
        word = word.rstrip(",:")
        if OPTION.match(word):
            found.append(OPTION.match(word).group(0))
        elif not HEAD_WORD.match(word) and word:
            break
    return found


def man_sections(text):
    """The man page's sections by name: each a list of the tag lines of
    its .TP items, with roff's escapes and font requests taken off."""
    sections, name, lines = {}, None, text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(".SH "):
            name = line[4:].strip().strip('"')
            sections[name] = []
        elif line == ".TP" and name and i + 1 < len(lines):
            tag = lines[i + 1]
            tag = re.sub(r"^\.(B|I|BI|BR|IR|RB|IB)\s+", "", tag)
            tag = tag.replace("\\-", "-").replace("\\%", "").replace('"', " ")
            tag = re.sub(r"\\f[BIRP]", "", tag)
            sections[name].append(tag)
    return sections


def man_lists(text):
    sections = man_sections(text)
    options = [OPTION.match(w).group(0) for tag in sections.get("OPTIONS", [])
               for w in tag.split() if OPTION.match(w)]
    variables = [VARIABLE.match(tag).group(0) for tag in sections.get("ENVIRONMENT", [])
                 if VARIABLE.match(tag)]
    return options, variables


def manual_list_after(text, title):
    """The items of the first list after the subsection `title`."""
    match = re.search(r"\\subsection\n\t" + re.escape(title) + r"\n\\end\n", text)
    if not match:
        return []
    rest = text[match.end():]
    start = rest.find("\\list\n")
    end = rest.find("\n\\end", start)
    return [line.strip() for line in rest[start + len("\\list\n"):end].splitlines()
            if line.strip()]


def manual_lists(text):
    options = [o for item in manual_list_after(text, "Options")
               for o in options_of_head(item.split())]
    variables = [VARIABLE.match(item).group(0) for item in manual_list_after(text, "Environment")
                 if VARIABLE.match(item)]
    return options, variables


def help_section(text, heading):
    """The item lines of the --help section that starts with `heading`:
    those indented by two blanks exactly, up to the next empty line."""
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line.startswith(heading):
            items = []
            for item in lines[i + 1:]:
                if not item.strip():
                    break
                if item.startswith("  ") and not item.startswith("   "):
                    items.append(item[2:])
            return items
    return []


def help_lists(text):
    options = [o for item in help_section(text, "Options")
               for o in options_of_head(re.split(r"\s{2,}", item)[0].split())]
    variables = [VARIABLE.match(item).group(0) for item in help_section(text, "Environment")
                 if VARIABLE.match(item)]
    return options, variables


def same(kind, lists):
    """Problems when the lists of `kind` differ or one is empty."""
    problems = []
    for name, items in lists.items():
        if not items:
            problems.append("%s lists no %s" % (name, kind))
        if len(set(items)) != len(items):
            problems.append("%s lists a %s twice: %s" % (name, kind, items))
    sets = {name: set(items) for name, items in lists.items()}
    union = set().union(*sets.values())
    for name, items in sets.items():
        if union - items:
            problems.append("%s lacks the %s %s" % (name, kind, sorted(union - items)))
    return problems


def main():
    launcher.take_option(sys.argv)
    if len(sys.argv) != 3:
        sys.exit("usage: docs_test.py [--launcher=PROGRAM] ORVEX REPOSITORY")
    program, repository = sys.argv[1:]
    with open(os.path.join(repository, "docs", "orvex.1"), encoding="utf-8") as f:
        man = man_lists(f.read())
    with open(os.path.join(repository, "docs", "manual.orv"), encoding="utf-8") as f:
        manual = manual_lists(f.read())
    shown = subprocess.run(launcher.LAUNCHER + [program, "--help"], stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=60)
    helped = help_lists(shown.stdout.decode("utf-8", "replace"))
    report = Report()
    sources = {"the manual page": man, "the manual": manual, "--help": helped}
    report.case("options-the-same-in-the-three-texts",
                same("option", {name: lists[0] for name, lists in sources.items()}))
    report.case("environment-variables-the-same-in-the-three-texts",
                same("variable", {name: lists[1] for name, lists in sources.items()}))
    report.finish()


if __name__ == "__main__":
    main()
