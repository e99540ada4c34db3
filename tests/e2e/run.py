#!/usr/bin/env python3
"""Runs the orvex binary on every case folder and compares what it did with
the case's golden files.

A case folder holds:
  about        one sentence: what the case covers
  format.ini   put beside the executable (optional: the shared one beside
               the cases folder; none at all when the case has no-format-ini)
  files/       copied into the work folder before the run (optional)
  setup        a bash script run in the work folder before the run (optional)
  args         the arguments, one a line (optional: none); or
  run.sh       a bash script run instead of the binary ($ORVEX names it)
  stdin        the standard input (optional: /dev/null)
  env          extra environment, NAME=value a line (optional)
  status       the expected exit status (optional: 0)
  transcript   the expected standard output (optional: not compared)
  expect/      files the work folder must then hold, byte for byte
  absent       names that must not exist afterwards, one a line (optional)

In every text "{dir}" stands for the work folder's absolute path. In
compared files the stamp after "  Build: " is checked by its form only.
The runner prints a unified diff for each difference and ends with a line
"N passed, N failed".
"""
import difflib
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from report import Report  # noqa: E402
import tempfile

STAMP = re.compile(rb"^  Build: [A-Z][a-z]{2} [A-Z][a-z]{2} \d{2} \d{2}:\d{2}:\d{2} \d{4}$",
                   re.M)
STAMP_MASK = b"  Build: <stamp>"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def masked(data):
    return STAMP.sub(STAMP_MASK, data)


def diff(name, expected, actual):
    lines = difflib.unified_diff(
        expected.decode("latin-1").splitlines(keepends=True),
        actual.decode("latin-1").splitlines(keepends=True),
        fromfile=name + " (expected)", tofile=name + " (actual)")
    return "".join(lines) or "(they differ in bytes not shown)\n"


def run_case(binary, case, work, shared_ini):
    def sub(data):
        return data.replace(b"{dir}", work.encode())

    shutil.copy2(binary, os.path.join(work, "orvex"))
    if os.path.exists(os.path.join(case, "format.ini")):
        shutil.copy2(os.path.join(case, "format.ini"), work)
    elif not os.path.exists(os.path.join(case, "no-format-ini")):
        shutil.copy2(shared_ini, os.path.join(work, "format.ini"))
    if os.path.isdir(os.path.join(case, "files")):
        shutil.copytree(os.path.join(case, "files"), work, dirs_exist_ok=True)

    env = dict(os.environ)
    env.pop("NO_COLOR", None)
    env["ORVEX"] = os.path.join(work, "orvex")
    if os.path.exists(os.path.join(case, "env")):
        for line in sub(read(os.path.join(case, "env"))).decode().splitlines():
            if line.strip():
                name, value = line.split("=", 1)
                env[name] = value
    if os.path.exists(os.path.join(case, "setup")):
        subprocess.run(["bash", os.path.join(case, "setup")], cwd=work, env=env,
                       check=True, stdin=subprocess.DEVNULL)

    if os.path.exists(os.path.join(case, "run.sh")):
        command = ["bash", os.path.join(case, "run.sh")]
    else:
        command = [os.path.join(work, "orvex")]
        if os.path.exists(os.path.join(case, "args")):
            command += sub(read(os.path.join(case, "args"))).decode().splitlines()
    stdin = read(os.path.join(case, "stdin")) if os.path.exists(
        os.path.join(case, "stdin")) else b""
    done = subprocess.run(command, cwd=work, env=env, input=stdin,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=60)

    problems = []
    status_file = os.path.join(case, "status")
    expected_status = int(read(status_file)) if os.path.exists(status_file) else 0
    if done.returncode != expected_status:
        problems.append("exit status %d, expected %d\n" % (done.returncode, expected_status))
    if done.stderr:
        problems.append("standard error is not empty:\n" + done.stderr.decode("latin-1"))
    transcript = os.path.join(case, "transcript")
    if os.path.exists(transcript):
        expected = sub(read(transcript))
        if done.stdout != expected:
            problems.append(diff("transcript", expected, done.stdout))
    expect_dir = os.path.join(case, "expect")
    for root, _, names in os.walk(expect_dir):
        for name in names:
            golden = os.path.join(root, name)
            relative = os.path.relpath(golden, expect_dir)
            actual_path = os.path.join(work, relative)
            if not os.path.exists(actual_path):
                problems.append("missing file " + relative + "\n")
                continue
            expected = masked(sub(read(golden)))
            actual = masked(read(actual_path))
            if expected != actual:
                problems.append(diff(relative, expected, actual))
    absent = os.path.join(case, "absent")
    if os.path.exists(absent):
        for name in sub(read(absent)).decode().splitlines():
            if name.strip() and os.path.lexists(os.path.join(work, name)):
                problems.append("file " + name + " should not exist\n")
    return problems


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: run.py ORVEX_BINARY CASES_DIR [CASE...]")
    binary, cases_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    shared_ini = os.path.join(os.path.dirname(os.path.abspath(cases_dir)), "format.ini")
    wanted = sys.argv[3:]
    report = Report()
    for name in sorted(os.listdir(cases_dir)):
        case = os.path.abspath(os.path.join(cases_dir, name))
        if not os.path.isdir(case) or (wanted and name not in wanted):
            continue
        work = tempfile.mkdtemp(prefix="orvex-e2e-")
        try:
            problems = run_case(binary, case, work, shared_ini)
        except Exception as error:  # a broken case is a failed case
            problems = ["the case could not run: %r\n" % error]
        finally:
            subprocess.run(["chmod", "-R", "u+rwx", work])
            shutil.rmtree(work, ignore_errors=True)
        report.case(name, problems)
    report.finish()


if __name__ == "__main__":
    main()
