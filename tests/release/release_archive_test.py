#!/usr/bin/env python3
"""The release archive: exactly the shipped files, the two read-mes and
SHA256SUMS, the sums right when unpacked and checked as a player checks them,
and the same bytes when packed again from files with other dates and
permissions."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

READMES = ("README.txt", "LIESMICH.txt")
ARGS = None


class ReleaseArchive(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="release-test-"))
        self.folder = f"vordhaven-tools-{ARGS.version}"
        self.archive = zipfile.ZipFile(ARGS.archive)

    def tearDown(self):
        self.archive.close()
        shutil.rmtree(self.work)

    def pack(self, output, shipped):
        return subprocess.run(
            [sys.executable, ARGS.make_release, "--version", ARGS.version, "--installation", ARGS.installation,
             "--readmes", ARGS.readmes, "--output", output] + [str(p) for p in shipped],
            capture_output=True, text=True, timeout=60)

    def test_holds_the_shipped_files_readmes_and_sums(self):
        names = [info.filename for info in self.archive.infolist()]
        expected = {f"{self.folder}/{name}" for name in READMES + ("SHA256SUMS",)}
        expected |= {f"{self.folder}/{path.name}" for path in ARGS.shipped}
        self.assertEqual(sorted(names), sorted(expected))
        for path in ARGS.shipped:
            self.assertEqual(self.archive.read(f"{self.folder}/{path.name}"), path.read_bytes(), path.name)

    def test_sums_check_when_unpacked(self):
        self.archive.extractall(self.work)
        unpacked = self.work / self.folder
        check = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=unpacked,
                               capture_output=True, text=True, timeout=60)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        listed = {line.split("  ", 1)[1] for line in (unpacked / "SHA256SUMS").read_text().splitlines()}
        self.assertEqual(listed, {p.name for p in unpacked.iterdir()} - {"SHA256SUMS"})
        # A changed file is caught by the same check.
        changed = unpacked / ARGS.shipped[0].name
        changed.write_bytes(changed.read_bytes() + b"\0")
        check = subprocess.run(["sha256sum", "--check", "SHA256SUMS"], cwd=unpacked,
                               capture_output=True, text=True, timeout=60)
        self.assertNotEqual(check.returncode, 0)

    def test_entries_carry_no_time_or_owner_of_the_build(self):
        for info in self.archive.infolist():
            with self.subTest(info.filename):
                self.assertEqual(info.date_time, (1980, 1, 1, 0, 0, 0))
                self.assertEqual(info.create_system, 3)
                executable = info.filename.endswith((".exe", ".dll", ".com"))
                self.assertEqual(info.external_attr >> 16, 0o100755 if executable else 0o100644)

    def test_readmes_name_release_installation_and_every_file(self):
        for name in READMES:
            with self.subTest(name):
                data = self.archive.read(f"{self.folder}/{name}")
                self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), "line ends are not all CR LF")
                text = data.decode("utf-8")
                self.assertNotIn("@VERSION@", text)
                self.assertNotIn("@INSTALLATION@", text)
                # The box's title, in the quotes of the read-me's language.
                title = "\u201eWarning\u201c" if name == "LIESMICH.txt" else '"Warning"'
                for word in [ARGS.version, ARGS.installation, title] + [p.name for p in ARGS.shipped]:
                    self.assertIn(word, text)

    def test_packing_again_from_other_dates_and_permissions_gives_the_same_bytes(self):
        copies = []
        for path in ARGS.shipped:
            copy = self.work / "shipped" / path.name
            copy.parent.mkdir(exist_ok=True)
            shutil.copyfile(path, copy)
            os.chmod(copy, 0o600)
            os.utime(copy, (1_700_000_000, 1_700_000_000))
            copies.append(copy)
        output = self.work / "again.zip"
        packed = self.pack(output, reversed(copies))
        self.assertEqual(packed.returncode, 0, packed.stderr)
        self.assertEqual(output.read_bytes(), Path(ARGS.archive).read_bytes())

    def test_a_file_the_readmes_do_not_describe_is_refused(self):
        extra = self.work / "vordhaven-extra.exe"
        extra.write_bytes(b"MZ")
        output = self.work / "refused.zip"
        packed = self.pack(output, list(ARGS.shipped) + [extra])
        self.assertNotEqual(packed.returncode, 0)
        self.assertIn("vordhaven-extra.exe", packed.stderr)
        self.assertFalse(output.exists())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--archive", required=True)
    parser.add_argument("--make-release", required=True)
    parser.add_argument("--readmes", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--installation", required=True)
    parser.add_argument("shipped", nargs="+", type=Path)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
