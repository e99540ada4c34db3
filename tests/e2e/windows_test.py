#!/usr/bin/env python3
"""What only a Windows build can show, run under wine: the pause on a
console (wine gives a program started in a pseudo-terminal a console) and
with NUL as standard input, colours on a console and none with NO_COLOR,
the output names that Windows reads as a drive, a device or a stream, an
output file that another program holds open, and the order in which
format.ini is looked for (the user's own file is the one in the wine
prefix's %APPDATA%, as wine sets APPDATA itself), the argument the popup
hands to the program registered for .txt, and paths longer than 260
characters.

Each case checks what the program printed, and the files in the work
folder afterwards: a refused name leaves nothing written, a file that
could not be replaced keeps its old content, and no temporary file is
left. A failed case's work folder and transcript are kept in
e2e-failures/windows-<case>/ beside the binary, as run.py does.

Usage: windows_test.py --launcher=PROGRAM ORVEX_EXE HOLD_OPEN_EXE OPENER_EXE
CPACK BUILD_DIR (or the launcher in ORVEX_LAUNCHER); CPACK and the build's
CPackConfig.cmake make the package. Ends with "N passed, N failed".
"""
import getpass
import glob
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from support import launcher  # noqa: E402
from support.golden import diff, read, run_in_folder, temporary_files  # noqa: E402
from support.report import Report  # noqa: E402
from support.texts import BANNER, PAUSE  # noqa: E402

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INI = "$ version = 1\n% terminate = 1\n"
OLD = b"the old content\n"
# The console draws the prompt's last blank as a move of the cursor.
PROMPT = PAUSE.strip("\n").rstrip(" ").encode()
# A style that format.ini lacks: a message and a pause, then the output.
UNKNOWN_STYLE = "\\style{NONE}\n\\output{o.txt}\n"
COLOURED = b"\x1b[0;4"  # a background colour, as the banner sets one
REFUSED = "ERROR: The output file <%s> must stay inside the directory of the source document.\n"

# Output names that Windows reads as another place than a file beside the
# document.
REFUSED_NAMES = [
    "C:x.txt", "C:\\x.txt", "c:/x.txt", "\\\\server\\share\\x.txt", "//server/share/x.txt",
    "\\\\?\\C:\\x.txt", "\\\\.\\NUL", "x.txt:stream", "x.txt::$DATA", "CON", "nul",
    "Nul.txt", "sub/PRN", "aux.log", "COM1", "com9.txt", "LPT1", "lpt5.a.b", "CONOUT$",
    "x.", "x.txt.", "sub./x.txt", "sub /x.txt",
]

# An output name with what a command interpreter would read: blanks, a
# command separator, a variable, an escape and a substitution.
POPUP_NAME = "a b;c&d%e^f$(g).txt"
# Where the stand-in opener is registered for .txt, in the wine prefix.
USER_CLASSES = "HKCU\\Software\\Classes\\"
MACHINE_CLASSES = "HKLM\\Software\\Classes\\"
PROG_ID = "OrvexTestOpener.txt"
# A folder name of 50 characters, and how long a path grows past.
LONG_FOLDER = "folder-%02d-" + "x" * 40
MAX_PATH = 260


def setup(binary, work, document):
    program = launcher.install(binary, work)
    with open(os.path.join(work, "format.ini"), "w") as f:
        f.write(INI)
    with open(os.path.join(work, "d.orv"), "w") as f:
        f.write(document)
    os.makedirs(os.path.join(work, "sub"))
    return program


def files_of(work):
    found = set()
    for root, dirs, names in os.walk(work):
        for name in dirs + names:
            found.add(os.path.relpath(os.path.join(root, name), work))
    return found


def on_console(program, work, no_color):
    """Runs the program on d.orv in a pseudo-terminal, which wine makes its
    console; returns the problems and what the terminal showed."""
    env = dict(os.environ)
    env.pop("NO_COLOR", None)
    if no_color:
        env["NO_COLOR"] = "1"
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.execve(program, [program, "d.orv"], env)
    shown = b""

    def read_for(seconds, wanted=None):
        nonlocal shown
        end = time.time() + seconds
        while time.time() < end and not (wanted and wanted in shown):
            ready, _, _ = select.select([fd], [], [], 0.1)
            if ready:
                try:
                    chunk = os.read(fd, 4096)
                except OSError:
                    return
                if not chunk:
                    return
                shown += chunk

    problems = []
    read_for(30, PROMPT)
    if PROMPT not in shown:
        problems.append("no pause prompt on the console")
    time.sleep(1)
    if os.waitpid(pid, os.WNOHANG) != (0, 0):
        problems.append("the program ended without waiting for a key")
    else:
        os.write(fd, b"x")
        end = time.time() + 20
        while os.waitpid(pid, os.WNOHANG) == (0, 0):
            read_for(0.1)
            if time.time() > end:
                os.kill(pid, 9)
                os.waitpid(pid, 0)
                problems.append("the program did not end after the key")
                break
    os.close(fd)
    return problems, shown


def case_console(binary, folder, no_color):
    program = setup(binary, folder.path, UNKNOWN_STYLE)
    problems, shown = on_console(program, folder.path, no_color)
    folder.record("console", shown)
    if no_color and COLOURED in shown:
        problems.append("colours despite NO_COLOR")
    if not no_color and COLOURED not in shown:
        problems.append("no colours on the console")
    if problems:
        problems.append("the console showed: %r" % shown)
    return problems


def case_nul_input(binary, folder):
    """With NUL (here /dev/null) as standard input, which is no console, the
    pauses print their prompt and return at once."""
    program = setup(binary, folder.path, UNKNOWN_STYLE)
    done = subprocess.run([program, "d.orv"], cwd=folder.path, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)
    folder.record("transcript", done.stdout)
    problems = []
    if done.stdout.count(PAUSE.encode()) != 1:
        problems.append("expected one pause:\n" + done.stdout.decode("latin-1"))
    if COLOURED in done.stdout:
        problems.append("colours on a pipe")
    if read(os.path.join(folder.path, "o.txt")).find(b"File generated") < 0:
        problems.append("no output file")
    return problems


def case_refused_names(binary, folder):
    program = setup(binary, folder.path, "")
    before = files_of(folder.path)
    problems = []
    transcripts = b""
    for name in REFUSED_NAMES:
        with open(os.path.join(folder.path, "d.orv"), "w") as f:
            # A backslash of the name is written \\ in the document.
            f.write("\\output{%s}\n" % name.replace("\\", "\\\\"))
        done = subprocess.run([program, "d.orv"], cwd=folder.path, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        transcripts += done.stdout
        expected = (BANNER + "File : d.orv\n\nOutput file : " + name + "\n" +
                    REFUSED % name + PAUSE).encode()
        if done.stdout != expected:
            problems.append(diff("transcript of " + name, expected, done.stdout))
        if done.returncode != 1:
            problems.append("%s: exit status %d, expected 1" % (name, done.returncode))
        written = sorted(files_of(folder.path) - before)
        if written:
            problems.append("%s: written %s" % (name, ", ".join(written)))
            before |= set(written)
    folder.record("transcript", transcripts)
    return problems


def case_held_open(binary, helper, folder):
    """Another program holds the output file open: moving the new file over
    it fails, the old file stays as it was and the temporary file goes."""
    work = folder.path
    program = setup(binary, work, "\\output{o.txt}\n")
    with open(os.path.join(work, "o.txt"), "wb") as f:
        f.write(OLD)
    holder = subprocess.Popen(launcher.LAUNCHER + [helper, "o.txt"], cwd=work,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        if holder.stdout.readline().strip() != b"held":
            return ["the helper could not hold o.txt open"]
        done = subprocess.run([program, "d.orv"], cwd=work, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
    finally:
        holder.stdin.close()
        holder.wait(timeout=60)
    folder.record("transcript", done.stdout)
    path = launcher.normalise(done.stdout, work)
    expected = (BANNER + "File : d.orv\n\nOutput file : o.txt\n"
                "ERROR: Could not write file <o.txt> completely !\n" + PAUSE).encode()
    problems = []
    if path != expected:
        problems.append(diff("transcript", expected, path))
    if done.returncode != 1:
        problems.append("exit status %d, expected 1" % done.returncode)
    if read(os.path.join(work, "o.txt")) != OLD:
        problems.append("o.txt changed")
    left = sorted(temporary_files(work))
    if left:
        problems.append("temporary files left: " + ", ".join(left))
    return problems


def case_style_lookup(binary, folder):
    """ORVEX_FORMAT, then format.ini beside orvex.exe, then
    %APPDATA%\\orvex\\format.ini; orvex --version tells which."""
    work = folder.path
    program = launcher.install(binary, work)
    prefix = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine")
    user = getpass.getuser()
    roaming = os.path.join(prefix, "drive_c", "users", user, "AppData", "Roaming")
    own = os.path.join(roaming, "orvex")
    if os.path.exists(own):
        return ["%s exists already; a private WINEPREFIX is needed" % own]
    named = os.path.join(work, "named.ini")
    beside = os.path.join(work, "format.ini")
    steps = [
        ("none", {}, "none found"),
        ("the user's own", {"own": True}, "C:\\users\\%s\\AppData\\Roaming\\orvex\\format.ini" % user),
        ("beside the program", {"own": True, "beside": True}, beside),
        ("named", {"own": True, "beside": True, "named": True}, named),
    ]
    problems = []
    try:
        for label, made, expected in steps:
            if made.get("own"):
                os.makedirs(own, exist_ok=True)
                shutil.copy2(os.path.join(REPOSITORY, "format.ini"), own)
            if made.get("beside"):
                shutil.copy2(os.path.join(REPOSITORY, "format.ini"), beside)
            env = dict(os.environ)
            env.pop("ORVEX_FORMAT", None)
            if made.get("named"):
                shutil.copy2(os.path.join(REPOSITORY, "format.ini"), named)
                env["ORVEX_FORMAT"] = named
            done = subprocess.run([program, "--version"], cwd=work, env=env,
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
            shown = launcher.normalise(done.stdout, work).decode("latin-1")
            if ("style file: " + expected + "\n") not in shown:
                problems.append("%s: expected %s, got:\n%s" % (label, expected, shown))
    finally:
        shutil.rmtree(own, ignore_errors=True)
    return problems


def wine(args):
    """Runs a program of the wine prefix (reg) with the argument vector."""
    return subprocess.run(launcher.LAUNCHER + args, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)


def register(classes, command):
    """Registers the stand-in opener for .txt under `classes`; returns the
    problems."""
    for key, value in [(classes + ".txt", PROG_ID),
                       (classes + PROG_ID + "\\shell\\open\\command", command)]:
        added = wine(["reg", "add", key, "/ve", "/d", value, "/f"])
        if added.returncode != 0:
            return ["reg add %s failed: %r" % (key, added.stdout + added.stderr)]
    return []


def default_value(key):
    """The default value (REG_SZ) of `key`, "" when it has none."""
    shown = wine(["reg", "query", key, "/ve"]).stdout.decode("latin-1")
    for line in shown.splitlines():
        if "REG_SZ" in line:
            return line.split("REG_SZ", 1)[1].strip()
    return ""


def case_popup_argument(binary, opener, folder):
    """With popup = 1 the finished file is opened through the shell: the
    program registered for .txt gets the file's full path as one argument,
    with every character intact, and no command interpreter reads it."""
    work = folder.path
    program = setup(binary, work, "\\output{%s}\n" % POPUP_NAME)
    with open(os.path.join(work, "format.ini"), "a") as f:
        f.write("% popup = 1\n")
    helper = os.path.join(work, "opener.exe")
    shutil.copy2(opener, helper)
    received = os.path.join(work, "received.txt")
    env = dict(os.environ, ORVEX_OPENER_OUT=launcher.windows_form(received).decode())
    if wine(["reg", "query", USER_CLASSES + ".txt"]).returncode == 0:
        return [USER_CLASSES + ".txt exists already; a private WINEPREFIX is needed"]
    command = '"%s" "%%1"' % launcher.windows_form(helper).decode()
    machine_txt = None
    try:
        problems = register(USER_CLASSES, command)
        if not problems and wine(["reg", "query", "HKCR\\" + PROG_ID]).returncode != 0:
            # This wine reads the classes of the machine alone: the stand-in
            # goes there too, and .txt gets its old program back after.
            machine_txt = default_value(MACHINE_CLASSES + ".txt")
            problems = register(MACHINE_CLASSES, command)
        if problems:
            return problems
        done = subprocess.run([program, "d.orv"], cwd=work, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        # Nothing waits for the opened program.
        end = time.time() + 20
        while not os.path.exists(received) and time.time() < end:
            time.sleep(0.1)
    finally:
        for classes in (USER_CLASSES, MACHINE_CLASSES):
            wine(["reg", "delete", classes + PROG_ID, "/f"])
        wine(["reg", "delete", USER_CLASSES + ".txt", "/f"])
        if machine_txt is not None:
            wine(["reg", "add", MACHINE_CLASSES + ".txt", "/ve", "/d", machine_txt, "/f"])
    folder.record("transcript", done.stdout)
    problems = []
    if done.returncode != 0:
        problems.append("exit status %d, expected 0" % done.returncode)
    if read(os.path.join(work, POPUP_NAME)).find(b"File generated") < 0:
        problems.append("no output file " + POPUP_NAME)
    if not os.path.exists(received):
        return problems + ["the opener was not started"]
    args = read(received).decode("utf-8").split("\n")[1:-1]
    expected = launcher.windows_form(os.path.join(work, POPUP_NAME)).decode()
    if args != [expected]:
        problems.append("the opener received %r, expected [%r]" % (args, expected))
    return problems


def long_folder(work, inside):
    """Makes folders in `work`, one inside the other, until the Windows form
    of the path of `inside` in the deepest one exceeds MAX_PATH; returns the
    folders' path relative to `work`."""
    names = []
    while len(launcher.windows_form(os.path.join(work, *names, inside))) <= MAX_PATH:
        names.append(LONG_FOLDER % len(names))
    os.makedirs(os.path.join(work, *names))
    return "/".join(names)


def case_long_output_path(binary, folder):
    """An output path longer than 260 characters, in folders made first: the
    program writes the file, or says it could not open it, with its pause,
    exits 1 and writes nothing; it neither hangs nor crashes. Under wine it
    writes the file."""
    work = folder.path
    program = setup(binary, work, "")
    name = long_folder(work, "out.txt") + "/out.txt"
    with open(os.path.join(work, "d.orv"), "w") as f:
        f.write("\\output{%s}\n" % name)
    before = files_of(work)
    done = subprocess.run([program, "d.orv"], cwd=work, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)
    folder.record("transcript", done.stdout)
    head = BANNER + "File : d.orv\n\nOutput file : " + name + "\n"
    refused = (head + "ERROR: Could not open file <" + name + "> for output !\n" +
               PAUSE).encode()
    problems = []
    output = os.path.join(work, name)
    if os.path.exists(output):
        content = read(output)
        if b"File generated" not in content or not content.endswith(b"  File : d.orv\n"):
            problems.append("the output holds %r" % content)
        if not done.stdout.startswith(head.encode()) or b"ERROR" in done.stdout:
            problems.append("transcript:\n" + done.stdout.decode("latin-1"))
        if done.returncode != 0:
            problems.append("written, but exit status %d" % done.returncode)
    else:
        if done.stdout != refused:
            problems.append(diff("transcript", refused, done.stdout))
        if done.returncode != 1:
            problems.append("exit status %d, expected 1" % done.returncode)
        written = sorted(files_of(work) - before)
        if written:
            problems.append("written: " + ", ".join(written))
    left = sorted(temporary_files(work))
    if left:
        problems.append("temporary files left: " + ", ".join(left))
    return problems


def case_long_document_path(binary, folder):
    """A document path longer than 260 characters, given whole in the Windows
    form: the program converts it, or says it cannot open it and exits 1
    having written nothing; it neither hangs nor crashes. Under wine it
    converts it, writing o.txt beside it."""
    work = folder.path
    program = setup(binary, work, "")
    deep = os.path.join(work, long_folder(work, "d.orv"))
    document = os.path.join(deep, "d.orv")
    with open(document, "w") as f:
        f.write("\\output{o.txt}\n")
    before = files_of(work)
    argument = launcher.windows_form(document).decode()
    done = subprocess.run([program, argument], cwd=work, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)
    folder.record("transcript", done.stdout)
    problems = []
    output = os.path.join(deep, "o.txt")
    if os.path.exists(output):
        if not read(output).endswith(b"  File : d.orv\n"):
            problems.append("the output holds %r" % read(output))
        if b"ERROR" in done.stdout or done.returncode != 0:
            problems.append("exit status %d, transcript:\n%s"
                            % (done.returncode, done.stdout.decode("latin-1")))
    else:
        cannot = ("ERROR: Cannot open " + argument + " for reading.\n").encode()
        if cannot not in done.stdout:
            problems.append("neither converted nor %r:\n%s"
                            % (cannot, done.stdout.decode("latin-1")))
        if done.returncode != 1:
            problems.append("exit status %d, expected 1" % done.returncode)
        written = sorted(files_of(work) - before)
        if written:
            problems.append("written: " + ", ".join(written))
    return problems


# What the Windows package holds, under its one top folder.
PACKAGE_FILES = {
    "orvex.exe", "format.ini", "manual.txt", "README.txt",
    "share/orvex/hyphen/hyph_en_US.dic", "share/orvex/hyphen/hyph_en_US-copyright.txt",
    "licenses/orvex.txt", "licenses/utf8proc.txt", "licenses/mingw-w64-runtime.txt",
    "licenses/gcc-runtime.txt",
}
# A paragraph of the shipped DEFAULT body, which hyphenates with en_US.
HYPHENATED = ("\\style{DEFAULT}\n\\output{d.txt}\n\\body\nTypesetting establishments "
              "characteristically distinguish incomprehensibilities, institutionalisation, "
              "internationalisation and counterrevolutionaries from uncharacteristically "
              "straightforward paragraphs.\n\\end\n")
HYPHENATED_LINE = b"Typesetting   establishments  characteristically  distinguish  incompre-\n"


def make_package(cpack, build, work):
    """Makes the .zip with cpack into work/zip; returns its path, or the
    problems."""
    made = subprocess.run([cpack, "-G", "ZIP", "--config", os.path.join(build, "CPackConfig.cmake"),
                           "-B", os.path.join(work, "zip")],
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=600)
    if made.returncode != 0:
        return None, ["cpack -G ZIP failed:\n" + (made.stdout + made.stderr).decode("latin-1")]
    zips = glob.glob(os.path.join(work, "zip", "*.zip"))
    if len(zips) != 1 or not re.fullmatch(r"orvex-\d+\.\d+\.\d+-win64\.zip",
                                          os.path.basename(zips[0])):
        return None, ["cpack made no single orvex-<version>-win64.zip: %r" % zips]
    return zips[0], []


def run_without_linux(prefix, program, work, args):
    """Runs the Windows program `program` (a path inside `prefix`'s drive C:)
    in the wine prefix `prefix`, in the folder `work`."""
    env = dict(os.environ, WINEPREFIX=prefix)
    env.pop("ORVEX_FORMAT", None)
    return subprocess.run(launcher.LAUNCHER + [program] + args, cwd=work, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)


def case_package(cpack, build, folder):
    """cpack makes orvex-<version>-win64.zip of one folder with orvex.exe,
    format.ini, manual.txt, a README, the en_US dictionary with its licence
    and the licences of what orvex.exe holds. Unpacked on drive C: of a copy
    of the wine prefix without drive Z: (where wine shows the Linux root, and
    /usr/share/hyphen), the program finds format.ini beside itself and the
    shipped DEFAULT hyphenates with the packaged dictionary, without a word
    about it; without that dictionary the warning names its folder."""
    package, problems = make_package(cpack, build, folder.path)
    if problems:
        return problems
    top = os.path.basename(package)[:-len(".zip")]
    with zipfile.ZipFile(package) as z:
        names = {name for name in z.namelist() if not name.endswith("/")}
        expected = {top + "/" + name for name in PACKAGE_FILES}
        if names != expected:
            problems.append("the package holds %s, expected %s"
                            % (sorted(names - expected), sorted(expected - names)))
        prefix = tempfile.mkdtemp(prefix="orvex-wine-package-")
        try:
            shutil.copytree(os.environ["WINEPREFIX"], prefix, symlinks=True, dirs_exist_ok=True)
            os.unlink(os.path.join(prefix, "dosdevices", "z:"))
            drive_c = os.path.join(prefix, "drive_c")
            z.extractall(drive_c)
            problems += check_unpacked(prefix, os.path.join(drive_c, top), top, folder)
        finally:
            wineserver = os.path.join(os.path.dirname(os.path.realpath(
                shutil.which(launcher.LAUNCHER[0]) or launcher.LAUNCHER[0])), "wineserver")
            subprocess.run([wineserver, "-k"], env=dict(os.environ, WINEPREFIX=prefix),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
            shutil.rmtree(prefix, ignore_errors=True)
    return problems


def check_unpacked(prefix, unpacked, top, folder):
    """The checks of case_package on the package unpacked into `unpacked`,
    C:\\<top>\\ in `prefix`."""
    problems = []
    if os.path.lexists(os.path.join(prefix, "dosdevices", "z:")):
        problems.append("drive Z: is still there")
    work = os.path.join(prefix, "drive_c", "work")
    os.makedirs(work)
    with open(os.path.join(work, "d.orv"), "w") as f:
        f.write(HYPHENATED)
    program = os.path.join(unpacked, "orvex.exe")
    version = run_without_linux(prefix, program, work, ["--version"])
    style = b"style file: C:\\" + top.encode() + b"\\format.ini\n"
    if style not in version.stdout:
        problems.append("--version: expected %r in %r" % (style, version.stdout))
    done = run_without_linux(prefix, program, work, ["d.orv"])
    folder.record("transcript", done.stdout)
    if done.returncode != 0 or b"WARNING" in done.stdout or b"ERROR" in done.stdout:
        problems.append("exit status %d, transcript:\n%s"
                        % (done.returncode, done.stdout.decode("latin-1")))
    if not read(os.path.join(work, "d.txt")).startswith(HYPHENATED_LINE):
        problems.append("not hyphenated: %r" % read(os.path.join(work, "d.txt"))[:200])
    os.remove(os.path.join(unpacked, "share", "orvex", "hyphen", "hyph_en_US.dic"))
    done = run_without_linux(prefix, program, work, ["d.orv"])
    warning = ("WARNING: No hyphenation dictionary hyph_en_US.dic beside format.ini or in "
               "C:\\%s\\share\\orvex\\hyphen (Debian: package hyphen-en-us); <body> is set "
               "without hyphenation.\n" % top).encode()
    if warning not in done.stdout:
        problems.append("without the dictionary, expected %r in:\n%s"
                        % (warning, done.stdout.decode("latin-1")))
    return problems


def main():
    launcher.take_option(sys.argv)
    if not launcher.active() or len(sys.argv) != 6:
        sys.exit("usage: windows_test.py --launcher=PROGRAM ORVEX_EXE HOLD_OPEN_EXE OPENER_EXE "
                 "CPACK BUILD_DIR")
    binary, helper, opener, cpack, build = (os.path.abspath(arg) for arg in sys.argv[1:])
    cases = [
        ("pause-waits-on-a-console-colours-shown", lambda f: case_console(binary, f, False)),
        ("pause-waits-on-a-console-no-colour-with-NO_COLOR",
         lambda f: case_console(binary, f, True)),
        ("pause-returns-with-NUL-input", lambda f: case_nul_input(binary, f)),
        ("names-windows-reads-elsewhere-refused", lambda f: case_refused_names(binary, f)),
        ("output-held-open-keeps-the-old-file", lambda f: case_held_open(binary, helper, f)),
        ("style-named-beside-the-program-then-appdata", lambda f: case_style_lookup(binary, f)),
        ("popup-hands-the-full-path-as-one-argument",
         lambda f: case_popup_argument(binary, opener, f)),
        ("output-path-longer-than-260", lambda f: case_long_output_path(binary, f)),
        ("document-path-longer-than-260", lambda f: case_long_document_path(binary, f)),
        ("package-hyphenates-with-its-own-dictionary-on-drive-c",
         lambda f: case_package(cpack, build, f)),
    ]
    report = Report()
    for name, run in cases:
        report.case(name, run_in_folder(binary, "windows-" + name, run))
    report.finish()


if __name__ == "__main__":
    main()
