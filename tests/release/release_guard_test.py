#!/usr/bin/env python3
"""make release refuses a build that accepts only the generated sample
installation, saying how to configure it for the MOD's installation; the test
build itself is judged by the same check.

    release_guard_test.py --release SCRIPT --build DIR --sample ON|OFF"""
import argparse
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ARGS = None
HOW = ("-DVORDHAVEN_INSTALL_DIR=", "-DVORDHAVEN_MANIFEST=")


def check(build):
    return subprocess.run([ARGS.release, "--check", str(build)], capture_output=True, text=True, timeout=60)


class ReleaseGuard(unittest.TestCase):
    def assertRefused(self, done, *words):
        self.assertNotEqual(done.returncode, 0, done.stdout)
        for word in words:
            self.assertIn(word, done.stdout)

    def test_the_test_build(self):
        done = check(ARGS.build)
        if ARGS.sample == "ON":
            self.assertRefused(done, "sample installation", *HOW)
        else:
            self.assertEqual(done.returncode, 0, done.stdout)

    def test_caches(self):
        # (case, the cache's text or None for no cache, refused, words of the message)
        cases = [
            ("sample", "VORDHAVEN_SAMPLE_INSTALLATION:INTERNAL=ON\n", True, ("sample installation",) + HOW),
            ("installation", "VORDHAVEN_SAMPLE_INSTALLATION:INTERNAL=OFF\n", False, ()),
            ("not configured", None, True, ("not configured",)),
            ("no installation named", "CMAKE_BUILD_TYPE:STRING=Release\n", True, ("configure it again",)),
        ]
        for name, cache, refused, words in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as build:
                if cache is not None:
                    (Path(build) / "CMakeCache.txt").write_text(cache)
                done = check(build)
                if refused:
                    self.assertRefused(done, *words)
                else:
                    self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--release", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--sample", required=True, choices=("ON", "OFF"))
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
