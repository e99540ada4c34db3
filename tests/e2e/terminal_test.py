#!/usr/bin/env python3
"""Drives orvex in a pseudo-terminal, which a case folder of run.py cannot
give it: the final pause shows its prompt and really waits for a key, the
terminal's settings come back afterwards, and colour sequences reach a
terminal (but not with NO_COLOR set).

Each case runs in its own work folder; a failed case's folder and what the
terminal showed are kept in e2e-failures/terminal-<case>/ beside the
binary, as run.py does.

With a launcher (wine64 for a Windows build: ORVEX_LAUNCHER or
--launcher, see tests/support/launcher.py) every case is skipped: a
pseudo-terminal is no Windows console, and the program rightly sees none.

Usage: terminal_test.py [--launcher=PROGRAM] ORVEX_BINARY. Ends with
"N passed, N failed".
"""
import os
import pty
import select
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.golden import WorkFolder  # noqa: E402
from support.report import Report  # noqa: E402
from support.texts import PAUSE  # noqa: E402
import termios
import time

PROMPT = PAUSE.strip("\n").encode()


def read_until(fd, wanted, seconds):
    data = b""
    end = time.time() + seconds
    while wanted not in data and time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
    return data


def drain(fd):
    data = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if not ready:
            return data
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            return data
        if not chunk:
            return data
        data += chunk


def run(work, no_color):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        env = dict(os.environ)
        env.pop("NO_COLOR", None)
        if no_color:
            env["NO_COLOR"] = "1"
        os.execve(os.path.join(work, "orvex"), ["orvex", "doc.orv"], env)
    before = termios.tcgetattr(fd)
    shown = read_until(fd, PROMPT, 10)
    problems = []
    if PROMPT not in shown:
        problems.append("no pause prompt on the terminal")
    time.sleep(0.5)
    if os.waitpid(pid, os.WNOHANG) != (0, 0):
        problems.append("the program ended without waiting for a key")
        return problems, shown
    os.write(fd, b"x")
    shown += drain(fd)
    end = time.time() + 10
    status = None
    while time.time() < end:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        time.sleep(0.05)
    else:
        os.kill(pid, 9)
        problems.append("the program did not end after the key")
    if status is not None and os.waitstatus_to_exitcode(status) != 0:
        problems.append("exit status %r" % os.waitstatus_to_exitcode(status))
    try:
        after = termios.tcgetattr(fd)
        if after[3] != before[3]:
            problems.append("terminal local modes not restored")
    except termios.error:
        pass
    os.close(fd)
    return problems, shown


def main():
    launcher.take_option(sys.argv)
    binary = os.path.abspath(sys.argv[1])
    here = os.path.dirname(os.path.abspath(__file__))
    report = Report()
    for name, no_color in (("pause-waits-colours-shown", False),
                           ("pause-waits-no-colour-with-NO_COLOR", True)):
        if launcher.active():
            launcher.say_skipped(report, name, "a pseudo-terminal is no Windows console")
            continue
        folder = WorkFolder(binary, "terminal-" + name)
        work = folder.path
        shutil.copy2(binary, os.path.join(work, "orvex"))
        shutil.copy2(os.path.join(here, "format.ini"), work)
        with open(os.path.join(work, "doc.orv"), "w") as f:
            f.write("\\style{DEFAULT}\n\\output{doc.txt}\n\\section\nHi\n\\end\n")
        problems, shown = run(work, no_color)
        folder.record("terminal", shown)
        has_colour = b"\x1b[" in shown
        if no_color and has_colour:
            problems.append("colour sequences despite NO_COLOR")
        if not no_color and not has_colour:
            problems.append("no colour sequences on the terminal")
        if not no_color and not shown.rstrip().endswith(b"\x1b[0m"):
            problems.append("colours not restored at the end")
        if problems:
            problems.append("the terminal showed: %r" % shown)
        folder.finish(problems)
        report.case(name, problems)
    if launcher.active():
        print("every case skipped")
        sys.exit(77)
    report.finish()


if __name__ == "__main__":
    main()
