"""How the end-to-end scripts start the program: directly, or through a
launcher, such as wine64 for a Windows build. The launcher comes from the
environment variable ORVEX_LAUNCHER (split into words as a shell would,
but never run through one) or from a script's option --launcher=PROGRAM,
which wins.

With a launcher, a work folder gets the binary under its own name
(orvex.exe) and, as "orvex", a small script that runs it through the
launcher, so that the cases' scripts and $ORVEX need no change. What the
program prints of the work folder's path then comes in the Windows form
("Z:\\tmp\\orvex-e2e-...\\x.txt"): normalise() writes it back in the form the
golden files use. Cases that cannot mean anything under a launcher are
skipped by name, with the reason."""
import os
import re
import shlex
import shutil
import stat
import sys

LAUNCHER = shlex.split(os.environ.get("ORVEX_LAUNCHER", ""))


def take_option(argv):
    """Removes --launcher=PROGRAM from `argv` (a list, changed in place) and
    makes it the launcher."""
    global LAUNCHER
    for arg in list(argv):
        if arg.startswith("--launcher="):
            argv.remove(arg)
            LAUNCHER = shlex.split(arg[len("--launcher="):])


def active():
    return bool(LAUNCHER)


def install(binary, work):
    """Puts the program into `work` as what the scripts run, work/orvex;
    returns that path. Under the launcher the Windows program's dictionary
    folder, share/orvex/hyphen beside it, comes along."""
    target = os.path.join(work, "orvex")
    if not LAUNCHER:
        shutil.copy2(binary, target)
        return target
    program = os.path.join(work, os.path.basename(binary))
    shutil.copy2(binary, program)
    dictionaries = os.path.join(os.path.dirname(binary), "share", "orvex", "hyphen")
    if os.path.isdir(dictionaries):
        shutil.copytree(dictionaries, os.path.join(work, "share", "orvex", "hyphen"))
    with open(target, "w") as f:
        f.write("#!/bin/sh\nexec %s %s \"$@\"\n"
                % (" ".join(shlex.quote(word) for word in LAUNCHER), shlex.quote(program)))
    os.chmod(target, os.stat(target).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
    return target


def windows_form(path):
    """The path as a Windows program under wine sees it: on drive Z:, with
    backslashes."""
    return b"Z:" + os.fsencode(path).replace(b"/", b"\\")


def normalise(data, work):
    """`data` (bytes) with the work folder's Windows form, and the
    backslashes of the rest of each such path, written as the POSIX path."""
    if not LAUNCHER:
        return data
    pattern = re.compile(re.escape(windows_form(work)) + rb"([^\s<>'\"]*)", re.I)
    return pattern.sub(lambda m: os.fsencode(work) + m.group(1).replace(b"\\", b"/"),
                       data)


def skip_reason(name, reasons):
    """The reason to skip case `name` under the launcher (None: run it);
    `reasons` maps case names to reasons."""
    if not LAUNCHER:
        return None
    return reasons.get(name)


def say_skipped(report, name, reason):
    report.case("%s (under %s: %s)" % (name, os.path.basename(LAUNCHER[0]), reason), [],
                skipped=True)
    sys.stdout.flush()
