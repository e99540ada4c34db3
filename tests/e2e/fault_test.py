#!/usr/bin/env python3
"""Faults of the machine made real, where a case folder of run.py cannot
stage them: a folder that cannot be written to, a file system that is full
or refuses a rename, for the output file and for the starter document; and
a run that the memory limit stops.

Each case checks the whole transcript (a unified diff when it differs),
the exit status 1, that an existing file is left byte for byte as it was
and that no temporary file is left behind. A case that the machine cannot
stage (no chattr support, an address sanitizer build) is skipped and said.
A failed case's work folder and transcript are kept in
e2e-failures/fault-<case>/ beside the binary, as run.py does.

With a launcher (wine64 for a Windows build: ORVEX_LAUNCHER or
--launcher, see tests/support/launcher.py) the cases in
SKIPPED_UNDER_LAUNCHER are skipped with their reason.

Usage: fault_test.py [--launcher=PROGRAM] ORVEX_BINARY. Ends with
"N passed, N failed".
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.golden import WorkFolder, diff, read, temporary_files  # noqa: E402
from support.report import Report  # noqa: E402
from support.texts import BANNER, PAUSE, USAGE  # noqa: E402

INI = "$ version = 1\n% terminate = 1\n"
OLD = "the old content\n"
DOCUMENT = "\\output{o.txt}\n"


def stage_read_only(binary, work, target):
    """The folder may not be written to: as root, whom permissions do not
    stop, the program runs as nobody."""
    os.chmod(work, 0o755)
    if os.geteuid() == 0:
        if not shutil.which("setpriv"):
            return None
        return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
    os.chmod(work, 0o555)
    return []


def stage_full(binary, work, target):
    return ["bash", "-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "orvex"]


def stage_rename_refused(binary, work, target):
    done = subprocess.run(["chattr", "+i", os.path.join(work, target)],
                          capture_output=True)
    return [] if done.returncode == 0 else None


def stage_memory_limit(binary, work, target):
    """A block of two billion columns under a limit of 400 MB. The address
    sanitizer's shadow memory does not start under such a limit."""
    if b"__asan_init" in read(binary):
        return None
    return ["bash", "-c", "ulimit -v 400000; exec \"$@\"", "orvex"]


def unstage(work, target):
    subprocess.run(["chattr", "-i", os.path.join(work, target)], capture_output=True)
    os.chmod(work, 0o755)


def output_transcript(message):
    return BANNER + "File : d.orv\n\nOutput file : o.txt\n" + message + PAUSE


def starter_transcript(message):
    # A starter document that was not written is not announced.
    return BANNER + USAGE + message + PAUSE


OPEN_FAILED = "ERROR: Could not open file <o.txt> for output !\n"
WRITE_FAILED = "ERROR: Could not write file <o.txt> completely !\n"
STARTER_FAILED = "ERROR: Could not write default Orvex file !\n"
HUGE_INI = INI + "{ S\n$ tab = \"  \"\n{ huge\n$ type = text\n% width = 2000000000\n}\n}\n"
HUGE_DOCUMENT = "\\output{o.txt}\n\\style{S}\n\\huge\nx\n\\end\n"

# name, stage, the file that exists before the run ("s.orv": the starter
# is written, with no argument and that name typed), the expected
# transcript. A full file system for the output file is the case folder
# full-disk-keeps-the-old-file.
CASES = [
    ("output-folder-not-writable", stage_read_only, "o.txt",
     output_transcript(OPEN_FAILED)),
    ("output-rename-refused", stage_rename_refused, "o.txt",
     output_transcript(WRITE_FAILED)),
    ("starter-folder-not-writable", stage_read_only, "s.orv",
     starter_transcript(STARTER_FAILED)),
    ("starter-file-system-full", stage_full, "s.orv", starter_transcript(STARTER_FAILED)),
    ("starter-rename-refused", stage_rename_refused, "s.orv",
     starter_transcript(STARTER_FAILED)),
    ("memory-runs-out", stage_memory_limit, "o.txt",
     output_transcript("Loading style S\nLoading format block huge\n"
                       "ERROR: Not enough memory to finish the job.\n")),
]


def run_case(binary, folder, stage, target, transcript):
    """The problems of one case, or None when it cannot be staged."""
    work = folder.path
    huge = stage is stage_memory_limit
    launcher.install(binary, work)
    files = (("format.ini", HUGE_INI if huge else INI),
             ("d.orv", HUGE_DOCUMENT if huge else DOCUMENT), (target, OLD))
    for name, content in files:
        with open(os.path.join(work, name), "w") as f:
            f.write(content)
        os.chmod(os.path.join(work, name), 0o644)
    try:
        prefix = stage(binary, work, target)
        if prefix is None:
            return None
        args = [] if target == "s.orv" else ["d.orv"]
        done = subprocess.run(prefix + [os.path.join(work, "orvex")] + args, cwd=work,
                              input=b"s.orv\n", capture_output=True, timeout=60)
    finally:
        unstage(work, target)
    done.stdout = launcher.normalise(done.stdout, work)
    folder.record("transcript", done.stdout)
    problems = []
    expected = transcript.replace("{dir}", work).encode()
    if done.stdout != expected:
        problems.append(diff("transcript", expected, done.stdout))
    if done.returncode != 1:
        problems.append("exit status %d, expected 1\n" % done.returncode)
    if done.stderr:
        problems.append("standard error is not empty:\n" + done.stderr.decode("latin-1"))
    if read(os.path.join(work, target)) != OLD.encode():
        problems.append("the existing file " + target + " changed\n")
    left = sorted(temporary_files(work))
    if left:
        problems.append("temporary files left: " + ", ".join(left) + "\n")
    return problems


# Cases that say nothing about a Windows build run under wine, and why.
ANOTHER_USER = "runs as another user, and wine refuses a prefix it does not own"
SKIPPED_UNDER_LAUNCHER = {
    "output-folder-not-writable": ANOTHER_USER,
    "starter-folder-not-writable": ANOTHER_USER,
    "memory-runs-out": "wine itself cannot start under the memory limit",
}


def main():
    launcher.take_option(sys.argv)
    binary = os.path.abspath(sys.argv[1])
    report = Report()
    for name, stage, target, transcript in CASES:
        reason = launcher.skip_reason(name, SKIPPED_UNDER_LAUNCHER)
        if reason:
            launcher.say_skipped(report, name, reason)
            continue
        folder = WorkFolder(binary, "fault-" + name)
        try:
            problems = run_case(binary, folder, stage, target, transcript)
        except Exception as error:  # a broken case is a failed case
            problems = ["the case could not run: %r\n" % error]
        if problems is None:
            folder.finish([])
            report.case(name + " (cannot be staged here)", [], skipped=True)
        else:
            folder.finish(problems)
            report.case(name, problems)
    report.finish()


if __name__ == "__main__":
    main()
