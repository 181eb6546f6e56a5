#!/usr/bin/env python3
"""scripts/compare-release: the build's own archive is the same as its dist/,
and every way a downloaded archive can differ from a rebuild is named with
its file.

    compare_release_test.py --compare SCRIPT --archive ZIP --dist DIR"""
import argparse
import hashlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

ARGS = None


def compare(archive, dist):
    return subprocess.run([sys.executable, ARGS.compare, str(archive), "--dist", str(dist)],
                          capture_output=True, text=True, timeout=120)


class CompareRelease(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="compare-release-"))
        with zipfile.ZipFile(ARGS.archive) as archive:
            self.entries = [(info, archive.read(info)) for info in archive.infolist()]
        self.folder = self.entries[0][0].filename.split("/", 1)[0]

    def tearDown(self):
        shutil.rmtree(self.work)

    def repack(self, change):
        """A copy of the archive with change(name, data) applied to each entry:
        it returns the new bytes, or None to leave the entry out."""
        output = self.work / "downloaded.zip"
        with zipfile.ZipFile(output, "w") as archive:
            for info, data in self.entries:
                data = change(info.filename.split("/", 1)[1], data)
                if data is not None:
                    archive.writestr(info, data)
        return output

    def test_the_builds_archive_is_the_same_as_its_dist(self):
        done = compare(ARGS.archive, ARGS.dist)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        for path in Path(ARGS.dist).iterdir():
            self.assertIn(f"same: {path.name}", done.stdout)
        self.assertIn("same: README.txt", done.stdout)

    def test_each_difference_is_named(self):
        program = sorted(p.name for p in Path(ARGS.dist).iterdir())[0]

        def flip(name, data, target):
            return data[:100] + bytes([data[100] ^ 1]) + data[101:] if name == target else data

        def changed_with_sums(target):
            # Changed, and SHA256SUMS made to agree: only the rebuild can tell.
            changed = {}
            for info, data in self.entries:
                name = info.filename.split("/", 1)[1]
                changed[name] = flip(name, data, target)
            sums = "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n"
                           for name, data in changed.items() if name != "SHA256SUMS")
            return lambda name, data: sums.encode() if name == "SHA256SUMS" else changed[name]

        # (case, change to the downloaded archive, what the comparison must say)
        cases = [
            ("a program changed", changed_with_sums(program), f"DIFFERS: {program} differs from the rebuilt dist/"),
            ("a read-me changed", changed_with_sums("LIESMICH.txt"), "DIFFERS: LIESMICH.txt differs from the read-me"),
            ("a program missing", lambda name, data: None if name == program else data,
             f"DIFFERS: {program} is in the rebuilt dist/ but not in the archive"),
            ("a file against its sum", lambda name, data: flip(name, data, program),
             f"DIFFERS: {program} does not match the archive's SHA256SUMS"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                done = compare(self.repack(change), ARGS.dist)
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                self.assertIn(expected, done.stdout)

    def test_a_program_the_rebuild_lacks_is_named(self):
        dist = self.work / "dist"
        shutil.copytree(ARGS.dist, dist)
        program = sorted(p.name for p in dist.iterdir() if p.name != "Vordhaven.dll")[0]
        (dist / program).unlink()
        done = compare(ARGS.archive, dist)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn(f"DIFFERS: {program} is in the archive but not in the rebuilt dist/", done.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--compare", required=True)
    parser.add_argument("--archive", required=True)
    parser.add_argument("--dist", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
