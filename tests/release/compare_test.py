#!/usr/bin/env python3
"""The reproducibility check's comparison: every kind of difference between
two builds' folders is reported with the file and where it starts; the
second build has a folder of its own wherever the first lies."""
import importlib.machinery
import importlib.util
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "reproducibility-check"
loader = importlib.machinery.SourceFileLoader("reproducibility_check", str(SCRIPT))
check = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(check)

SAME = bytes(range(256)) * 4

# (case, first folder's files, second folder's files, expected reports)
CASES = [
    ("identical", {"a.dll": SAME, "b.exe": b"x"}, {"a.dll": SAME, "b.exe": b"x"}, []),
    ("one byte", {"a.dll": SAME}, {"a.dll": SAME[:700] + b"\xee" + SAME[701:]},
     ["a.dll: first difference at offset 700 (0x2bc): bc in the first build, ee in the second "
      "(sizes 1024 and 1024); differing bytes at 0x2bc-0x2bc"]),
    ("shorter", {"a.dll": SAME}, {"a.dll": SAME[:1000]},
     ["a.dll: 1024 bytes in the first build, 1000 in the second, the same up to there"]),
    ("only first", {"a.dll": SAME, "b.com": b"x"}, {"a.dll": SAME}, ["b.com: only in the first build"]),
    ("only second", {"a.dll": SAME}, {"a.dll": SAME, "b.com": b"x"}, ["b.com: only in the second build"]),
]


class CompareFolders(unittest.TestCase):
    def test_cases(self):
        for name, first, second, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                folders = []
                for index, files in enumerate((first, second)):
                    folder = Path(work) / str(index)
                    folder.mkdir()
                    for file_name, data in files.items():
                        (folder / file_name).write_bytes(data)
                    folders.append(folder)
                self.assertEqual(check.compare_folders(*folders), expected)


class SecondBuildFolder(unittest.TestCase):
    def test_inside_and_outside_the_sources(self):
        source = Path("/src/vordhaven")
        copy = Path("/work/second/vordhaven-tools-copy")
        # (case, first build, where the second is built)
        cases = [
            ("inside", source / "build" / "win32", copy / "build" / "win32"),
            ("outside", Path("/elsewhere/win32"), copy.parent / "outside" / "win32"),
        ]
        for name, first, expected in cases:
            with self.subTest(name):
                second = check.second_build_folder(source, first, copy)
                self.assertEqual(second, expected)
                self.assertNotEqual(second, first)
                self.assertFalse(second.is_relative_to(source))


if __name__ == "__main__":
    unittest.main(verbosity=2)
