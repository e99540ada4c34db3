#!/usr/bin/env python3
"""One row for every message the program can print: each row converts a
small document (or takes the usage path) with the real binary and checks
the whole console text, the pauses in it, the exit status and what was
written.

Usage: failure_table.py ORVEX_BINARY. Ends with "N passed, N failed".
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support.report import Report  # noqa: E402
import tempfile

PAUSE = "\nPress any key to continue . . . \n"
BANNER = ("\n** Orvex Dider\n** by the Orvex authors\n** email : orvex@example.org\n"
          "** web   : https://orvex.example.org\n\n\n")
INI = r"""$ version = 1
% terminate = 1
{ S
$ tab = "  "
{ body
$ type = text
% width = 12
}
{ narrow
$ type = text
% width = 3
$ left = "[[["
}
{ badrep
$ type = text
% width = 12
$() in = a}\rep{-}
}
{ longrep
$ type = text
% width = 4
$() in = abcdefg\rep{-}
}
{ verb
$ type = verb
$ escape = v
$() in = \rep}
}
{ odd
$ type = table
}
}
"""
USAGE = ("usage: orvex <input Orvex file>\n\n"
         "Orvex can generate a default, ready to use file for you:\n\n"
         "Enter the name under which you want it to be created: ")


def conversion(document, lines):
    return BANNER + "File : %s\n\n" % document + lines


# Runs the program with the document unreadable to it: as root, whom
# permissions do not stop, as nobody.
UNREADABLE = ("chmod 755 .; chmod 000 d.orv; "
              "if [ \"$(id -u)\" = 0 ]; then exec setpriv --reuid=65534 --regid=65534 "
              "--clear-groups \"$@\"; else exec \"$@\"; fi")

# name, files (name -> content; format.ini None leaves it out), args,
# expected transcript, exit status, output file and the start of what it
# must hold (None: it must not exist); an optional wrapper runs the program.
ROWS = [
    ("config file inappropriate", {"format.ini": None, "d.orv": "\\output{o.txt}\n"},
     ["d.orv"],
     BANNER + "ERROR: The config file format.ini is inappropriate.\n"
     "SOLUTION: Either correct your configuration file or use the default one.\n\n"
     "File : d.orv\n\nOutput file : o.txt\n" + PAUSE, 0, ("o.txt", "\n" * 28)),
    ("document cannot be opened", {}, ["none.orv"],
     conversion("none.orv", "ERROR: Cannot open none.orv for reading.\n" + PAUSE +
                "ERROR: No valid output statement has been met\n" + PAUSE), 1, None),
    ("empty document argument", {}, [""],
     conversion("", "ERROR: Cannot open  for reading.\n" + PAUSE +
                "ERROR: No valid output statement has been met\n" + PAUSE), 1, None),
    ("very long document path", {}, ["x" * 5000],
     conversion("x" * 5000, "ERROR: Cannot open " + "x" * 5000 + " for reading.\n" + PAUSE +
                "ERROR: No valid output statement has been met\n" + PAUSE), 1, None),
    ("document not readable", {"d.orv": "\\output{o.txt}\n"}, ["d.orv"],
     conversion("d.orv", "ERROR: Cannot open d.orv for reading.\n" + PAUSE +
                "ERROR: No valid output statement has been met\n" + PAUSE), 1,
     ("o.txt", None), UNREADABLE),
    ("no output statement", {"d.orv": "// nothing\n"}, ["d.orv"],
     conversion("d.orv", "ERROR: No valid output statement has been met\n" + PAUSE),
     1, None),
    ("line without significance", {"d.orv": "\\output{o.txt}\nstray words\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\n"
                "WARNING: The line <stray words> has no significance...\n"), 0,
     ("o.txt", "\n" * 28)),
    ("style with two arguments", {"d.orv": "\\output{o.txt}\n\\style{S}{T}\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\n"
                "ERROR: The \\style command expects exactly one argument instead of 2\n" +
                PAUSE + "Loading style S\n"), 0, ("o.txt", "\n")),
    ("style not found", {"d.orv": "\\output{o.txt}\n\\style{T}\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style T\n"
                "ERROR: style <T> could not be found in format.ini. Perhaps the style "
                "exists but is without $tab definition ?\n" + PAUSE), 0, ("o.txt", "\n")),
    ("output without a name", {"d.orv": "\\output{ }\n"}, ["d.orv"],
     conversion("d.orv", "ERROR: The \\output command expects exactly one argument "
                "instead of 1\n" + PAUSE + "Output file : \n"
                "ERROR: No valid output statement has been met\n" + PAUSE), 1, None),
    ("end between blocks", {"d.orv": "\\output{o.txt}\n\n\\end\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nWARNING: \\end command met with while "
                "in WAIT_STRUCT_CMD state, line 3\n"), 0, ("o.txt", "\n")),
    ("block of no valid format", {"d.orv": "\\output{o.txt}\n\\style{S}\n\\odd\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style S\nLoading format block odd\n"
                "ERROR: <odd> is not a valid format...\n" + PAUSE), 0, ("o.txt", "\n")),
    ("ambiguous braces", {"d.orv": "\\output{o.txt}\n\\style{S\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nERROR: The command <\\style{S> cannot be "
                "parsed: the number of arguments is ambiguous.\n" + PAUSE +
                "WARNING: The line <\\style{S> has no significance...\n"), 0,
     ("o.txt", "\n")),
    ("too many arguments", {"d.orv": "\\output{o.txt}\n\\x{1}{2}{3}{4}{5}{6}{7}{8}{9}{a}{b}\n"},
     ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nERROR: The command "
                "<\\x{1}{2}{3}{4}{5}{6}{7}{8}{9}{a}{b}> cannot be parsed: the number of "
                "arguments is too great.\n" + PAUSE + "Loading format block \n"
                "ERROR: <> is not a valid format...\n" + PAUSE), 0, ("o.txt", "\n")),
    ("incorrect repeat command",
     {"d.orv": "\\output{o.txt}\n\\style{S}\n\\badrep\nx\n\\end\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style S\nLoading format block badrep\n"
                "ERROR: incorrect \\rep command in <a}\\rep{-}>\n" + PAUSE), 0,
     ("o.txt", "a}\\rep{-}\nx           \n")),
    ("repeat line too long",
     {"d.orv": "\\output{o.txt}\n\\style{S}\n\\longrep\nx\n\\end\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style S\nLoading format block longrep\n"
                "ERROR: <abcdefg\\rep{-}> is too long ! (or the width is too small...)\n" +
                PAUSE), 0, ("o.txt", "abcdefg\\rep{-}\nx   \n")),
    ("repeat command without a pattern",
     {"d.orv": "\\output{o.txt}\n\\style{S}\n\\verb\nx\n\\end{v}\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style S\nLoading format block verb\n"
                "ERROR: The \\rep command could not be parsed in <\\rep}\n" + PAUSE), 0,
     ("o.txt", "\\rep}\nx\n")),
    ("no room between the margins",
     {"d.orv": "\\output{o.txt}\n\\style{S}\n\\narrow\nwords\n\\end\n"}, ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style S\nLoading format block narrow\n"
                "ERROR: in formatBody, non-positive operating width !\n" + PAUSE), 0,
     ("o.txt", "\n" * 28)),
    ("word too big",
     {"d.orv": "\\output{o.txt}\n\\style{S}\n\\body\nan extraordinarily long\n\\end\n"},
     ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style S\nLoading format block body\n" +
                2 * ("ERROR: the word <extraordinarily> is too big! You MUST either cut it "
                     "or augment operating width (now 12 among which 12 are usable).\n" +
                     PAUSE)), 0,
     ("o.txt", "an          \nextraordinarily\nlong        \n")),
    ("output folder missing", {"d.orv": "\\output{no/o.txt}\n"}, ["d.orv"],
     conversion("d.orv", "Output file : no/o.txt\nERROR: Could not open file <no/o.txt> "
                "for output !\n" + PAUSE), 1, ("no/o.txt", None)),
    ("output not written completely",
     {"d.orv": "\\output{o.txt}\n\\style{S}\n\\body\n" + "word " * 3000 + "\n\\end\n"},
     ["d.orv"],
     conversion("d.orv", "Output file : o.txt\nLoading style S\nLoading format block body\n"
                "ERROR: Could not write file <o.txt> completely !\n" + PAUSE), 1,
     ("o.txt", None), "trap '' XFSZ; ulimit -f 4; exec \"$@\""),
    ("output leads out of the folder", {"d.orv": "\\output{a/../../o.txt}\n"}, ["d.orv"],
     conversion("d.orv", "Output file : a/../../o.txt\nERROR: The output file "
                "<a/../../o.txt> must stay inside the directory of the source document.\n" +
                PAUSE), 1, None),
    ("output is the document", {"d.orv": "\\output{d.orv}\n"}, ["d.orv"],
     conversion("d.orv", "Output file : d.orv\nERROR: The output file <d.orv> is the "
                "source document itself.\n" + PAUSE), 1, ("d.orv", "\\output{d.orv}\n")),
    ("starter document not written", {}, [],
     BANNER + USAGE + "ERROR: Could not write default Orvex file !\n" + PAUSE +
     "\n\n The file {dir}/no/s.orv has been generated for you.\n" + PAUSE, 1, None,
     None, "no/s.orv\n"),
]


def run_row(binary, row):
    name, files, args, transcript, status, output = row[:6]
    wrapper = row[6] if len(row) > 6 else None
    stdin = row[7] if len(row) > 7 else ""
    work = tempfile.mkdtemp(prefix="orvex-table-")
    try:
        shutil.copy2(binary, os.path.join(work, "orvex"))
        files = dict(files)
        ini = files.pop("format.ini", INI)
        if ini is not None:
            with open(os.path.join(work, "format.ini"), "w") as f:
                f.write(ini)
        for file_name, content in files.items():
            with open(os.path.join(work, file_name), "w") as f:
                f.write(content)
        command = [os.path.join(work, "orvex")] + args
        if wrapper:
            command = ["bash", "-c", wrapper, "orvex"] + command
        done = subprocess.run(command, cwd=work, input=stdin.encode(),
                              capture_output=True, timeout=60)
        problems = []
        expected = transcript.replace("{dir}", work)
        actual = done.stdout.decode("latin-1")
        if actual != expected:
            problems.append("transcript:\n--- expected\n%s\n--- actual\n%s" % (expected, actual))
        if actual.count(PAUSE) != expected.count(PAUSE):
            problems.append("pauses: %d, expected %d" % (actual.count(PAUSE), expected.count(PAUSE)))
        if done.returncode != status:
            problems.append("exit status %d, expected %d" % (done.returncode, status))
        if done.stderr:
            problems.append("standard error: %r" % done.stderr)
        if output is not None:
            path = os.path.join(work, output[0])
            if output[1] is None:
                if os.path.exists(path):
                    problems.append(output[0] + " was written")
            elif not os.path.exists(path):
                problems.append(output[0] + " is missing")
            elif not open(path).read().startswith(output[1]):
                problems.append(output[0] + " starts with %r" % open(path).read()[:80])
        leftovers = [f for f in os.listdir(work) if f.startswith(".")]
        if leftovers:
            problems.append("temporary files left: %r" % leftovers)
        return problems
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    binary = os.path.abspath(sys.argv[1])
    report = Report()
    for row in ROWS:
        report.case(row[0], run_row(binary, row))
    report.finish()


if __name__ == "__main__":
    main()
