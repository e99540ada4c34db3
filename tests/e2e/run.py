#!/usr/bin/env python3
"""Runs the orvex binary on every case folder and compares what it did with
the case's golden files. Every message the program prints is shown by one
of these cases.

Usage: run.py [--launcher=PROGRAM] ORVEX_BINARY CASES_DIR [CASE...]

A case folder holds:
  about        one sentence: what the case covers
  format.ini   put beside the executable (optional: see ini)
  ini          the name of a shared configuration beside the cases folder,
               put beside the executable as format.ini (optional:
               format.ini); a case with a file no-format-ini gets none
  files/       copied into the work folder before the run (optional)
  setup        a bash script run in the work folder before the run (optional)
  args         the arguments, one a line (optional: none); or
  run.sh       a bash script run instead of the binary ($ORVEX names it)
  stdin        the standard input (optional: empty)
  env          extra environment, NAME=value a line (optional); HOME is an
               empty folder home/ in the work folder and ORVEX_FORMAT and
               XDG_CONFIG_HOME are unset unless this file sets them
  status       the expected exit status (optional: 0)
  transcript   the expected standard output (optional: not compared)
  stderr       the expected standard error (optional: it must be empty)
  expect/      files the work folder must then hold, byte for byte
  absent       names that must not exist afterwards, one a line (optional)

Placeholders, expanded in every text of a case:
  {dir}      the work folder's absolute path
  {banner}   the banner every run opens with
  {pause}    the pause: an empty line, "Press any key to continue . . . "
  {usage}    the usage text and its question, up to "created: "
The texts are in tests/support/texts.py. {banner} and {pause} stand alone
on their lines: their texts end with a line break, and the line break after
the placeholder is that one. In compared files the stamp after "  Build: "
is checked by its form only.

Every case also checks standard error (empty unless the case has a stderr
file) and that the run leaves no temporary file (a name starting with a
dot) in the work folder.

With a launcher (wine64 for a Windows build: ORVEX_LAUNCHER or
--launcher, see tests/support/launcher.py) paths the program prints in the
Windows form are compared in the POSIX form, and the cases in
SKIPPED_UNDER_LAUNCHER are skipped with their reason.

The runner prints "ok" or "FAIL" for each case, with a unified diff for
each difference; a failed case's work folder and transcript are kept in
e2e-failures/<case>/ beside the binary. It ends with "N passed, N failed".
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.golden import diff, masked, read, run_in_folder, temporary_files  # noqa: E402
from support.report import Report  # noqa: E402
from support.texts import expand, pauses  # noqa: E402


def install_ini(case, work, cases_dir):
    own = os.path.join(case, "format.ini")
    if os.path.exists(own):
        shutil.copy2(own, work)
        return
    if os.path.exists(os.path.join(case, "no-format-ini")):
        return
    name = "format.ini"
    if os.path.exists(os.path.join(case, "ini")):
        name = read(os.path.join(case, "ini")).decode().strip()
    shared = os.path.join(os.path.dirname(os.path.abspath(cases_dir)), name)
    shutil.copy2(shared, os.path.join(work, "format.ini"))


def run_case(binary, case, folder, cases_dir):
    work = folder.path

    def text(name):
        return expand(read(os.path.join(case, name)), work)

    def has(name):
        return os.path.exists(os.path.join(case, name))

    launcher.install(binary, work)
    install_ini(case, work, cases_dir)
    if os.path.isdir(os.path.join(case, "files")):
        shutil.copytree(os.path.join(case, "files"), work, dirs_exist_ok=True)

    env = dict(os.environ)
    env.pop("NO_COLOR", None)
    # Never the real home: the user's own styles would change what runs.
    for name in ("ORVEX_FORMAT", "XDG_CONFIG_HOME"):
        env.pop(name, None)
    env["HOME"] = os.path.join(work, "home")
    os.makedirs(env["HOME"], exist_ok=True)
    env["ORVEX"] = os.path.join(work, "orvex")
    if launcher.active():
        env["ORVEX_LAUNCHER"] = " ".join(launcher.LAUNCHER)
    if has("env"):
        for line in text("env").decode().splitlines():
            if line.strip():
                name, value = line.split("=", 1)
                env[name] = value
    if has("setup"):
        subprocess.run(["bash", os.path.join(case, "setup")], cwd=work, env=env,
                       check=True, stdin=subprocess.DEVNULL)
    before = temporary_files(work)

    if has("run.sh"):
        command = ["bash", os.path.join(case, "run.sh")]
    else:
        command = [os.path.join(work, "orvex")]
        if has("args"):
            command += text("args").decode().splitlines()
    done = subprocess.run(command, cwd=work, env=env,
                          input=text("stdin") if has("stdin") else b"",
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=60)
    done.stdout = launcher.normalise(done.stdout, work)
    done.stderr = launcher.normalise(done.stderr, work)
    folder.record("transcript", done.stdout)

    problems = []
    expected_status = int(read(os.path.join(case, "status"))) if has("status") else 0
    if done.returncode != expected_status:
        problems.append("exit status %d, expected %d\n" % (done.returncode, expected_status))
    expected_errors = text("stderr") if has("stderr") else b""
    if done.stderr != expected_errors:
        folder.record("stderr", done.stderr)
        problems.append(diff("stderr", expected_errors, done.stderr))
    if has("transcript"):
        expected = text("transcript")
        if done.stdout != expected:
            problems.append(diff("transcript", expected, done.stdout))
            if pauses(done.stdout) != pauses(expected):
                problems.append("pauses: %d, expected %d\n"
                                % (pauses(done.stdout), pauses(expected)))
    expect_dir = os.path.join(case, "expect")
    for root, _, names in os.walk(expect_dir):
        for name in sorted(names):
            golden = os.path.join(root, name)
            relative = os.path.relpath(golden, expect_dir)
            actual_path = os.path.join(work, relative)
            if not os.path.exists(actual_path):
                problems.append("missing file " + relative + "\n")
                continue
            expected = masked(expand(read(golden), work))
            actual = masked(read(actual_path))
            if expected != actual:
                problems.append(diff(relative, expected, actual))
    if has("absent"):
        for name in text("absent").decode().splitlines():
            if name.strip() and os.path.lexists(os.path.join(work, name)):
                problems.append("file " + name + " should not exist\n")
    left = sorted(temporary_files(work) - before)
    if left:
        problems.append("temporary files left: " + ", ".join(left) + "\n")
    return problems


# Cases that say nothing about a Windows build run under wine, and why.
SKIPPED_UNDER_LAUNCHER = {
    "document-not-readable": "runs as another user, and wine refuses a prefix it does not own",
    "popup-opener-gets-one-argument":
        "the file association (ShellExecuteExW) opens files there, not a program on PATH,"
        " and Windows names cannot hold a quote",
    "missing-format-ini":
        "the copied program would be the script that starts the original under wine",
    "usage-without-format-ini":
        "the copied program would be the script that starts the original under wine",
    "popup-without-opener":
        "the file association (ShellExecuteExW) opens files there, not a program on PATH",
    "starter-into-the-current-folder":
        "runs as another user, and wine refuses a prefix it does not own",
    "style-not-readable": "runs as another user, and wine refuses a prefix it does not own",
    "style-from-the-home-folder": "Windows looks in %APPDATA%, not in $HOME",
    "style-from-xdg-config-home": "Windows looks in %APPDATA%, not in $XDG_CONFIG_HOME",
    "style-installed-beside-bin":
        "the copied program would be the script that starts the original under wine",
}


def main():
    launcher.take_option(sys.argv)
    if len(sys.argv) < 3:
        sys.exit("usage: run.py ORVEX_BINARY CASES_DIR [CASE...]")
    binary, cases_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    wanted = sys.argv[3:]
    report = Report()
    for name in sorted(os.listdir(cases_dir)):
        case = os.path.abspath(os.path.join(cases_dir, name))
        if not os.path.isdir(case) or (wanted and name not in wanted):
            continue
        reason = launcher.skip_reason(name, SKIPPED_UNDER_LAUNCHER)
        if reason:
            launcher.say_skipped(report, name, reason)
            continue
        report.case(name, run_in_folder(
            binary, name, lambda folder: run_case(binary, case, folder, cases_dir)))
    report.finish()


if __name__ == "__main__":
    main()
