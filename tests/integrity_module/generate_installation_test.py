#!/usr/bin/env python3
"""The generator of the installation's sources, in-process: the list of the
installation files, the installation folder, the manifest in every encoding
a modder's tools save, hostile files, the digests' word order, the
scrambled tamper list, and that a fault writes nothing and names the file
and the line.

    generate_installation_test.py --module-dir DIR"""
import argparse
import hashlib
import os
import random
import sys
import tempfile
import unittest
from pathlib import Path

gen = None  # the generator module, imported from --module-dir
MODULE_DIR = None


def list_text(names, roles=None):
    roles = roles or ["game"] * len(names)
    return "".join(f"{name}  {role}\n" for name, role in zip(names, roles))


class Folder(unittest.TestCase):
    """A temporary folder per case, and the real list's names."""

    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.root = Path(self.temp.name)
        self.list_path = MODULE_DIR / "install_files.txt"
        self.names = [name for name, _, _ in gen.read_file_list(self.list_path)]

    def tearDown(self):
        self.temp.cleanup()

    def write(self, name, data):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data.encode("utf-8") if isinstance(data, str) else data)
        return path

    def assertRefused(self, call, *words):
        with self.assertRaises(gen.InputError) as refusal:
            call()
        message = str(refusal.exception)
        self.assertNotIn("\n", message)
        for word in words:
            self.assertIn(word, message)
        return message


class FileList(Folder):
    def test_the_real_list_holds_the_modules_files_in_order_with_their_roles(self):
        entries = gen.read_file_list(self.list_path)
        self.assertEqual(len(entries), gen.MODULE_FILE_COUNT)
        self.assertEqual(entries[0][:2], ("AntiCheat.dll", "mod"))
        self.assertEqual(entries[-1][:2], ("Vordhaven.exe", "mod"))
        self.assertEqual({role for _, role, _ in entries}, {"game", "mod"})

    def test_blank_lines_windows_line_ends_and_trailing_blanks_are_accepted(self):
        text = "\n\n" + list_text(self.names).replace("\n", " \r\n") + "\n" * 50000
        path = self.write("list.txt", text)
        self.assertEqual([name for name, _, _ in gen.read_file_list(path)], self.names)

    def test_a_faulty_list_is_refused_naming_its_file_and_line(self):
        good = list_text(self.names).splitlines(keepends=True)
        noise = random.Random(7).randbytes(40 * 1024)
        # (case, content, words of the message)
        cases = [
            ("no role", good[:1] + ["binkw32.dll\n"] + good[2:],
             ["line 2: expected a file name and its role, game or mod, not 'binkw32.dll'"]),
            ("unknown role", good[:2] + ["Bnclient.dll  MOD\n"] + good[3:],
             ["line 3: the role of Bnclient.dll is 'MOD'"]),
            ("a third word", ["AntiCheat.dll  mod game\n"] + good[1:], ["line 1: expected a file name and its role"]),
            ("one file fewer", good[:-1], ["line 32: the list ends after 31 files; the module verifies 32"]),
            ("one file more", good + ["extra.dll  game\n"], ["line 33: extra.dll is one file more than the 32"]),
            ("a name twice in another case", good[:9] + ["d2CLIENT.dll  game\n"] + good[10:],
             ["line 10: d2CLIENT.dll is listed a second time (first on line 5)"]),
            ("a directory part", good[:3] + ["sub/BNUpdate.exe  game\n"] + good[4:],
             ["line 4: 'sub/BNUpdate.exe' is no file name of the game folder"]),
            ("a quote", good[:3] + ['BN"Update.exe  game\n'] + good[4:], ["line 4:", "is no file name"]),
            ("a byte beyond ASCII", good[:5] + ["D2CMP\xe9.dll  game\n"] + good[6:], ["line 6: holds a byte that is not ASCII"]),
            ("a binary file", noise, ["line 1:"]),
        ]
        for case, content, words in cases:
            with self.subTest(case):
                data = content if isinstance(content, bytes) else "".join(content).encode("latin-1")
                path = self.write("list.txt", data)
                self.assertRefused(lambda: gen.read_file_list(path), str(path), *words)


class Manifest(Folder):
    DIGEST = "0123456789abcdef0123456789ABCDEF"

    def manifest(self, lines=None):
        lines = lines or [f"{self.DIGEST}  {name}" for name in self.names]
        return "".join(line + "\n" for line in lines)

    def lines(self):
        return [f"{self.DIGEST}  {name}" for name in self.names]

    def test_the_digests_come_in_the_lists_order_in_lower_case(self):
        lines = self.lines()
        lines.reverse()
        path = self.write("m.md5", self.manifest(lines))
        self.assertEqual(gen.read_manifest(path, self.names), [self.DIGEST.lower()] * 32)

    def test_every_encoding_a_windows_tool_saves_gives_the_same_digests(self):
        text = self.manifest()
        # (case, bytes)
        cases = [
            ("utf-8", text.encode()),
            ("utf-8 with a byte-order mark", b"\xef\xbb\xbf" + text.encode()),
            # As Windows PowerShell 5.1 writes "> file": UTF-16LE, CR LF.
            ("utf-16le", b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le")),
            ("utf-16be", b"\xfe\xff" + text.encode("utf-16-be")),
            ("md5sum's binary mark and blanks", text.replace("  D2gfx", " *D2gfx").replace("\n", " \t\r\n").encode()),
            ("50,000 blank lines after it", (text + "\n" * 50000).encode()),
        ]
        for case, data in cases:
            with self.subTest(case):
                path = self.write("m.md5", data)
                self.assertEqual(gen.read_manifest(path, self.names), [self.DIGEST.lower()] * 32)

    def test_a_malformed_manifest_is_refused_naming_the_line(self):
        lines = self.lines()

        def changed(number, line):
            return lines[:number - 1] + [line] + lines[number:]

        # (case, lines, words of the message)
        cases = [
            ("a file without a line", lines[:13] + lines[14:], ["has no line for D2gfx.dll"]),
            ("no file name", changed(5, self.DIGEST + "  "), ["line 5: the file name is missing"]),
            ("no blank after the digest", changed(5, self.DIGEST + "D2client.dll"), ["line 5: '0123", "is not an MD5 digest"]),
            ("a short digest", changed(3, self.DIGEST[1:] + "  Bnclient.dll"),
             ["line 3: the digest has 31 hex digits instead of 32"]),
            ("not hex", changed(2, "g" + self.DIGEST[1:] + "  binkw32.dll"),
             ["line 2: 'g123456789abcdef0123456789ABCDEF' is not an MD5 digest"]),
            ("an unknown name", changed(7, self.DIGEST + "  D2foo.dll"),
             ["line 7: 'D2foo.dll' is not one of the installation files"]),
            ("a name in another case", changed(7, self.DIGEST + "  d2common.dll"), ["line 7: 'd2common.dll' is not one"]),
            ("a file twice", lines + [lines[0]], ["line 33: AntiCheat.dll is listed a second time (first on line 1)"]),
            ("a line starting with a blank", changed(4, " " + lines[3]), ["line 4: expected '<32 hex digits>"]),
            ("a fault after 50,000 blank lines", lines + [""] * 50000 + ["junk"], ["line 50033: 'junk' is not an MD5"]),
        ]
        for case, content, words in cases:
            with self.subTest(case):
                path = self.write("m.md5", self.manifest(content))
                self.assertRefused(lambda: gen.read_manifest(path, self.names), f"VORDHAVEN_MANIFEST: {path}", *words)

    def test_a_file_that_is_no_manifest_is_refused_with_a_short_message(self):
        text = self.manifest()
        noise = random.Random(3).randbytes(40 * 1024)
        # (case, bytes, words of the message)
        cases = [
            ("utf-16le without a byte-order mark", text.encode("utf-16-le"),
             ["is UTF-16 little-endian without a byte-order mark; save it as UTF-8"]),
            ("utf-16be without a byte-order mark", text.encode("utf-16-be"),
             ["is UTF-16 big-endian without a byte-order mark"]),
            ("a binary file", noise, ["holds a zero byte on line"]),
            ("a binary file without zero bytes", noise.replace(b"\0", b"x"), ["line 1:"]),
            ("one long line", b"z" * 40000, ["line 1: 'zzzz", "...' is not an MD5 digest"]),
        ]
        for case, data, words in cases:
            with self.subTest(case):
                path = self.write("m.md5", data)
                message = self.assertRefused(lambda: gen.read_manifest(path, self.names), str(path), *words)
                self.assertLess(len(message), 400 + len(str(path)))

    def test_a_folder_or_a_missing_file_is_no_manifest(self):
        for path in (self.root, self.root / "absent.md5"):
            with self.subTest(path.name):
                self.assertRefused(lambda: gen.read_manifest(path, self.names), str(path), "is not a readable file")


class InstallationFolder(Folder):
    def make(self, folder, names):
        for name in names:
            self.write(f"{folder}/{name}", name)
        return self.root / folder

    def test_a_name_matches_in_any_case_in_a_folder_with_pattern_characters(self):
        folder = self.make("other case [copy*]", [name.upper() for name in self.names])
        paths = gen.find_installation_files(str(folder), self.names)
        self.assertEqual([Path(p).name for p in paths], [name.upper() for name in self.names])

    def test_a_folder_the_module_could_not_accept_is_refused_naming_the_file(self):
        complete = self.make("complete", self.names)
        missing = self.make("missing", [n for n in self.names if n != "D2gfx.dll"])
        folder = self.make("folder", [n for n in self.names if n != "D2gfx.dll"])
        (folder / "D2gfx.dll").mkdir()
        twice = self.make("twice", self.names + ["D2Client.dll"])
        # (case, folder, words of the message)
        cases = [
            ("a file missing", missing, ["the installation file D2gfx.dll is missing from"]),
            ("a folder in a file's place", folder, ["the installation file D2gfx.dll is missing from"]),
            ("two files for one name", twice,
             ["D2Client.dll and D2client.dll in", "both match the installation file D2client.dll"]),
            ("no folder", complete / "absent", ["is not a folder that can be read"]),
        ]
        for case, path, words in cases:
            with self.subTest(case):
                self.assertRefused(lambda: gen.find_installation_files(str(path), self.names),
                                   "VORDHAVEN_INSTALL_DIR:", *words)


class GeneratedSources(Folder):
    def generate(self, *given):
        outputs = {name: self.root / "out" / name for name in
                   ("install_manifest.cpp", "install_manifest_size.h", "install_roles.cpp", "installation.md5",
                    "installation.cmake")}
        status = gen.main(["installation", "--list", str(self.list_path), *given,
                           "--manifest-source", str(outputs["install_manifest.cpp"]),
                           "--size-header", str(outputs["install_manifest_size.h"]),
                           "--roles-source", str(outputs["install_roles.cpp"]),
                           "--built-manifest", str(outputs["installation.md5"]),
                           "--cmake", str(outputs["installation.cmake"])])
        return status, outputs

    def test_the_folder_gives_the_digests_as_the_modules_words_and_the_manifest(self):
        folder = self.root / "game"
        for name in self.names:
            self.write(f"game/{name}", "" if name == "D2client.dll" else name)
        status, out = self.generate("--folder", str(folder))
        self.assertEqual(status, 0)
        manifest = out["installation.md5"].read_text()
        expected = "".join(f"{hashlib.md5(b'' if n == 'D2client.dll' else n.encode()).hexdigest()}  {n}\n"
                           for n in self.names)
        self.assertEqual(manifest, expected)
        source = out["install_manifest.cpp"].read_text()
        # MD5 of nothing, d41d8cd98f00b204e9800998ecf8427e, as the words A to D.
        self.assertIn('{"D2client.dll", {0xd98c1dd4, 0x04b2008f, 0x980980e9, 0x7e42f8ec}},', source)
        self.assertTrue(source.startswith(f"// Generated from {folder}; do not edit.\n"))
        self.assertIn("constexpr int installManifestSize = 32;", out["install_manifest_size.h"].read_text())
        self.assertEqual(out["install_roles.cpp"].read_text().count("FileRole::mod,"), 7)
        identity = hashlib.sha256(expected.encode()).hexdigest()[:8]
        self.assertIn(f"set(VORDHAVEN_INSTALLATION_ID {identity})", out["installation.cmake"].read_text())

        # The manifest the build wrote builds the same sources; unchanged
        # files keep their time, so nothing is rebuilt.
        again = self.write("again.md5", manifest)
        before = {name: path.stat().st_mtime_ns for name, path in out.items()}
        os.utime(out["install_roles.cpp"], ns=(1, 1))
        status, out = self.generate("--manifest", str(again))
        self.assertEqual(status, 0)
        self.assertEqual(out["install_manifest.cpp"].read_text().split("\n")[1:], source.split("\n")[1:])
        self.assertEqual(out["install_roles.cpp"].stat().st_mtime_ns, 1)
        self.assertEqual(out["install_manifest_size.h"].stat().st_mtime_ns, before["install_manifest_size.h"])

    def test_a_fault_writes_nothing_and_says_one_line(self):
        path = self.write("bad.md5", "junk\n")
        with unittest.mock.patch("sys.stderr") as stderr:
            status, out = self.generate("--manifest", str(path))
        self.assertEqual(status, 1)
        written = "".join(call.args[0] for call in stderr.write.call_args_list)
        self.assertEqual(written, f"VORDHAVEN_MANIFEST: {path}, line 1: 'junk' is not an MD5 digest of 32 hex digits\n")
        self.assertFalse((self.root / "out").exists())


class TamperList(unittest.TestCase):
    def test_the_scrambled_list_unscrambles_with_the_modules_key(self):
        start, step = gen.read_tamper_key(MODULE_DIR / "protection.h")
        names = ["speedhack-i386.dll", "HookLibraryx64.dll", "a b.dll"]
        scrambled = gen.scrambled_tamper_list(names, start, step)
        clear = bytes(b ^ ((start + step * i) & 0xFF) for i, b in enumerate(scrambled))
        self.assertEqual(clear, b"speedhack-i386.dll\0HookLibraryx64.dll\0a b.dll\0\0")
        self.assertEqual(gen.scrambled_tamper_list([], start, step), [start])

    def test_settings_the_module_cannot_take_are_refused(self):
        # (case, call, words of the message)
        cases = [
            ("a time-out of 0", lambda: gen.settings_source(True, "0", []), "positive number of milliseconds, not '0'"),
            ("a time-out that is no number", lambda: gen.settings_source(True, "2s", []), "not '2s'"),
            ("a list longer than the module holds", lambda: gen.scrambled_tamper_list(["x" * 4093], 0, 0),
             "The list of tampering modules is too long"),
        ]
        for case, call, words in cases:
            with self.subTest(case):
                with self.assertRaises(gen.InputError) as refusal:
                    call()
                self.assertIn(words, str(refusal.exception))
        self.assertEqual(len(gen.scrambled_tamper_list(["x" * 4092], 0, 0)), 4094)

    def test_a_header_without_the_key_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            header = Path(folder) / "protection.h"
            header.write_text("constexpr uint8_t tamperKeyStart = 0xA7;\n")
            with self.assertRaises(gen.InputError) as refusal:
                gen.read_tamper_key(header)
            self.assertIn("no longer defines tamperKeyStart and tamperKeyStep", str(refusal.exception))


if __name__ == "__main__":
    import unittest.mock
    parser = argparse.ArgumentParser()
    parser.add_argument("--module-dir", required=True)
    args, rest = parser.parse_known_args()
    MODULE_DIR = Path(args.module_dir)
    sys.path.insert(0, str(MODULE_DIR))
    sys.dont_write_bytecode = True
    import generate_installation as gen
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
