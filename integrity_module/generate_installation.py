#!/usr/bin/env python3
"""Writes the sources that tie a build to one installation, and the module's
protection settings. The build runs it at configure time; it needs nothing
beyond Python's standard library, so it runs wherever the build does.

  generate_installation.py installation --list FILE
      (--folder DIR | --manifest FILE)
      --manifest-source OUT --size-header OUT --roles-source OUT
      --built-manifest OUT --cmake OUT

    Reads the list of the installation files and either the installation's
    folder (the files' MD5 digests) or a manifest of it (md5sum's format),
    and writes the module's table of names and digests, the number of files,
    the checker's roles, the manifest the build accepts and, for CMake, the
    names, roles, identity and the files the result depends on.

  generate_installation.py settings --protection-header FILE
      --protection on|off --timeout-ms MS --output OUT [NAME...]

    Writes one build's protection settings, the tampering modules' names
    scrambled with the key of protection.h.

A fault in an input is one line on the standard error that names the file
and the line, and the exit status 1; nothing is written then."""
import argparse
import hashlib
import os
import re
import sys

# The module verifies this many files; a list of another length is not the
# module's list.
MODULE_FILE_COUNT = 32
ROLES = ("game", "mod")
# What a file name in the list may not hold: a directory part, what Windows
# refuses in a name, and what the generated C++ string cannot take as it is.
NAME_FORBIDDEN = re.compile(r'[\x00-\x1f"*/:<>?\\|]')
LARGEST_FILE = 4294967296  # the module takes a file's size as 32 bits
TAMPER_LIST_CAPACITY = 4096  # bytes, as protection.h holds the clear list
SHOWN_TEXT = 60  # characters of a faulty text a message quotes


class InputError(Exception):
    """A fault in one of the inputs, with the message for the user."""


def quoted(text):
    # A faulty line may be a whole binary file; the message quotes its start.
    if len(text) > SHOWN_TEXT:
        text = text[:SHOWN_TEXT] + "..."
    return "'" + text.encode("unicode_escape").decode("ascii").replace("\\\\", "\\") + "'"


def ascii_lower(text):
    # Only the ASCII letters, as the names are ASCII; Windows matches them
    # without regard to case.
    return re.sub("[A-Z]+", lambda m: m.group(0).lower(), text)


def read_file_list(path):
    """The installation files as (name, role, line number), in the order the
    module verifies them. Lines are '<file name> <role>'; blank lines are
    passed over."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise InputError(f"{path}: cannot be read: {e.strerror}")
    entries = []
    seen = {}
    for number, raw in enumerate(data.split(b"\n"), 1):
        where = f"{path}, line {number}"
        try:
            line = raw.decode("ascii")
        except UnicodeDecodeError:
            raise InputError(f"{where}: holds a byte that is not ASCII; the list is plain ASCII text")
        words = line.split()
        if not words:
            continue
        if len(words) != 2:
            raise InputError(f"{where}: expected a file name and its role, game or mod, not {quoted(line.strip())}")
        name, role = words
        if role not in ROLES:
            raise InputError(f"{where}: the role of {name} is '{role}'; a role is game or mod")
        if NAME_FORBIDDEN.search(name):
            raise InputError(f"{where}: {quoted(name)} is no file name of the game folder")
        key = ascii_lower(name)
        if key in seen:
            raise InputError(f"{where}: {name} is listed a second time (first on line {seen[key]})")
        seen[key] = number
        if len(entries) == MODULE_FILE_COUNT:
            raise InputError(f"{where}: {name} is one file more than the {MODULE_FILE_COUNT} the module verifies")
        entries.append((name, role, number))
    if len(entries) < MODULE_FILE_COUNT:
        raise InputError(f"{path}, line {number}: the list ends after {len(entries)} files; "
                         f"the module verifies {MODULE_FILE_COUNT}")
    return entries


def manifest_text(path):
    """The manifest's text, from UTF-8 with or without a byte-order mark, or
    from UTF-16 with one (what Windows PowerShell 5.1 redirects to). UTF-16
    without a byte-order mark is told by its zero bytes and refused: read as
    UTF-8, its lines would be cut at every other byte."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise InputError(f"VORDHAVEN_MANIFEST: {path} is not a readable file ({e.strerror})")
    fault = None
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8", errors="replace")
    if data.startswith((b"\xff\xfe", b"\xfe\xff")):
        # An odd last byte is no character; it is left off.
        encoding = "utf-16-le" if data.startswith(b"\xff\xfe") else "utf-16-be"
        return data[2:len(data) - len(data) % 2].decode(encoding, errors="replace")
    zero = data.find(b"\0")
    if zero == 0:
        fault = "is UTF-16 big-endian without a byte-order mark"
    elif zero == 1:
        fault = "is UTF-16 little-endian without a byte-order mark"
    elif zero > 1:
        line = data.count(b"\n", 0, zero) + 1
        fault = f"holds a zero byte on line {line}, which no text file has"
    if fault:
        raise InputError(f"VORDHAVEN_MANIFEST: {path} {fault}; save it as UTF-8, or as UTF-16 with a byte-order mark")
    return data.decode("utf-8", errors="replace")


def read_manifest(path, names):
    """The digests of a manifest, one line '<32 hex digits>  <file name>' per
    installation file as md5sum and vordhaven-check --manifest write it, in
    the order of names, in lower case."""
    digest_of = {}
    line_of = {}
    for number, line in enumerate(manifest_text(path).split("\n"), 1):
        line = line.rstrip("\r")
        if not line.strip(" \t"):
            continue
        where = f"VORDHAVEN_MANIFEST: {path}, line {number}"
        digest, rest = re.match(r"([^ \t]*)(.*)", line, re.S).groups()
        if not digest:
            raise InputError(f"{where}: expected '<32 hex digits>  <file name>'")
        if not re.fullmatch("[0-9A-Fa-f]+", digest):
            raise InputError(f"{where}: {quoted(digest)} is not an MD5 digest of 32 hex digits")
        if len(digest) != 32:
            raise InputError(f"{where}: the digest has {len(digest)} hex digits instead of 32")
        # md5sum marks a file read in binary mode with '*' before its name.
        name = re.sub(r"^[ \t]+\*?", "", rest).rstrip(" \t")
        if not name or name == rest:
            raise InputError(f"{where}: the file name is missing after the digest")
        if name not in names:
            raise InputError(f"{where}: {quoted(name)} is not one of the installation files the module verifies")
        if name in line_of:
            raise InputError(f"{where}: {name} is listed a second time (first on line {line_of[name]})")
        line_of[name] = number
        digest_of[name] = digest.lower()
    for name in names:
        if name not in digest_of:
            raise InputError(f"VORDHAVEN_MANIFEST: {path} has no line for {name}")
    return [digest_of[name] for name in names]


def find_installation_files(folder, names):
    """The path of each installation file in folder, in the order of names.
    A name matches without regard to case, as Windows and the game under
    Wine find it."""
    try:
        entries = os.listdir(folder)
    except OSError as e:
        raise InputError(f"VORDHAVEN_INSTALL_DIR: {folder} is not a folder that can be read ({e.strerror})")
    by_name = {}
    for entry in entries:
        by_name.setdefault(ascii_lower(entry), []).append(entry)
    paths = []
    for name in names:
        matches = sorted(by_name.get(ascii_lower(name), []))
        if len(matches) > 1:
            raise InputError(f"VORDHAVEN_INSTALL_DIR: {' and '.join(matches)} in {folder} both match the installation "
                             f"file {name}; Windows would see one file of that name, so keep only the right one")
        path = os.path.join(folder, matches[0]) if matches else None
        if path is None or not os.path.isfile(path):
            raise InputError(f"VORDHAVEN_INSTALL_DIR: the installation file {name} is missing from {folder}")
        if os.path.getsize(path) >= LARGEST_FILE:
            raise InputError(f"VORDHAVEN_INSTALL_DIR: {name} is 4 GiB or larger, which the module cannot verify")
        paths.append(path)
    return paths


def file_md5(path):
    digest = hashlib.md5()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def digest_words(digest):
    """The digest as the four little-endian words A, B, C, D the module
    compares, each as C++ hex."""
    return ", ".join("0x" + "".join(digest[8 * k + 2 * b:8 * k + 2 * b + 2] for b in (3, 2, 1, 0))
                     for k in range(4))


def manifest_lines(names, digests):
    return "".join(f"{digest}  {name}\n" for name, digest in zip(names, digests))


def installation_identity(manifest):
    # The first 8 hex digits of the SHA-256 of the manifest as
    # vordhaven-check --manifest prints it: the module and the checker show
    # it, so that anyone can tell which installation a build accepts.
    return hashlib.sha256(manifest.encode("ascii")).hexdigest()[:8]


def manifest_source(source, names, digests):
    entries = "".join(f'    {{"{name}", {{{digest_words(digest)}}}}},\n' for name, digest in zip(names, digests))
    return (f"// Generated from {source}; do not edit.\n"
            '#include "install_manifest.h"\n\n'
            "const ManifestEntry installManifest[installManifestSize] = {\n"
            f"{entries}}};\n")


def size_header(count):
    return ("// Generated from install_files.txt; do not edit.\n"
            "#pragma once\n\n"
            f"constexpr int installManifestSize = {count};\n")


def roles_source(roles):
    lines = "".join(f"    FileRole::{role},\n" for role in roles)
    return ("// Generated from install_files.txt; do not edit.\n"
            '#include "install_roles.h"\n\n'
            "const FileRole installFileRoles[installManifestSize] = {\n"
            f"{lines}}};\n")


def cmake_list(values):
    # Bracket arguments take any text as it is.
    return " ".join(f"[==[{value}]==]" for value in values)


def cmake_facts(names, roles, identity, inputs):
    return (f"set(VORDHAVEN_MANIFEST_FILES {cmake_list(names)})\n"
            f"set(VORDHAVEN_MANIFEST_ROLES {cmake_list(roles)})\n"
            f"set(VORDHAVEN_INSTALLATION_ID {identity})\n"
            f"set(VORDHAVEN_INSTALLATION_INPUTS {cmake_list(inputs)})\n")


def read_tamper_key(header):
    """tamperKeyStart and tamperKeyStep as protection.h defines them for the
    module's code."""
    key = {}
    try:
        with open(header, encoding="utf-8") as f:
            for line in f:
                m = re.match(r"constexpr uint8_t tamperKey(Start|Step) = (0x[0-9A-Fa-f]+|[0-9]+);", line)
                if m:
                    key[m.group(1)] = int(m.group(2), 0)
    except OSError as e:
        raise InputError(f"{header}: cannot be read: {e.strerror}")
    if set(key) != {"Start", "Step"}:
        raise InputError(f"{header} no longer defines tamperKeyStart and tamperKeyStep as the build reads them")
    return key["Start"], key["Step"]


def scrambled_tamper_list(names, start, step):
    """The names, each ended by a NUL, then one more NUL, each byte XORed with
    the key byte of its position."""
    clear = b"".join(name.encode("utf-8") + b"\0" for name in names) + b"\0"
    if len(clear) > TAMPER_LIST_CAPACITY - 2:
        raise InputError("The list of tampering modules is too long")
    return [byte ^ ((start + step * i) & 0xFF) for i, byte in enumerate(clear)]


def settings_source(protection, timeout_ms, scrambled):
    if not re.fullmatch("[0-9]+", timeout_ms) or int(timeout_ms) == 0:
        raise InputError(f"The watchdog time-out must be a positive number of milliseconds, not '{timeout_ms}'")
    data = "".join(f"{hex(byte)}," for byte in scrambled)
    return ("// Generated by the build; do not edit.\n"
            '#include "protection.h"\n\n'
            f"const bool protectionEnabled = {'true' if protection else 'false'};\n"
            f"const unsigned watchdogTimeoutMs = {timeout_ms};\n"
            f"const uint8_t scrambledTamperList[] = {{{data}}};\n"
            "const size_t scrambledTamperListSize = sizeof scrambledTamperList;\n")


def write_if_changed(path, text):
    # An unchanged file keeps its time, so nothing that uses it is rebuilt.
    data = text.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def generate_installation(args):
    entries = read_file_list(args.list)
    names = [name for name, _, _ in entries]
    roles = [role for _, role, _ in entries]
    if args.manifest:
        digests = read_manifest(args.manifest, names)
        source = f"the manifest {args.manifest}"
        inputs = [args.manifest]
    else:
        inputs = find_installation_files(args.folder, names)
        digests = [file_md5(path) for path in inputs]
        source = args.folder
    manifest = manifest_lines(names, digests)
    identity = installation_identity(manifest)
    write_if_changed(args.manifest_source, manifest_source(source, names, digests))
    write_if_changed(args.size_header, size_header(len(names)))
    write_if_changed(args.roles_source, roles_source(roles))
    write_if_changed(args.built_manifest, manifest)
    write_if_changed(args.cmake, cmake_facts(names, roles, identity, [args.list] + inputs))


def generate_settings(args):
    start, step = read_tamper_key(args.protection_header)
    text = settings_source(args.protection == "on", args.timeout_ms, scrambled_tamper_list(args.names, start, step))
    write_if_changed(args.output, text)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    installation = commands.add_parser("installation")
    installation.add_argument("--list", required=True)
    given = installation.add_mutually_exclusive_group(required=True)
    given.add_argument("--folder")
    given.add_argument("--manifest")
    for output in ("--manifest-source", "--size-header", "--roles-source", "--built-manifest", "--cmake"):
        installation.add_argument(output, required=True)
    installation.set_defaults(run=generate_installation)
    settings = commands.add_parser("settings")
    settings.add_argument("--protection-header", required=True)
    settings.add_argument("--protection", choices=("on", "off"), required=True)
    settings.add_argument("--timeout-ms", required=True)
    settings.add_argument("--output", required=True)
    settings.add_argument("names", nargs="*")
    settings.set_defaults(run=generate_settings)
    return parser.parse_args(argv)


def main(argv):
    args = parse_arguments(argv)
    try:
        args.run(args)
    except InputError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
