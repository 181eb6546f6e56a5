#!/usr/bin/env python3
"""A manifest written by vordhaven-check --manifest builds the module without
the installation's files: configured from it, a fresh build holds the same
digests as the build configured from the folder, and its own checker accepts
the folder. The same manifest saved as Windows tools save text (a UTF-8
byte-order mark, UTF-16 from Windows PowerShell's redirection) configures
the same digests; UTF-16 without a byte-order mark is refused, naming the
encoding. A malformed or binary manifest stops the configuration, naming
the file and the line.
A changed installation file or manifest reaches the generated sources at
the next build. Every configure names the installation it builds for, and a folder or
manifest left in the cache by an earlier configure is named with how to
clear it.

usage: manifest_build_test.py --checker EXE --sample DIR --source DIR
                              --generated FILE --work DIR
"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import unittest

DEADLINE = 600
ARGS = None


def entries(path):
    with open(path) as f:
        return re.findall(r'^\s*\{"[^"]+", \{[^}]*\}\},$', f.read(), re.M)


def configure(build, manifest=None, options=()):
    given = [f"-DVORDHAVEN_MANIFEST={manifest}"] if manifest is not None else []
    # The interpreter of this test: no search for one in every configure.
    return subprocess.run(["cmake", "-S", ARGS.source, "-B", build, "-G", "Ninja",
                           "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF",
                           f"-DPython3_EXECUTABLE={sys.executable}"] + given + list(options),
                          capture_output=True, encoding="utf-8", errors="replace", timeout=DEADLINE)


def identity_line(identity, source):
    return f"Vordhaven.dll and vordhaven-check accept installation {identity}, from {source}"


class ManifestBuild(unittest.TestCase):
    """One manifest, written by the checker, and the build configured from it."""

    @classmethod
    def setUpClass(cls):
        shutil.rmtree(ARGS.work, ignore_errors=True)
        os.makedirs(ARGS.work)
        cls.manifest = os.path.join(ARGS.work, "installation.md5")
        status = subprocess.run([ARGS.checker, "--manifest", "--output", cls.manifest, ARGS.sample],
                                stdout=subprocess.DEVNULL, timeout=DEADLINE).returncode
        assert status == 0, f"--manifest --output exited with {status}"
        with open(cls.manifest, "rb") as f:
            cls.identity = hashlib.sha256(f.read()).hexdigest()[:8]
        cls.ours = entries(ARGS.generated)
        print("configuring a build from the manifest", flush=True)
        cls.build = os.path.join(ARGS.work, "from-manifest")
        cls.configured = configure(cls.build, cls.manifest)

    def test_md5sum_accepts_the_manifest_in_the_game_folder(self):
        done = subprocess.run(["md5sum", "--check", "--quiet", "--strict", self.manifest], cwd=ARGS.sample)
        self.assertEqual(done.returncode, 0)

    def test_the_build_has_the_folders_digests_and_names_the_installation(self):
        done = self.configured
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        generated = os.path.join(self.build, "integrity_module", "generated", "install_manifest.cpp")
        self.assertEqual(len(self.ours), 32)
        self.assertEqual(entries(generated), self.ours)
        self.assertFalse(os.path.exists(os.path.join(self.build, "sample_installation")),
                         "the build from a manifest generated a sample installation")
        self.assertIn(identity_line(self.identity, f"the manifest {self.manifest}"), done.stdout)

    def test_its_checker_accepts_the_folder(self):
        self.assertEqual(self.configured.returncode, 0)
        print("building vordhaven-check from the manifest", flush=True)
        done = subprocess.run(["cmake", "--build", self.build, "--target", "vordhaven-check"],
                              capture_output=True, text=True, timeout=DEADLINE)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        status = subprocess.run([os.path.join(self.build, "bin", "vordhaven-check"), ARGS.sample],
                                stdout=subprocess.DEVNULL, timeout=DEADLINE).returncode
        self.assertEqual(status, 0, "the checker built from the manifest rejects the folder")

    def test_a_manifest_saved_by_a_windows_tool_configures_the_same_digests(self):
        with open(self.manifest, "rb") as f:
            text = f.read().decode("ascii")
        # (case, content)
        encodings = [
            ("utf-8 with a byte-order mark", b"\xef\xbb\xbf" + text.encode("utf-8")),
            # As Windows PowerShell 5.1 writes "> file": UTF-16LE, CR LF.
            ("utf-16le", b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le")),
            ("utf-16be", b"\xfe\xff" + text.encode("utf-16-be")),
        ]
        build = os.path.join(ARGS.work, "from-encoded")
        for name, content in encodings:
            with self.subTest(name):
                print(f"configuring a build from the manifest in {name}", flush=True)
                encoded = write(name.replace(" ", "-") + ".md5", content)
                done = configure(build, encoded)
                self.assertEqual(done.returncode, 0, done.stderr[-500:])
                self.assertEqual(entries(os.path.join(build, "integrity_module", "generated", "install_manifest.cpp")),
                                 self.ours)

    def test_a_manifest_that_cannot_serve_stops_the_configuration_naming_it(self):
        with open(self.manifest) as f:
            text = f.read()
        lines = text.splitlines()
        # (case, content, the message's words)
        refused = [
            # Without a byte-order mark UTF-16 cannot be told from a broken
            # file but by its zero bytes: refused with its encoding named.
            ("utf-16le without a byte-order mark", text.replace("\n", "\r\n").encode("utf-16-le"),
             "is UTF-16 little-endian without a byte-order mark"),
            ("utf-16be without a byte-order mark", text.encode("utf-16-be"),
             "is UTF-16 big-endian without a byte-order mark"),
            ("an unknown name", "\n".join(lines[:4] + [lines[4].split()[0] + "  D2Client2.dll"] + lines[5:]).encode(),
             "line 5: 'D2Client2.dll' is not one of the installation files"),
            ("a binary file", bytes(range(11, 256)) * 2 + bytes(range(256)) * 158, "holds a zero byte on line 1"),
            ("a junk line after 50,000 blank lines", (text + "\n" * 50000 + "junk\n").encode(),
             "line 50033: 'junk' is not an MD5 digest"),
        ]
        for name, content, words in refused:
            with self.subTest(name):
                print(f"configuring a build from a manifest: {name}", flush=True)
                broken = write(name.replace(" ", "-") + ".md5", content)
                done = configure(os.path.join(ARGS.work, "from-broken"), broken)
                message = " ".join(done.stderr.split())
                self.assertEqual(done.returncode, 1, message[-500:])
                self.assertIn(f"{broken}", message)
                self.assertIn(words, message)
                self.assertNotIn("CMake Warning", done.stderr)

    def test_a_changed_input_reaches_the_generated_sources_at_the_next_build(self):
        # The build configures again when the installation's file or the
        # manifest changes; Ninja's regeneration step alone shows it.
        folder = os.path.join(ARGS.work, "changing-folder")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(ARGS.sample, folder)
        manifest = os.path.join(ARGS.work, "changing.md5")
        shutil.copy(self.manifest, manifest)
        new_digest = "00112233445566778899aabbccddeeff"

        def change_the_file():
            with open(os.path.join(folder, "D2gfx.dll"), "ab") as f:
                f.write(b"patched")
            return hashlib.md5(open(os.path.join(folder, "D2gfx.dll"), "rb").read()).hexdigest()

        def change_the_manifest():
            with open(manifest) as f:
                text = re.sub(r"^[0-9a-f]{32}(  D2gfx\.dll)$", new_digest + r"\1", f.read(), flags=re.M)
            with open(manifest, "w") as f:
                f.write(text)
            return new_digest

        # (case, the setting, the change, which gives the new digest)
        cases = [("a file of the folder", [f"-DVORDHAVEN_INSTALL_DIR={folder}"], change_the_file),
                 ("the manifest", [f"-DVORDHAVEN_MANIFEST={manifest}"], change_the_manifest)]
        for name, setting, change in cases:
            with self.subTest(name):
                build = os.path.join(ARGS.work, "changing-build")
                shutil.rmtree(build, ignore_errors=True)
                done = configure(build, options=setting)
                self.assertEqual(done.returncode, 0, done.stderr[-500:])
                source = os.path.join(build, "integrity_module", "generated", "install_manifest.cpp")
                before = entries(source)
                digest = change()
                done = subprocess.run(["cmake", "--build", build, "--target", "build.ninja"],
                                      capture_output=True, text=True, timeout=DEADLINE)
                self.assertEqual(done.returncode, 0, done.stdout[-500:] + done.stderr[-500:])
                with open(os.path.join(build, "installation.md5")) as f:
                    self.assertIn(f"{digest}  D2gfx.dll\n", f.read())
                after = entries(source)
                self.assertEqual([i for i, (a, b) in enumerate(zip(before, after)) if a != b], [13])

    def test_the_setting_left_in_the_cache_is_named_with_how_to_clear_it(self):
        # One setting given while the other stays in the build's cache: the
        # kept one is named with how to clear it, and clearing it configures.
        # (case, options given, the message's words, options that clear, the line then)
        switches = [
            ("the folder given, the manifest kept", [f"-DVORDHAVEN_INSTALL_DIR={ARGS.sample}"],
             ["VORDHAVEN_MANIFEST=", "still in this build's cache", "-DVORDHAVEN_MANIFEST= "],
             ["-DVORDHAVEN_MANIFEST="], identity_line(self.identity, os.path.abspath(ARGS.sample))),
            ("the manifest given, the folder kept", [f"-DVORDHAVEN_MANIFEST={self.manifest}"],
             ["VORDHAVEN_INSTALL_DIR=", "still in this build's cache", "-DVORDHAVEN_INSTALL_DIR= "],
             ["-DVORDHAVEN_INSTALL_DIR="], identity_line(self.identity, f"the manifest {self.manifest}")),
        ]
        self.assertEqual(self.configured.returncode, 0)
        for name, given, words, clear, named in switches:
            with self.subTest(name):
                print(f"configuring the build from the manifest again: {name}", flush=True)
                done = configure(self.build, options=given)
                message = " ".join(done.stderr.split())
                self.assertNotEqual(done.returncode, 0)
                for word in words:
                    self.assertIn(word, message)
                done = configure(self.build, options=given + clear)
                self.assertEqual(done.returncode, 0, done.stderr[-400:])
                self.assertIn(named, done.stdout)


def write(name, content):
    path = os.path.join(ARGS.work, name)
    with open(path, "wb") as f:
        f.write(content)
    return path


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    for option in ("--checker", "--sample", "--source", "--generated", "--work"):
        parser.add_argument(option, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
