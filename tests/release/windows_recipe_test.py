#!/usr/bin/env python3
"""The README's "Building on Windows" recipe, as MSYS2 runs it: a build with
the MinGW compiler that is no cross build (CMake then takes the programs
for ones it can run), with BUILD_TESTING=OFF and no GoogleTest anywhere
(the system's are hidden in a mount namespace of their own). It must build
the four shipped programs. The same build folder then takes a new VERSION:
the next build puts it into every shipped file, as make release needs.

The build runs in a copy of the tracked sources, so that VERSION can be
changed; laid out like the checkout, it compiles from the compiler cache.

    windows_recipe_test.py --source DIR --work DIR"""
import argparse
import importlib.machinery
import os
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

ARGS = None
BUILD_SECONDS = 900
SHIPPED = ("pixbridgeinit.exe", "Vordhaven.dll", "vordhaven-check.exe", "vordhaven-check.com")
# What a machine without Debian's GoogleTest lacks: its sources and the
# installed package.
GTEST_PLACES = ("/usr/src", "/usr/include/gtest", "/usr/lib/x86_64-linux-gnu/cmake/GTest")


def without_googletest(command):
    """command, run in a mount namespace where the GoogleTest of this
    machine is hidden under empty file systems."""
    mounts = " && ".join(f"mount -t tmpfs none {place}" for place in GTEST_PLACES if os.path.isdir(place))
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c", f'{mounts} && exec "$@"', "sh"] + command


def run(command, log):
    print("$", " ".join(command[-6:]), flush=True)
    with open(log, "a") as out:
        return subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, timeout=BUILD_SECONDS).returncode


class WindowsRecipe(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0 or not shutil.which("unshare"):
            raise unittest.SkipTest("hiding GoogleTest needs root and unshare")
        work = Path(ARGS.work)
        cls.copy = work / "vordhaven-tools-copy"
        cls.build = cls.copy / "build" / "win32"
        cls.log = work / "build.log"
        work.mkdir(parents=True, exist_ok=True)
        cls.log.write_text("")
        check = importlib.machinery.SourceFileLoader(
            "reproducibility_check", str(Path(ARGS.source) / "scripts" / "reproducibility-check")).load_module()
        if not check.copy_tracked(Path(ARGS.source), cls.copy):
            raise unittest.SkipTest("the sources are no git checkout")
        configure = ["cmake", "-S", str(cls.copy), "-B", str(cls.build), "-G", "Ninja",
                     "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF", "-DCMAKE_CROSSCOMPILING=OFF",
                     f"-DCMAKE_TOOLCHAIN_FILE={cls.copy}/cmake/mingw-i686.cmake"]
        cls.configured = run(without_googletest(configure), cls.log)
        cls.built = cls.configured == 0 and run(without_googletest(["cmake", "--build", str(cls.build)]), cls.log)

    def assertBuilt(self, status, what):
        self.assertEqual(status, 0, f"{what} failed:\n" + self.log.read_text()[-3000:])

    def test_1_the_four_programs_build_without_tests_or_googletest(self):
        self.assertBuilt(self.configured, "the configure")
        self.assertBuilt(self.built, "the build")
        system = next(self.build.glob("CMakeFiles/*/CMakeSystem.cmake")).read_text()
        self.assertIn('set(CMAKE_CROSSCOMPILING "OFF")', system)
        self.assertFalse((self.build / "googletest").exists())
        for name in SHIPPED:
            with self.subTest(name):
                self.assertTrue((self.build / "bin" / name).is_file())

    def test_2_a_new_version_reaches_every_shipped_file(self):
        self.assertBuilt(self.built, "the first build")
        (self.copy / "VERSION").write_text("9.8.7\n")
        self.assertBuilt(run(without_googletest(["cmake", "--build", str(self.build)]), self.log), "the build of 9.8.7")
        inspect = self.copy / "scripts" / "inspect-pe"
        for name in SHIPPED:
            with self.subTest(name):
                checks = ["--version-info", "--product-version", "9.8.7"]
                if name != "Vordhaven.dll":
                    checks += ["--manifest", "9.8.7"]
                done = subprocess.run([str(inspect), str(self.build / "dist" / name)] + checks,
                                      capture_output=True, text=True, timeout=60)
                self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    ARGS, rest = parser.parse_known_args()
    sys.dont_write_bytecode = True
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
