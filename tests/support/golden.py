"""Golden comparison and the work folder of a case, for every end-to-end
script.

A case runs in a fresh temporary folder. When it passes the folder is
removed; when it fails it is kept, as the program left it, in
e2e-failures/<case>/work/ beside the orvex binary (so under the build
folder), with what the program printed beside it in
e2e-failures/<case>/transcript, and a last problem line names the place.
A later run of the case clears what an earlier failure kept."""
import difflib
import os
import re
import shutil
import subprocess
import tempfile

STAMP = re.compile(rb"^  Build: [A-Z][a-z]{2} [A-Z][a-z]{2} \d{2} \d{2}:\d{2}:\d{2} \d{4}$",
                   re.M)
STAMP_MASK = b"  Build: <stamp>"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def masked(data):
    """`data` with the build stamp of an output file's trailer masked."""
    return STAMP.sub(STAMP_MASK, data)


def diff(name, expected, actual):
    """A unified diff of two byte strings, as text."""
    lines = difflib.unified_diff(
        expected.decode("latin-1").splitlines(keepends=True),
        actual.decode("latin-1").splitlines(keepends=True),
        fromfile=name + " (expected)", tofile=name + " (actual)")
    text = "".join(line if line.endswith("\n") else line + "\n\\ No newline at end of file\n"
                   for line in lines)
    return text or name + " differs in bytes not shown\n"


def temporary_files(folder):
    """The names under `folder` that start with a dot, relative to it."""
    found = set()
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            if name.startswith("."):
                found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


class WorkFolder:
    """The temporary folder one case runs in; `path` names it."""

    def __init__(self, binary, case):
        self.kept = os.path.join(os.path.dirname(os.path.abspath(binary)),
                                 "e2e-failures", case)
        shutil.rmtree(self.kept, ignore_errors=True)
        self.path = tempfile.mkdtemp(prefix="orvex-e2e-")
        self.outputs = {}

    def record(self, name, data):
        """Keeps `data` (bytes) as the file `name` beside the work folder
        should the case fail: what the program printed, say."""
        self.outputs[name] = data

    def finish(self, problems):
        """Removes the folder when `problems` is empty; otherwise keeps it
        and appends the line that says where."""
        subprocess.run(["chmod", "-R", "u+rwx", self.path], capture_output=True)
        if not problems:
            shutil.rmtree(self.path, ignore_errors=True)
            return
        os.makedirs(self.kept)
        shutil.move(self.path, os.path.join(self.kept, "work"))
        for name, data in self.outputs.items():
            with open(os.path.join(self.kept, name), "wb") as f:
                f.write(data)
        problems.append("kept in " + self.kept + "/")


def run_in_folder(binary, folder_name, run):
    """Runs one case, run(folder), in a fresh WorkFolder; returns its
    problems. A case that raises is a failed case; a failed case's folder
    is kept."""
    folder = WorkFolder(binary, folder_name)
    try:
        problems = run(folder)
    except Exception as error:  # a broken case is a failed case
        problems = ["the case could not run: %r\n" % error]
    folder.finish(problems)
    return problems
