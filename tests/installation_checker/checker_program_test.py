#!/usr/bin/env python3
"""Runs vordhaven-check (natively, or the Windows build under Wine) on copies
of the sample installation that the build accepted, with faults put in, and
checks what it prints and its exit status.

usage: checker_program_test.py --checker EXE --sample DIR --work DIR --names A,B,...
                               [--wine RUNNER --holder EXE --launcher EXE] [CASE...]
"""
import argparse
import hashlib
import json
import os
import resource
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

STATES = ["ok", "missing", "differs", "not a file", "too large", "unreadable"]
DEADLINE = 60  # seconds for one run of the checker

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


class Setup:
    def __init__(self, args):
        self.args = args
        self.names = args.names.split(",")

    def host_path(self, path):
        # Wine maps drive Z: to the root of the host's file system.
        return "Z:" + path if self.args.wine else path

    def run(self, *arguments, stdout=None, file_limit=None):
        """Exit status, standard output and error of one run. Its input stays
        open, as from a script or a prompt: a run that waits for Enter there
        fails by its deadline. Output given as stdout is not read back. With
        file_limit, no file the run writes grows past that many bytes."""
        command = ([self.args.wine] if self.args.wine else []) + [self.args.checker] + list(arguments)

        def limit_files():
            # A write past the limit then fails, as on a full disk.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))

        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=stdout or out, stderr=err,
                                       preexec_fn=limit_files if file_limit else None)
            try:
                status = process.wait(timeout=DEADLINE)
            finally:
                process.kill()
                process.stdin.close()
            out.seek(0)
            err.seek(0)
            return status, out.read().decode("utf-8", "replace"), err.read().decode("utf-8", "replace")

    def launch(self, arguments, folder=None):
        """Exit status, standard output and error of one run started as a
        launcher starts it (tests/installation_checker/launch_hidden.cpp):
        a hidden console of its own, pipes, input left open. arguments is
        the command line after the program's name, quoted as given."""
        start_in = self.windows_path(folder) if folder else ""
        request = f'"{self.windows_path(self.args.checker)}" {arguments}\n{start_in}\n'
        done = subprocess.run([self.args.wine, self.args.launcher], input=request.encode("utf-8"),
                              capture_output=True, timeout=3 * DEADLINE)
        return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")

    def windows_path(self, path):
        return self.host_path(path).replace("/", "\\")

    def fresh_copy(self, case):
        folder = os.path.join(self.args.work, case)
        if os.path.lexists(folder):
            for root, dirs, _ in os.walk(folder):
                for d in dirs:
                    os.chmod(os.path.join(root, d), 0o755)
            shutil.rmtree(folder)
        shutil.copytree(self.args.sample, folder)
        for name in os.listdir(folder):
            os.chmod(os.path.join(folder, name), 0o644)
        return folder

    def digest(self, folder, name):
        with open(os.path.join(folder, name), "rb") as f:
            return hashlib.md5(f.read()).hexdigest()


def table_rows(output):
    """The file lines of the table: (name, state, digest, expected, size)."""
    rows = []
    for line in output.splitlines():
        parts = line.split()
        if len(parts) >= 5 and parts[0] != "File" and not line.startswith(("Game folder", "32 files")):
            state = " ".join(parts[1:-3])
            rows.append((parts[0], state, parts[-2], parts[-1], parts[-3]))
    return rows


def test_intact(s):
    folder = s.fresh_copy("intact")
    status, out, err = s.run(s.host_path(folder))
    check(status == 0, f"intact: exit {status}, stderr {err!r}")
    rows = table_rows(out)
    check([r[0] for r in rows] == s.names, "intact: not one line per file in the module's order")
    check(all(r[1] == "ok" and r[2] == r[3] == s.digest(folder, r[0]) for r in rows),
          "intact: a line is not ok with the file's digest beside the expected one")
    check(all(r[4] == str(os.path.getsize(os.path.join(folder, r[0]))) for r in rows),
          "intact: a line does not show the file's size")
    check(out.rstrip().endswith("32 files: 32 ok"), f"intact: summary is {out.splitlines()[-1:]!r}")


def test_several_faults(s):
    folder = s.fresh_copy("faults")
    # In the module's order: a folder in a file's place, a missing file, a
    # one-byte change, a grown file, a removed last file.
    os.remove(os.path.join(folder, "Bnclient.dll"))
    os.mkdir(os.path.join(folder, "Bnclient.dll"))
    os.remove(os.path.join(folder, "D2client.dll"))
    with open(os.path.join(folder, "D2game.dll"), "r+b") as f:
        byte = f.read(1)
        f.seek(0)
        f.write(bytes([byte[0] ^ 1]))
    with open(os.path.join(folder, "patch_d2.mpq"), "ab") as f:
        f.write(b"\0")
    os.remove(os.path.join(folder, "Vordhaven.exe"))
    expected = {"Bnclient.dll": "not a file", "D2client.dll": "missing", "D2game.dll": "differs",
                "patch_d2.mpq": "differs", "Vordhaven.exe": "missing"}

    status, out, err = s.run(s.host_path(folder))
    check(status == 1, f"faults: exit {status}")
    rows = table_rows(out)
    check([r[0] for r in rows] == s.names, "faults: not one line per file in the module's order")
    for name, state, digest, _, _ in rows:
        check(state == expected.get(name, "ok"), f"faults: {name} is {state!r}")
        if state in ("ok", "differs"):
            check(digest == s.digest(folder, name), f"faults: digest of {name} is {digest}")
        else:
            check(digest == "-", f"faults: {name} shows a digest {digest}")
    check(out.rstrip().endswith("32 files: 27 ok, 2 missing, 2 differs, 1 not a file"),
          f"faults: summary is {out.splitlines()[-1:]!r}")


def test_wrong_folder(s):
    empty = os.path.join(s.args.work, "empty")
    os.makedirs(empty, exist_ok=True)
    status, out, _ = s.run(s.host_path(empty))
    check(status == 1, f"empty folder: exit {status}")
    check("This is not the game folder" in out and out.rstrip().endswith("32 files: 32 missing"),
          f"empty folder: output ends {out.splitlines()[-2:]!r}")

    absent = os.path.join(s.args.work, "no-such-folder")
    status, out, err = s.run(s.host_path(absent))
    check(status == 2 and "is not a folder" in err and out == "",
          f"absent folder: exit {status}, stderr {err!r}")


def test_usage(s):
    for arguments in (["--bogus"], ["--json", "--manifest"], ["a", "b"]):
        status, out, err = s.run(*arguments)
        check(status == 2 and "usage: vordhaven-check" in err, f"{arguments}: exit {status}, stderr {err!r}")
    status, out, _ = s.run("--help")
    check(status == 0 and out.startswith("usage: vordhaven-check"), f"--help: exit {status}")


def test_version(s):
    # The identity is the start of the SHA-256 of the accepted installation's
    # manifest; the sample is the installation this build accepts.
    manifest = "".join(f"{s.digest(s.args.sample, name)}  {name}\n" for name in s.names)
    identity = hashlib.sha256(manifest.encode("ascii")).hexdigest()[:8]
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "VERSION")) as f:
        version = f.readline().strip()
    status, out, err = s.run("--version")
    want = f"vordhaven-check {version}, installation {identity}\n"
    check(status == 0 and out.replace("\r\n", "\n") == want and err == "",
          f"--version: exit {status}, {out!r} instead of {want!r}, stderr {err!r}")


def test_json(s):
    # Quotes need escaping in JSON; a Windows path brings backslashes instead.
    leaf = "json folder" if s.args.wine else "json \"quoted\" folder"
    folder = s.fresh_copy(leaf)
    os.remove(os.path.join(folder, "Fog.dll"))
    with open(os.path.join(folder, "game.exe"), "ab") as f:
        f.write(b"x")
    status, out, err = s.run("--json", s.host_path(folder))
    check(status == 1, f"json: exit {status}")
    # Each line ends once: in CR LF on Windows, in a line feed elsewhere.
    ending = "\r\n" if s.args.wine else "\n"
    rest = out.replace(ending, "")
    check(out.endswith(ending) and "\r" not in rest and "\n" not in rest,
          f"json: lines do not end in {ending!r} once: {out[-40:]!r}")
    try:
        document = json.loads(out)
    except ValueError as error:
        check(False, f"json: not JSON ({error}): {out[:200]!r}")
        return
    check(document["folder"].replace("\\", "/").endswith(leaf),
          f"json: folder is {document['folder']!r}")
    files = document["files"]
    check([f["name"] for f in files] == s.names, "json: files not in the module's order")
    for f in files:
        want = {"Fog.dll": "missing", "game.exe": "differs"}.get(f["name"], "ok")
        check(f["state"] == want, f"json: {f['name']} is {f['state']!r}")
        got = None if want == "missing" else s.digest(folder, f["name"])
        check(f["digest"] == got, f"json: digest of {f['name']} is {f['digest']!r}")
        if want == "ok":
            check(f["expected"] == got, f"json: expected digest of {f['name']} is {f['expected']!r}")
    summary = {state: 0 for state in STATES}
    summary.update({"ok": 30, "missing": 1, "differs": 1})
    check(document["summary"] == summary, f"json: summary is {document['summary']!r}")
    check(document["allOk"] is False, "json: allOk is not false")


def test_json_undecodable_folder(s):
    """A folder name that is not UTF-8 (possible only outside Windows) still
    gives valid JSON, the bytes that are not replaced."""
    if s.args.wine:
        return
    leaf = b"Spiele \xdcbersicht"
    folder = s.fresh_copy(os.fsdecode(leaf))
    command = [s.args.checker, "--json", folder]
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=DEADLINE)
    try:
        document = json.loads(done.stdout.decode("utf-8"))
        check(done.returncode == 0 and document["folder"].endswith("Spiele \ufffdbersicht"),
              f"undecodable folder: exit {done.returncode}, folder {document['folder']!r}")
    except ValueError as error:
        check(False, f"undecodable folder: not UTF-8 JSON ({error}): {done.stdout[:200]!r}")


def test_manifest(s):
    folder = s.fresh_copy("manifest")
    status, out, err = s.run("--manifest", s.host_path(folder))
    check(status == 0, f"manifest: exit {status}, stderr {err!r}")
    check("\r" not in out, "manifest: lines do not end in a bare line feed")
    want = "".join(f"{s.digest(folder, name)}  {name}\n" for name in s.names)
    check(out == want, f"manifest: output differs from md5sum's lines: {out[:200]!r}")
    # --output writes the same bytes itself: no shell's encoding in between.
    written = os.path.join(s.args.work, "written.md5")
    status, out, err = s.run("--manifest", "--output", s.host_path(written), s.host_path(folder))
    with open(written, "rb") as f:
        check(status == 0 and out == "" and f.read() == want.encode("ascii"),
              f"manifest --output: exit {status}, stderr {err!r}")

    # A manifest of a folder that lacks a file lists the others and fails.
    os.remove(os.path.join(folder, "D2win.dll"))
    status, out, err = s.run("--manifest", s.host_path(folder))
    check(status == 1 and "D2win.dll" not in out and out.count("\n") == 31 and "D2win.dll: missing" in err,
          f"manifest without D2win.dll: exit {status}, stderr {err!r}")


def test_output_failure(s):
    """Output that did not reach its reader fails with a status of its own
    and says so, in every form: a full disk, a reader that went away."""
    folder = s.host_path(s.fresh_copy("output failure"))
    for form in (["--manifest"], ["--json"], []):
        with open("/dev/full", "wb") as full:
            status, _, err = s.run(*form, folder, stdout=full)
        check(status == 3 and "the output could not be written" in err,
              f"{form} to a full disk: exit {status}, stderr {err!r}")
        reader, writer = os.pipe()
        os.close(reader)
        try:
            status, _, err = s.run(*form, folder, stdout=writer)
        finally:
            os.close(writer)
        check(status == 3 and "the output could not be written" in err,
              f"{form} to a closed pipe: exit {status}, stderr {err!r}")
    # A folder cannot be made the output file.
    status, _, err = s.run("--manifest", "--output", folder, folder)
    check(status == 3 and "could not be written" in err, f"--output to a folder: exit {status}, stderr {err!r}")
    # A file cut short is removed: it must not pass for a finished manifest.
    cut = os.path.join(s.args.work, "cut output")
    for form in (["--manifest"], ["--json"], []):
        status, _, err = s.run(*form, "--output", s.host_path(cut), folder, file_limit=1000)
        check(status == 3 and "could not be written" in err and not os.path.lexists(cut),
              f"{form} --output cut short: exit {status}, file left: {os.path.lexists(cut)}, stderr {err!r}")
        if os.path.lexists(cut):
            os.remove(cut)
    # A device is no file of ours to remove, even when writing to it failed:
    # a node of its own, as /dev/full, so that a fault costs nothing else.
    if os.geteuid() == 0:
        device = os.path.join(s.args.work, "full device")
        if os.path.lexists(device):
            os.remove(device)
        os.mknod(device, stat.S_IFCHR | 0o666, os.stat("/dev/full").st_rdev)
        status, _, err = s.run("--manifest", "--output", s.host_path(device), folder)
        check(status == 3 and os.path.lexists(device),
              f"--output to a device that fails: exit {status}, device kept: {os.path.lexists(device)}, stderr {err!r}")
        os.remove(device)


def test_unreadable(s):
    folder = s.fresh_copy("unreadable")
    path = os.path.join(folder, "Storm.dll")
    holder = None
    if s.args.wine:
        # Another program holding the file open without sharing it.
        holder = subprocess.Popen([s.args.wine, s.args.holder, s.host_path(path), "none"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        ready, _, _ = select.select([holder.stdout], [], [], DEADLINE)
        line = holder.stdout.readline() if ready else b""
        if line.strip() != b"held":
            holder.kill()
            check(False, f"unreadable: the holder did not take the file ({line!r})")
            return
    elif os.geteuid() != 0:
        os.chmod(path, 0)
    else:
        print("skipped unreadable natively: permissions do not stop root (the unit test covers it)")
        return
    try:
        status, out, _ = s.run(s.host_path(folder))
    finally:
        if holder:
            holder.stdin.close()
            holder.wait(timeout=DEADLINE)
    rows = {r[0]: r[1] for r in table_rows(out)}
    check(status == 1 and rows.get("Storm.dll") == "unreadable", f"unreadable: exit {status}, Storm.dll {rows.get('Storm.dll')!r}")
    check(out.rstrip().endswith("32 files: 31 ok, 1 unreadable"), f"unreadable: summary {out.splitlines()[-1:]!r}")


def test_launcher(s):
    """A launcher's hidden console is no window to keep open: the output is
    the form asked for alone, and the program ends by itself."""
    if not s.args.wine:
        return
    folder = s.fresh_copy("launcher")
    for form in ("--json", "--manifest", ""):
        status, out, err = s.launch(f'{form} "{s.windows_path(folder)}"')
        check(status == 0, f"launcher {form!r}: exit {status}, stderr {err!r}")
        check("Press Enter" not in out + err, f"launcher {form!r}: asks for Enter: {out[-120:]!r}")
        if form == "--json":
            try:
                check(json.loads(out)["allOk"] is True, "launcher --json: allOk is not true")
            except ValueError as error:
                check(False, f"launcher --json: not JSON ({error}): {out[-200:]!r}")


def test_windows_paths(s):
    """Paths as Windows users give them: a name outside the ANSI code page,
    the trailing quote of Windows PowerShell, a drive's current folder."""
    if not s.args.wine:
        return
    unicode = s.fresh_copy("Проверка 検査")
    program_files = s.fresh_copy("Program Files (x86)")
    # The picker takes such a folder; its files open only in their long form.
    long_folder = s.fresh_copy(os.path.join("long", "Spielordner " + "a" * 90, "b" * 90, "c" * 90))
    cases = [
        ("outside the code page", unicode, '"{}"', None),
        ("outside the code page, JSON", unicode, '--json "{}"', None),
        # "Game\" from Windows PowerShell 5.1 arrives as Game".
        ("PowerShell's trailing quote", program_files, '"{}\\"', None),
        ("the current folder of drive Z:", program_files, "Z:", program_files),
        ("a folder longer than MAX_PATH", long_folder, '"{}"', None),
    ]
    for case, folder, arguments, start_in in cases:
        shown = s.windows_path(folder)
        status, out, err = s.launch(arguments.format(shown), start_in)
        check(status == 0, f"{case}: exit {status}, stderr {err!r}")
        if "JSON" in case:
            try:
                check(json.loads(out)["folder"] == shown, f"{case}: folder is {json.loads(out)['folder']!r}")
            except ValueError as error:
                check(False, f"{case}: not JSON ({error}): {out[:200]!r}")
        else:
            header = out.splitlines()[0] if out else ""
            check(header.rstrip("\\") == f"Game folder: {shown}", f"{case}: header is {header!r}")
            check(out.rstrip().endswith("32 files: 32 ok"), f"{case}: summary is {out.splitlines()[-1:]!r}")


def start_on_console(s, mode, arguments, folder):
    """Status, window and screen of one start on a console
    (tests/installation_checker/start_on_console.cpp): as Explorer starts a
    double-clicked program, or as a command prompt does."""
    request = f'"{s.windows_path(os.path.join(folder, os.path.basename(s.args.checker)))}" {arguments}\n' \
              f'{s.windows_path(folder)}\n'
    done = subprocess.run([s.args.wine, s.args.console_starter, mode], input=request.encode("utf-8"),
                          capture_output=True, timeout=4 * DEADLINE)
    lines = done.stdout.decode("utf-8", "replace").splitlines()
    status = next((int(line[7:]) for line in lines if line.startswith("status ")), None)
    window = next((line[7:] for line in lines if line.startswith("window ")), None)
    screen = "\n".join(lines[lines.index("screen") + 1:]) if "screen" in lines else ""
    return status, window, screen


def test_starts(s):
    """The console program double-clicked in Explorer (alone on a console of
    its own, no arguments) hands over to the window beside it; every other
    start keeps the table: without the window, with a folder dropped on it,
    at a prompt, from a launcher."""
    if not (s.args.wine and s.args.checker.endswith(".com")):
        return
    both = s.fresh_copy("started")
    alone = s.fresh_copy("started without the window")
    for program, folders in ((s.args.checker, (both, alone)), (s.args.window_program, (both,))):
        for folder in folders:
            shutil.copy(program, folder)
    count = "32 files: 32 ok"
    cases = [
        # name, how, arguments, folder, the window expected
        ("double-clicked", "explorer-window", "", both, True),
        ("double-clicked, the .exe gone", "explorer-table", "", alone, False),
        ("a folder dropped on it", "explorer-table", f'"{s.windows_path(both)}"', both, False),
        ("typed at a prompt", "prompt", "", both, False),
    ]
    for name, how, arguments, folder, window_expected in cases:
        status, window, screen = start_on_console(s, how, arguments, folder)
        check(status == 0, f"{name}: exit {status}")
        if window_expected:
            check(window == s.windows_path(folder), f"{name}: the window shows {window!r}")
        else:
            # The console is 80 columns wide: the table's lines wrap, and
            # its first lines may have scrolled away.
            check(screen.rstrip().endswith(count), f"{name}: no table on the console: {screen[-300:]!r}")
    # A launcher's hidden console without handles: the program is alone on
    # it, so nothing reads it; the table's status for a folder with a file
    # missing tells that it did not hand over (which ends with 0).
    os.remove(os.path.join(both, "D2win.dll"))
    status, _, _ = start_on_console(s, "hidden", "", both)
    check(status == 1, f"a launcher's hidden console: exit {status}")
    shutil.copy(os.path.join(s.args.sample, "D2win.dll"), both)
    # A launcher's hidden console with pipes.
    status, out, err = s.launch("", both)
    check(status == 0 and out.rstrip().endswith(count), f"a launcher's pipes: exit {status}, {out[-120:]!r}, {err!r}")


def test_virtual_store(s):
    """A copy in the VirtualStore of a file under Program Files is what the
    game reads: the table names it before the count."""
    if not s.args.wine:
        return
    prefix = os.environ.get("WINEPREFIX") or os.path.join(os.path.dirname(__file__), "..", "..", "build", "wineprefix")
    done = subprocess.run([s.args.wine, "cmd", "/c", "echo %LOCALAPPDATA%"], capture_output=True, timeout=DEADLINE,
                          stdin=subprocess.DEVNULL)
    local = done.stdout.decode("utf-8", "replace").strip()
    if not local.lower().startswith("c:\\"):
        check(False, f"virtual store: no local application data folder ({local!r})")
        return
    drive_c = os.path.join(prefix, "drive_c")
    game = os.path.join(drive_c, "Program Files (x86)", f"vordhaven-check-test-{os.getpid()}")
    store = os.path.join(drive_c, *local[3:].split("\\"), "VirtualStore", "Program Files (x86)", os.path.basename(game))
    shutil.rmtree(game, ignore_errors=True)
    shutil.copytree(s.args.sample, game)
    os.makedirs(store, exist_ok=True)
    try:
        for name in ("Fog.dll", "Vordhaven.mpq"):
            shutil.copy(os.path.join(game, name), store)
        status, out, err = s.run(f"C:\\Program Files (x86)\\{os.path.basename(game)}")
    finally:
        shutil.rmtree(game, ignore_errors=True)
        shutil.rmtree(store, ignore_errors=True)
    lines = out.splitlines()
    copy = f"{local}\\VirtualStore\\Program Files (x86)\\{os.path.basename(game)}\\"
    want = [f"{name}: ok. The game reads the copy {copy}{name} in the VirtualStore instead: delete that copy."
            for name in ("Fog.dll", "Vordhaven.mpq")]
    check(status == 0 and lines[-3:] == want + ["32 files: 32 ok"],
          f"virtual store: exit {status}, the table ends {lines[-3:]!r}, stderr {err!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--checker", required=True)
    parser.add_argument("--sample", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--names", required=True, help="the manifest's file names, comma-separated")
    parser.add_argument("--wine")
    parser.add_argument("--holder")
    parser.add_argument("--launcher")
    parser.add_argument("--console-starter")
    parser.add_argument("--window-program")
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    s = Setup(args)
    tests = {name[5:]: f for name, f in globals().items() if name.startswith("test_")}
    for name in args.cases or tests:
        started = time.monotonic()
        tests[name](s)
        print(f"{name}: {time.monotonic() - started:.1f} s")
    print("FAILED" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
