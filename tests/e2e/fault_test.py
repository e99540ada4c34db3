#!/usr/bin/env python3
"""Writing failures of the output file and of the starter document, made
real: a folder that cannot be written to, a file size limit that stops the
write halfway, and a rename that the file system refuses. In each case the
message and its pause, exit status 1, an existing file left byte for byte as
it was, and no temporary file left behind.

Usage: fault_test.py ORVEX_BINARY. Ends with "N passed, N failed"; a case
that the machine cannot stage (no chattr support, say) is skipped and said.
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support.report import Report  # noqa: E402
import tempfile

PAUSE = "\nPress any key to continue . . . \n"
INI = "$ version = 1\n% terminate = 1\n"
OLD = "the old content\n"
DOCUMENT = "\\output{o.txt}\n"


def stage_read_only(work, target):
    """The folder may not be written to: as root, whom permissions do not
    stop, the program runs as nobody."""
    os.chmod(work, 0o755)
    if os.geteuid() == 0:
        if not shutil.which("setpriv"):
            return None
        return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
    os.chmod(work, 0o555)
    return []


def stage_full(work, target):
    return ["bash", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "orvex"]


def stage_rename_refused(work, target):
    done = subprocess.run(["chattr", "+i", os.path.join(work, target)],
                          capture_output=True)
    return [] if done.returncode == 0 else None


def unstage(work, target):
    subprocess.run(["chattr", "-i", os.path.join(work, target)], capture_output=True)
    os.chmod(work, 0o755)


STAGES = [("folder not writable", stage_read_only, "open"),
          ("file system full", stage_full, "write"),
          ("rename refused", stage_rename_refused, "write")]


def run_case(binary, stage, kind, starter):
    work = tempfile.mkdtemp(prefix="orvex-fault-")
    target = "s.orv" if starter else "o.txt"
    try:
        shutil.copy2(binary, os.path.join(work, "orvex"))
        for name, content in (("format.ini", INI), ("d.orv", DOCUMENT), (target, OLD)):
            with open(os.path.join(work, name), "w") as f:
                f.write(content)
        for name in ("format.ini", "d.orv", target):
            os.chmod(os.path.join(work, name), 0o644)
        prefix = stage(work, target)
        if prefix is None:
            return None
        args = [] if starter else ["d.orv"]
        done = subprocess.run(prefix + [os.path.join(work, "orvex")] + args, cwd=work,
                              input=b"s.orv\n", capture_output=True, timeout=60)
        unstage(work, target)
        out = done.stdout.decode("latin-1")
        if starter:
            message = "ERROR: Could not write default Orvex file !\n" + PAUSE
        elif kind == "open":
            message = "ERROR: Could not open file <o.txt> for output !\n" + PAUSE
        else:
            message = "ERROR: Could not write file <o.txt> completely !\n" + PAUSE
        problems = []
        if message not in out:
            problems.append("no %r in:\n%s" % (message, out))
        if done.returncode != 1:
            problems.append("exit status %d" % done.returncode)
        with open(os.path.join(work, target)) as f:
            if f.read() != OLD:
                problems.append("the existing file changed")
        leftovers = [f for f in os.listdir(work) if f.startswith(".")]
        if leftovers:
            problems.append("temporary files left: %r" % leftovers)
        return problems
    finally:
        unstage(work, target)
        shutil.rmtree(work, ignore_errors=True)


def main():
    binary = os.path.abspath(sys.argv[1])
    report = Report()
    for starter in (False, True):
        for name, stage, kind in STAGES:
            label = ("starter document: " if starter else "output file: ") + name
            problems = run_case(binary, stage, kind, starter)
            if problems is None:
                report.case(label + " (cannot be staged here)", [], skipped=True)
            else:
                report.case(label, problems)
    report.finish()


if __name__ == "__main__":
    main()
