#!/usr/bin/env python3
"""Drives orvex in a pseudo-terminal, which a case folder of run.py cannot
give it:

- the final pause shows its prompt and really waits for a key, the
  terminal's settings come back afterwards, and colour sequences reach a
  terminal (but not with NO_COLOR set);
- with standard output sent to a file the pause does not wait, and the file
  holds the transcript of a run without a terminal, byte for byte;
- Ctrl-C at a pause ends the run at once: the shell shows status 130, the
  colours are reset, nothing after the pause is printed or written;
- SIGTERM and SIGHUP at a pause, and SIGINT, SIGTERM and SIGHUP while the
  output file is being written, end the run by that signal with the
  terminal's settings put back and the colours reset.

Every run that is interrupted starts with an old doc.txt, which must be
left byte for byte as it was, and no temporary (dot) file may be left.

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
import re
import select
import shutil
import signal
import subprocess
import sys
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.golden import WorkFolder, read, temporary_files  # noqa: E402
from support.report import Report  # noqa: E402
from support.texts import PAUSE  # noqa: E402

PROMPT = PAUSE.strip("\n").encode()
RESET = b"\x1b[0m"
OLD = b"the old output\n"
# One pause at the end.
SHORT = "\\style{DEFAULT}\n\\output{doc.txt}\n\\section\nHi\n\\end\n"
# A pause (the unknown block's error) before anything is written, and more
# after it.
EARLY_PAUSE = ("\\style{DEFAULT}\n\\output{doc.txt}\n\\nosuch\nx\n\\end\n"
               "\\section\nHi\n\\end\n")
# Long enough that the output file takes a while to write.
LONG_LINES = 400000


def long_document():
    return ("\\style{DEFAULT}\n\\output{doc.txt}\n\\code\n" + ("x" * 200 + "\n") * LONG_LINES
            + "\\end{code}\n")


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


def start(work, no_color=False, stdout_file=None, shell=False):
    """Starts orvex on doc.orv in `work` in a pseudo-terminal; returns its
    process id and the terminal's master end. With `stdout_file` its
    standard output goes to that file; with `shell` a shell runs it and
    then prints "status N"."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        env = dict(os.environ)
        env.pop("NO_COLOR", None)
        if no_color:
            env["NO_COLOR"] = "1"
        if stdout_file:
            out = os.open(stdout_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
            os.dup2(out, 1)
            os.close(out)
        if shell:
            os.execve("/bin/sh", ["sh", "-c", './orvex doc.orv; echo "status $?"'], env)
        os.execve(os.path.join(work, "orvex"), ["orvex", "doc.orv"], env)
    return pid, fd


def wait_end(pid, seconds=10):
    """The exit code (minus the signal's number for a signal), or None when
    it did not end in time (it is then killed)."""
    end = time.time() + seconds
    while time.time() < end:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return os.waitstatus_to_exitcode(status)
        time.sleep(0.01)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    return None


def wait_raw_mode(fd, pid, seconds=10):
    """Whether the terminal went into raw mode (a pause waiting) in time."""
    end = time.time() + seconds
    while time.time() < end:
        try:
            if not termios.tcgetattr(fd)[3] & termios.ICANON:
                return True
        except termios.error:
            return False
        if os.waitpid(pid, os.WNOHANG) != (0, 0):
            return False
        time.sleep(0.01)
    return False


def fresh_modes():
    """The settings a new pseudo-terminal starts with, which orvex's is
    given. Read from one of its own: read from orvex's terminal after the
    start, they may already be the pause's, when the program reaches it
    before this process runs again (on a busy machine)."""
    master, slave = os.openpty()
    try:
        return termios.tcgetattr(slave)
    finally:
        os.close(master)
        os.close(slave)


def modes_restored(fd, before, problems):
    try:
        if termios.tcgetattr(fd)[3] != before[3]:
            problems.append("terminal local modes not restored")
    except termios.error:
        pass


def colours_reset_last(shown, problems):
    sequences = re.findall(rb"\x1b\[[0-9;]*m", shown)
    if not sequences:
        problems.append("no colour sequences on the terminal")
    elif sequences[-1] != RESET:
        problems.append("colours not reset at the end")


def pause_waits(work, no_color):
    pid, fd = start(work, no_color)
    before = fresh_modes()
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
    status = wait_end(pid)
    if status is None:
        problems.append("the program did not end after the key")
    elif status != 0:
        problems.append("exit status %r" % status)
    modes_restored(fd, before, problems)
    os.close(fd)
    has_colour = b"\x1b[" in shown
    if no_color and has_colour:
        problems.append("colour sequences despite NO_COLOR")
    if not no_color and not has_colour:
        problems.append("no colour sequences on the terminal")
    if not no_color and not shown.rstrip().endswith(RESET):
        problems.append("colours not restored at the end")
    return problems, shown


def case_pause_waits(work):
    return pause_waits(work, False)


def case_pause_waits_no_colour(work):
    return pause_waits(work, True)


def case_output_to_a_file(work):
    """Standard input a terminal, standard output a file: no wait."""
    log = os.path.join(work, "log")
    pid, fd = start(work, stdout_file=log)
    status = wait_end(pid, 10)
    shown = drain(fd)
    os.close(fd)
    problems = []
    if status is None:
        problems.append("the program waited for a key with its output in a file")
    elif status != 0:
        problems.append("exit status %r" % status)
    plain = subprocess.run(["./orvex", "doc.orv"], cwd=work, stdin=subprocess.DEVNULL,
                           capture_output=True).stdout
    if read(log) != plain:
        problems.append("the file's transcript differs from a run without a terminal:\n"
                        "%r\n%r" % (read(log), plain))
    return problems, shown


def case_ctrl_c_at_a_pause(work):
    pid, fd = start(work, shell=True)
    before = fresh_modes()
    shown = read_until(fd, PROMPT, 10)
    problems = []
    if not wait_raw_mode(fd, pid):
        problems.append("the pause did not wait for a key")
    os.write(fd, b"\x03")
    shown += read_until(fd, b"status", 10)
    shown += drain(fd)
    status = wait_end(pid)
    if status != 0:
        problems.append("the shell ended with %r" % status)
    # The terminal turns each line feed into CR LF.
    ending = PROMPT + RESET + b"\r\nstatus 130\r\n"
    if not shown.endswith(ending):
        problems.append("the run did not end at the pause with its colours reset "
                        "and status 130; expected the end %r" % ending)
    if shown.count(PROMPT) != 1:
        problems.append("the run went on after Ctrl-C")
    modes_restored(fd, before, problems)
    os.close(fd)
    return problems, shown


def signal_at_a_pause(number):
    def case(work):
        pid, fd = start(work)
        before = fresh_modes()
        shown = read_until(fd, PROMPT, 10)
        problems = []
        if not wait_raw_mode(fd, pid):
            problems.append("the pause did not wait for a key")
        os.kill(pid, number)
        status = wait_end(pid)
        shown += drain(fd)
        if status != -number:
            problems.append("ended with %r, not by signal %d" % (status, number))
        modes_restored(fd, before, problems)
        colours_reset_last(shown, problems)
        os.close(fd)
        return problems, shown
    return case


def signal_while_writing(number):
    def case(work):
        pid, fd = start(work)
        shown = b""
        sent = False
        while not sent and os.waitpid(pid, os.WNOHANG) == (0, 0):
            if temporary_files(work):
                os.kill(pid, number)
                sent = True
            ready, _, _ = select.select([fd], [], [], 0.001)
            if ready:
                try:
                    shown += os.read(fd, 4096)
                except OSError:
                    pass
        status = wait_end(pid)
        shown += drain(fd)
        problems = []
        if not sent:
            problems.append("the run ended before its temporary file was seen")
        elif status != -number:
            problems.append("ended with %r, not by signal %d" % (status, number))
        colours_reset_last(shown, problems)
        os.close(fd)
        return problems, shown
    return case


# name, document, whether an old doc.txt must survive, the case.
CASES = (
    ("pause-waits-colours-shown", SHORT, False, case_pause_waits),
    ("pause-waits-no-colour-with-NO_COLOR", SHORT, False, case_pause_waits_no_colour),
    ("pause-does-not-wait-with-output-to-a-file", EARLY_PAUSE, False,
     case_output_to_a_file),
    ("ctrl-c-at-a-pause-ends-with-130", EARLY_PAUSE, True, case_ctrl_c_at_a_pause),
    ("sigterm-at-a-pause", EARLY_PAUSE, True, signal_at_a_pause(signal.SIGTERM)),
    ("sighup-at-a-pause", EARLY_PAUSE, True, signal_at_a_pause(signal.SIGHUP)),
    ("sigint-while-writing", None, True, signal_while_writing(signal.SIGINT)),
    ("sigterm-while-writing", None, True, signal_while_writing(signal.SIGTERM)),
    ("sighup-while-writing", None, True, signal_while_writing(signal.SIGHUP)),
)


def main():
    launcher.take_option(sys.argv)
    binary = os.path.abspath(sys.argv[1])
    here = os.path.dirname(os.path.abspath(__file__))
    report = Report()
    long_text = None
    for name, document, keeps_old, case in CASES:
        if launcher.active():
            launcher.say_skipped(report, name, "a pseudo-terminal is no Windows console")
            continue
        folder = WorkFolder(binary, "terminal-" + name)
        work = folder.path
        shutil.copy2(binary, os.path.join(work, "orvex"))
        shutil.copy2(os.path.join(here, "format.ini"), work)
        if document is None:
            long_text = long_text or long_document()
            document = long_text
        with open(os.path.join(work, "doc.orv"), "w") as f:
            f.write(document)
        if keeps_old:
            with open(os.path.join(work, "doc.txt"), "wb") as f:
                f.write(OLD)
        try:
            problems, shown = case(work)
        except Exception as error:  # a broken case is a failed case
            problems, shown = ["the case could not run: %r" % error], b""
        folder.record("terminal", shown)
        if keeps_old and read(os.path.join(work, "doc.txt")) != OLD:
            problems.append("the old doc.txt was changed")
        left = temporary_files(work)
        if left:
            problems.append("temporary files left: %s" % sorted(left))
        if problems and shown:
            problems.append("the terminal showed: %r" % shown[-2000:])
        folder.finish(problems)
        report.case(name, problems)
    if launcher.active():
        print("every case skipped")
        sys.exit(77)
    report.finish()


if __name__ == "__main__":
    main()
