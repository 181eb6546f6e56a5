#!/usr/bin/env python3
"""Runs vordhaven-check (natively, or the Windows build under Wine) on copies
of the sample installation that the build accepted, with faults put in, and
checks what it prints and its exit status.

usage: checker_program_test.py --checker EXE --sample DIR --work DIR --names A,B,...
                               [--wine RUNNER --holder EXE --launcher EXE
                                --console-starter EXE --window-program EXE] [unittest arguments]
"""
import argparse
import contextlib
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
import unittest

STATES = ["ok", "missing", "differs", "not a file", "too large", "unreadable"]
DEADLINE = 60  # seconds for one run of the checker

ARGS = None


def host_path(path):
    # Wine maps drive Z: to the root of the host's file system.
    return "Z:" + path if ARGS.wine else path


def windows_path(path):
    return host_path(path).replace("/", "\\")


def run(*arguments, stdout=None, file_limit=None):
    """Exit status, standard output and error of one run. Its input stays
    open, as from a script or a prompt: a run that waits for Enter there
    fails by its deadline. Output given as stdout is not read back. With
    file_limit, no file the run writes grows past that many bytes."""
    command = ([ARGS.wine] if ARGS.wine else []) + [ARGS.checker] + list(arguments)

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


def launch(arguments, folder=None):
    """Exit status, standard output and error of one run started as a
    launcher starts it (tests/installation_checker/launch_hidden.cpp): a
    hidden console of its own, pipes, input left open. arguments is the
    command line after the program's name, quoted as given."""
    start_in = windows_path(folder) if folder else ""
    request = f'"{windows_path(ARGS.checker)}" {arguments}\n{start_in}\n'
    done = subprocess.run([ARGS.wine, ARGS.launcher], input=request.encode("utf-8"),
                          capture_output=True, timeout=3 * DEADLINE)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def fresh_copy(case):
    folder = os.path.join(ARGS.work, case)
    if os.path.lexists(folder):
        for root, dirs, _ in os.walk(folder):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
        shutil.rmtree(folder)
    shutil.copytree(ARGS.sample, folder)
    for name in os.listdir(folder):
        os.chmod(os.path.join(folder, name), 0o644)
    return folder


def digest(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return hashlib.md5(f.read()).hexdigest()


@contextlib.contextmanager
def held(path):
    """Another Windows program holding the file open without sharing it."""
    holder = subprocess.Popen([ARGS.wine, ARGS.holder, host_path(path), "none"],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        ready, _, _ = select.select([holder.stdout], [], [], DEADLINE)
        line = holder.stdout.readline() if ready else b""
        if line.strip() != b"held":
            raise AssertionError(f"the holder did not take {path} ({line!r})")
        yield
    finally:
        holder.stdin.close()
        try:
            holder.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            holder.kill()
        holder.stdout.close()


def table_rows(output):
    """The file lines of the table: (name, state, digest, expected, size)."""
    rows = []
    for line in output.splitlines():
        parts = line.split()
        if len(parts) >= 5 and parts[0] != "File" and not line.startswith(("Game folder", "32 files")):
            state = " ".join(parts[1:-3])
            rows.append((parts[0], state, parts[-2], parts[-1], parts[-3]))
    return rows


def last_line(output):
    return output.rstrip().splitlines()[-1:] or [""]


def start_on_console(mode, arguments, folder):
    """Status, window, screen and whether the program kept its console, of one
    start on a console (tests/installation_checker/start_on_console.cpp): as
    Explorer starts a double-clicked program, or as a command prompt does.
    The status is read once the program has ended, as "start /wait" does."""
    request = f'"{windows_path(os.path.join(folder, os.path.basename(ARGS.checker)))}" {arguments}\n' \
              f'{windows_path(folder)}\n'
    done = subprocess.run([ARGS.wine, ARGS.console_starter, mode], input=request.encode("utf-8"),
                          capture_output=True, timeout=4 * DEADLINE)
    lines = done.stdout.decode("utf-8", "replace").splitlines()
    status = next((int(line[7:]) for line in lines if line.startswith("status ")), None)
    window = next((line[7:] for line in lines if line.startswith("window ")), None)
    screen = "\n".join(lines[lines.index("screen") + 1:]) if "screen" in lines else ""
    return status, window, screen, "console kept" in lines


class CheckerProgram(unittest.TestCase):
    def needs_wine(self):
        if not ARGS.wine:
            self.skipTest("Windows only")

    def test_intact(self):
        folder = fresh_copy("intact")
        status, out, err = run(host_path(folder))
        self.assertEqual(status, 0, err)
        rows = table_rows(out)
        self.assertEqual([r[0] for r in rows], ARGS.names, "not one line per file in the module's order")
        for name, state, shown, expected, size in rows:
            with self.subTest(name):
                self.assertEqual((state, shown, expected), ("ok", digest(folder, name), digest(folder, name)))
                self.assertEqual(size, str(os.path.getsize(os.path.join(folder, name))))
        self.assertEqual(last_line(out), ["32 files: 32 ok"])

    def test_several_faults(self):
        folder = fresh_copy("faults")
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

        status, out, err = run(host_path(folder))
        self.assertEqual(status, 1, err)
        rows = table_rows(out)
        self.assertEqual([r[0] for r in rows], ARGS.names, "not one line per file in the module's order")
        for name, state, shown, _, _ in rows:
            with self.subTest(name):
                self.assertEqual(state, expected.get(name, "ok"))
                self.assertEqual(shown, digest(folder, name) if state in ("ok", "differs") else "-")
        self.assertEqual(last_line(out), ["32 files: 27 ok, 2 missing, 2 differs, 1 not a file"])

    def test_wrong_folder(self):
        empty = os.path.join(ARGS.work, "empty")
        os.makedirs(empty, exist_ok=True)
        status, out, _ = run(host_path(empty))
        self.assertEqual(status, 1)
        self.assertIn("This is not the game folder", out)
        self.assertEqual(last_line(out), ["32 files: 32 missing"])

        absent = os.path.join(ARGS.work, "no-such-folder")
        status, out, err = run(host_path(absent))
        self.assertEqual((status, out), (2, ""), err)
        self.assertIn("is not a folder", err)

    def test_usage(self):
        for arguments in (["--bogus"], ["--json", "--manifest"], ["a", "b"]):
            with self.subTest(arguments):
                status, out, err = run(*arguments)
                self.assertEqual(status, 2, err)
                self.assertIn("usage: vordhaven-check", err)
        status, out, _ = run("--help")
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith("usage: vordhaven-check"), out[:100])

    def test_version(self):
        # The identity is the start of the SHA-256 of the accepted
        # installation's manifest; the sample is the installation this build
        # accepts.
        manifest = "".join(f"{digest(ARGS.sample, name)}  {name}\n" for name in ARGS.names)
        identity = hashlib.sha256(manifest.encode("ascii")).hexdigest()[:8]
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "VERSION")) as f:
            version = f.readline().strip()
        status, out, err = run("--version")
        self.assertEqual((status, out.replace("\r\n", "\n"), err),
                         (0, f"vordhaven-check {version}, installation {identity}\n", ""))

    def test_json(self):
        # Quotes need escaping in JSON; a Windows path brings backslashes instead.
        leaf = "json folder" if ARGS.wine else "json \"quoted\" folder"
        folder = fresh_copy(leaf)
        os.remove(os.path.join(folder, "Fog.dll"))
        with open(os.path.join(folder, "game.exe"), "ab") as f:
            f.write(b"x")
        status, out, err = run("--json", host_path(folder))
        self.assertEqual(status, 1, err)
        # Each line ends once: in CR LF on Windows, in a line feed elsewhere.
        ending = "\r\n" if ARGS.wine else "\n"
        rest = out.replace(ending, "")
        self.assertTrue(out.endswith(ending) and "\r" not in rest and "\n" not in rest,
                        f"lines do not end in {ending!r} once: {out[-40:]!r}")
        document = json.loads(out)
        self.assertTrue(document["folder"].replace("\\", "/").endswith(leaf), document["folder"])
        files = document["files"]
        self.assertEqual([f["name"] for f in files], ARGS.names)
        for f in files:
            with self.subTest(f["name"]):
                want = {"Fog.dll": "missing", "game.exe": "differs"}.get(f["name"], "ok")
                self.assertEqual(f["state"], want)
                got = None if want == "missing" else digest(folder, f["name"])
                self.assertEqual(f["digest"], got)
                if want == "ok":
                    self.assertEqual(f["expected"], got)
                self.assertIsNone(f["copy"])
        summary = {state: 0 for state in STATES}
        summary.update({"ok": 30, "missing": 1, "differs": 1})
        self.assertEqual(document["summary"], summary)
        self.assertIs(document["allOk"], False)

    def test_json_undecodable_folder(self):
        """A folder name that is not UTF-8 (possible only outside Windows)
        still gives valid JSON, the bytes that are not replaced."""
        if ARGS.wine:
            self.skipTest("Windows names are Unicode")
        leaf = b"Spiele \xdcbersicht"
        folder = fresh_copy(os.fsdecode(leaf))
        command = [ARGS.checker, "--json", folder]
        done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=DEADLINE)
        document = json.loads(done.stdout.decode("utf-8"))
        self.assertEqual(done.returncode, 0)
        self.assertTrue(document["folder"].endswith("Spiele \ufffdbersicht"), document["folder"])

    def test_manifest(self):
        folder = fresh_copy("manifest")
        status, out, err = run("--manifest", host_path(folder))
        self.assertEqual(status, 0, err)
        self.assertNotIn("\r", out, "lines do not end in a bare line feed")
        want = "".join(f"{digest(folder, name)}  {name}\n" for name in ARGS.names)
        self.assertEqual(out, want, "output differs from md5sum's lines")
        # --output writes the same bytes itself: no shell's encoding in between.
        written = os.path.join(ARGS.work, "written.md5")
        status, out, err = run("--manifest", "--output", host_path(written), host_path(folder))
        with open(written, "rb") as f:
            self.assertEqual((status, out, f.read()), (0, "", want.encode("ascii")), err)

        # A manifest of a folder that lacks a file lists the others and fails.
        os.remove(os.path.join(folder, "D2win.dll"))
        status, out, err = run("--manifest", host_path(folder))
        self.assertEqual(status, 1, err)
        self.assertNotIn("D2win.dll", out)
        self.assertEqual(out.count("\n"), 31)
        self.assertIn("D2win.dll: missing", err)

    def test_output_failure(self):
        """Output that did not reach its reader fails with a status of its own
        and says so, in every form: a full disk, a reader that went away."""
        folder = host_path(fresh_copy("output failure"))
        for form in (["--manifest"], ["--json"], []):
            with self.subTest(form=form, to="a full disk"):
                with open("/dev/full", "wb") as full:
                    status, _, err = run(*form, folder, stdout=full)
                self.assertEqual(status, 3, err)
                self.assertIn("the output could not be written", err)
            with self.subTest(form=form, to="a closed pipe"):
                reader, writer = os.pipe()
                os.close(reader)
                try:
                    status, _, err = run(*form, folder, stdout=writer)
                finally:
                    os.close(writer)
                self.assertEqual(status, 3, err)
                self.assertIn("the output could not be written", err)
        with self.subTest("a folder cannot be made the output file"):
            status, _, err = run("--manifest", "--output", folder, folder)
            self.assertEqual(status, 3, err)
            self.assertIn("could not be written", err)
        # A file cut short is removed: it must not pass for a finished manifest.
        cut = os.path.join(ARGS.work, "cut output")
        for form in (["--manifest"], ["--json"], []):
            with self.subTest(form=form, to="a file cut short"):
                status, _, err = run(*form, "--output", host_path(cut), folder, file_limit=1000)
                left = os.path.lexists(cut)
                if left:
                    os.remove(cut)
                self.assertEqual((status, left), (3, False), err)
                self.assertIn("could not be written", err)
        # A device is no file of ours to remove, even when writing to it
        # failed: a node of its own, as /dev/full, so that a fault costs
        # nothing else.
        if os.geteuid() == 0:
            with self.subTest("a device that fails"):
                device = os.path.join(ARGS.work, "full device")
                if os.path.lexists(device):
                    os.remove(device)
                os.mknod(device, stat.S_IFCHR | 0o666, os.stat("/dev/full").st_rdev)
                status, _, err = run("--manifest", "--output", host_path(device), folder)
                kept = os.path.lexists(device)
                if kept:
                    os.remove(device)
                self.assertEqual((status, kept), (3, True), err)

    def test_unreadable(self):
        folder = fresh_copy("unreadable")
        path = os.path.join(folder, "Storm.dll")
        if ARGS.wine:
            holding = held(path)
        elif os.geteuid() != 0:
            os.chmod(path, 0)
            holding = contextlib.nullcontext()
        else:
            self.skipTest("permissions do not stop root natively (the unit test covers it)")
        with holding:
            status, out, _ = run(host_path(folder))
        rows = {r[0]: r[1] for r in table_rows(out)}
        self.assertEqual((status, rows.get("Storm.dll")), (1, "unreadable"))
        self.assertEqual(last_line(out), ["32 files: 31 ok, 1 unreadable"])

    def test_launcher(self):
        """A launcher's hidden console is no window to keep open: the output
        is the form asked for alone, and the program ends by itself."""
        self.needs_wine()
        folder = fresh_copy("launcher")
        for form in ("--json", "--manifest", ""):
            with self.subTest(form):
                status, out, err = launch(f'{form} "{windows_path(folder)}"')
                self.assertEqual(status, 0, err)
                self.assertNotIn("Press Enter", out + err)
                if form == "--json":
                    self.assertIs(json.loads(out)["allOk"], True)

    def test_windows_paths(self):
        """Paths as Windows users give them: a name outside the ANSI code
        page, the trailing quote of Windows PowerShell, a drive's current
        folder."""
        self.needs_wine()
        unicode = fresh_copy("Проверка 検査")
        program_files = fresh_copy("Program Files (x86)")
        # The picker takes such a folder; its files open only in their long form.
        long_folder = fresh_copy(os.path.join("long", "Spielordner " + "a" * 90, "b" * 90, "c" * 90))
        cases = [
            ("outside the code page", unicode, '"{}"', None),
            ("outside the code page, JSON", unicode, '--json "{}"', None),
            # "Game\" from Windows PowerShell 5.1 arrives as Game".
            ("PowerShell's trailing quote", program_files, '"{}\\"', None),
            ("the current folder of drive Z:", program_files, "Z:", program_files),
            ("a folder longer than MAX_PATH", long_folder, '"{}"', None),
        ]
        for case, folder, arguments, start_in in cases:
            with self.subTest(case):
                shown = windows_path(folder)
                status, out, err = launch(arguments.format(shown), start_in)
                self.assertEqual(status, 0, err)
                if "JSON" in case:
                    self.assertEqual(json.loads(out)["folder"], shown)
                else:
                    header = out.splitlines()[0] if out else ""
                    self.assertEqual(header.rstrip("\\"), f"Game folder: {shown}")
                    self.assertEqual(last_line(out), ["32 files: 32 ok"])

    def test_starts(self):
        """The console program double-clicked in Explorer (alone on a console
        of its own, no arguments) hands over to the window beside it, lets go
        of its console and ends with the window's status; every other start
        keeps the table: without the window, with a folder dropped on it, at
        a prompt, from a launcher."""
        if not (ARGS.wine and ARGS.checker.endswith(".com")):
            self.skipTest("the console program under Wine only")
        both = fresh_copy("started")
        damaged = fresh_copy("started, a file missing")
        alone = fresh_copy("started without the window")
        os.remove(os.path.join(damaged, "D2win.dll"))
        for program, folders in ((ARGS.checker, (both, damaged, alone)), (ARGS.window_program, (both, damaged))):
            for folder in folders:
                shutil.copy(program, folder)
        count = "32 files: 32 ok"
        cases = [
            # name, how, arguments, folder, the window expected, the status
            ("double-clicked", "explorer-window", "", both, True, 0),
            ("double-clicked, a file missing", "explorer-window", "", damaged, True, 1),
            ("double-clicked, the .exe gone", "explorer-table", "", alone, False, 0),
            ("a folder dropped on it", "explorer-table", f'"{windows_path(both)}"', both, False, 0),
            ("typed at a prompt", "prompt", "", both, False, 0),
            # A launcher's hidden console without handles: the program is
            # alone on it, so nothing reads it; it shows the table, with the
            # table's status.
            ("a launcher's hidden console", "hidden", "", damaged, False, 1),
        ]
        for name, how, arguments, folder, window_expected, want in cases:
            with self.subTest(name):
                status, window, screen, console_kept = start_on_console(how, arguments, folder)
                self.assertEqual(status, want)
                if window_expected:
                    self.assertEqual(window, windows_path(folder))
                    self.assertFalse(console_kept, "the console stays open beside the window")
                else:
                    self.assertIsNone(window)
                if how in ("explorer-table", "prompt"):
                    # The console is 80 columns wide: the table's lines wrap,
                    # and its first lines may have scrolled away.
                    self.assertTrue(screen.rstrip().endswith(count), f"no table on the console: {screen[-300:]!r}")
        with self.subTest("a launcher's hidden console with pipes"):
            status, out, err = launch("", both)
            self.assertEqual(status, 0, err)
            self.assertEqual(last_line(out), [count])

    def test_virtual_store(self):
        """Under Program Files the game reads a file's copy in the
        VirtualStore: a copy that differs or cannot be read is a file that
        needs attention, in the table, the JSON and the exit status; a copy
        that matches is fine."""
        self.needs_wine()
        prefix = os.environ.get("WINEPREFIX") or os.path.join(os.path.dirname(__file__), "..", "..", "build",
                                                               "wineprefix")
        done = subprocess.run([ARGS.wine, "cmd", "/c", "echo %LOCALAPPDATA%"], capture_output=True,
                              timeout=DEADLINE, stdin=subprocess.DEVNULL)
        local = done.stdout.decode("utf-8", "replace").strip()
        self.assertTrue(local.lower().startswith("c:\\"), f"no local application data folder ({local!r})")
        drive_c = os.path.join(prefix, "drive_c")
        leaf = f"vordhaven-check-test-{os.getpid()}"
        game = os.path.join(drive_c, "Program Files (x86)", leaf)
        store = os.path.join(drive_c, *local[3:].split("\\"), "VirtualStore", "Program Files (x86)", leaf)
        copy = f"{local}\\VirtualStore\\Program Files (x86)\\{leaf}\\"
        name = "Fog.dll"
        cases = [
            # name, the copy's bytes (None: the game's own), held, the state
            ("a copy that matches", None, False, "ok"),
            ("a copy that differs", b"an older Fog.dll", False, "differs"),
            ("a copy that cannot be read", None, True, "unreadable"),
        ]
        for case, content, hold, state in cases:
            with self.subTest(case):
                shutil.rmtree(game, ignore_errors=True)
                shutil.copytree(ARGS.sample, game)
                os.makedirs(store, exist_ok=True)
                if content is None:
                    shutil.copy(os.path.join(game, name), store)
                else:
                    with open(os.path.join(store, name), "wb") as f:
                        f.write(content)
                try:
                    with held(os.path.join(store, name)) if hold else contextlib.nullcontext():
                        status, out, err = run(f"C:\\Program Files (x86)\\{leaf}")
                        json_status, json_out, _ = run("--json", f"C:\\Program Files (x86)\\{leaf}")
                finally:
                    shutil.rmtree(game, ignore_errors=True)
                    shutil.rmtree(store, ignore_errors=True)
                fine = state == "ok"
                self.assertEqual((status, json_status), (0, 0) if fine else (1, 1), err)
                rows = {r[0]: r[1] for r in table_rows(out)}
                self.assertEqual(rows.get(name), state)
                what = "delete that copy." if state == "differs" else "close programs that use it, then check again."
                advice = [] if fine else [f"{name}: {state}. The game reads the copy {copy}{name} in the VirtualStore "
                                          f"instead of the file in the game folder: {what}"]
                count = "32 files: 32 ok" if fine else f"32 files: 31 ok, 1 {state}"
                self.assertEqual(out.splitlines()[-1 - len(advice):], advice + [count])
                entry = next(f for f in json.loads(json_out)["files"] if f["name"] == name)
                self.assertEqual(entry["state"], state)
                self.assertEqual(entry["copy"], {"path": copy + name, "state": state})


if __name__ == "__main__":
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
    ARGS, rest = parser.parse_known_args()
    ARGS.names = ARGS.names.split(",")
    os.makedirs(ARGS.work, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
