#!/usr/bin/env python3
"""The modders' recipe, cmake --build --target installation, makes every
shipped file that depends on the installation, so that a module and checker
built for a new installation always accept the same one; the settings tool
does not depend on it.

    installation_target_test.py --build DIR"""
import argparse
import re
import subprocess
import sys
import unittest
from pathlib import Path

ARGS = None


class InstallationTarget(unittest.TestCase):
    def test_makes_the_module_and_both_checkers(self):
        # The commands the target runs, whatever is up to date (the presets
        # generate for Ninja): each installs one component of the shipped
        # files, and cmake --install lists what a component installed in
        # install_manifest_<component>.txt of the build.
        done = subprocess.run(["ninja", "-C", ARGS.build, "-t", "commands", "installation"],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        components = re.findall(r"--install \S+ --component (\S+)", done.stdout)
        self.assertTrue(components, done.stdout)
        installed = set()
        for component in components:
            listing = Path(ARGS.build) / f"install_manifest_{component}.txt"
            installed |= {Path(line).name for line in listing.read_text().splitlines()}
        # (shipped file, made by the target)
        cases = [("Vordhaven.dll", True), ("vordhaven-check.exe", True), ("vordhaven-check.com", True),
                 ("pixbridgeinit.exe", False)]
        for name, made in cases:
            with self.subTest(name):
                self.assertEqual(name in installed, made)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
