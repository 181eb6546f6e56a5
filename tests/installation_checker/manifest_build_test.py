#!/usr/bin/env python3
"""A manifest written by vordhaven-check --manifest builds the module without
the installation's files: configured from it, a fresh build holds the same
digests as the build configured from the folder, and its own checker accepts
the folder. The same manifest saved as Windows tools save text (a UTF-8
byte-order mark, UTF-16 from Windows PowerShell's redirection) configures
the same digests; UTF-16 without a byte-order mark is refused, naming the
encoding. A malformed manifest stops the configuration, naming the line.
Every configure names the installation it builds for, and a folder or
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

DEADLINE = 600


def entries(path):
    with open(path) as f:
        return re.findall(r'^\s*\{"[^"]+", \{[^}]*\}\},$', f.read(), re.M)


def configure(args, build, manifest=None, options=()):
    given = [f"-DVORDHAVEN_MANIFEST={manifest}"] if manifest is not None else []
    return subprocess.run(["cmake", "-S", args.source, "-B", build, "-G", "Ninja",
                           "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF"] + given + list(options),
                          capture_output=True, encoding="utf-8", errors="replace", timeout=DEADLINE)


def identity_line(identity, source):
    return f"Vordhaven.dll and vordhaven-check accept installation {identity}, from {source}"


def main():
    parser = argparse.ArgumentParser()
    for option in ("--checker", "--sample", "--source", "--generated", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    failures = []

    manifest = os.path.join(args.work, "installation.md5")
    status = subprocess.run([args.checker, "--manifest", "--output", manifest, args.sample],
                            stdout=subprocess.DEVNULL, timeout=DEADLINE).returncode
    if status != 0:
        print(f"FAIL: --manifest --output exited with {status}")
        return 1
    # The same file serves md5sum in the game folder.
    if subprocess.run(["md5sum", "--check", "--quiet", "--strict", manifest], cwd=args.sample).returncode != 0:
        failures.append("md5sum --check does not accept the manifest")

    print("configuring a build from the manifest")
    build = os.path.join(args.work, "from-manifest")
    done = configure(args, build, manifest)
    if done.returncode != 0:
        print(done.stdout, done.stderr)
        print("FAIL: configuring from the manifest failed")
        return 1
    generated = os.path.join(build, "integrity_module", "generated", "install_manifest.cpp")
    ours, theirs = entries(args.generated), entries(generated)
    if len(ours) != 32 or ours != theirs:
        failures.append(f"the digests differ from the build from the folder:\n{ours}\n{theirs}")
    if os.path.exists(os.path.join(build, "sample_installation")):
        failures.append("the build from a manifest generated a sample installation")
    with open(manifest, "rb") as f:
        identity = hashlib.sha256(f.read()).hexdigest()[:8]
    if identity_line(identity, f"the manifest {manifest}") not in done.stdout:
        failures.append(f"the configure does not name installation {identity}: {done.stdout[-800:]}")

    print("building vordhaven-check from the manifest")
    done = subprocess.run(["cmake", "--build", build, "--target", "vordhaven-check"],
                          capture_output=True, text=True, timeout=DEADLINE)
    if done.returncode != 0:
        print(done.stdout, done.stderr)
        failures.append("building from the manifest failed")
    else:
        status = subprocess.run([os.path.join(build, "bin", "vordhaven-check"), args.sample],
                                stdout=subprocess.DEVNULL, timeout=DEADLINE).returncode
        if status != 0:
            failures.append(f"the checker built from the manifest rejects the folder (exit {status})")

    with open(manifest, "rb") as f:
        text = f.read().decode("ascii")
    encodings = [
        ("utf-8 with a byte-order mark", b"\xef\xbb\xbf" + text.encode("utf-8")),
        # As Windows PowerShell 5.1 writes "> file": UTF-16LE, CR LF.
        ("utf-16le", b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le")),
        ("utf-16be", b"\xfe\xff" + text.encode("utf-16-be")),
    ]
    # Without a byte-order mark UTF-16 cannot be told from a broken file but
    # by its zero bytes: refused with its encoding named.
    refused = [
        ("utf-16le without a byte-order mark", text.replace("\n", "\r\n").encode("utf-16-le"),
         "is UTF-16 little-endian without a byte-order mark"),
        ("utf-16be without a byte-order mark", text.encode("utf-16-be"),
         "is UTF-16 big-endian without a byte-order mark"),
    ]
    encoded_build = os.path.join(args.work, "from-encoded")
    for name, content, *refusal in encodings + refused:
        print(f"configuring a build from the manifest in {name}")
        encoded = os.path.join(args.work, name.replace(" ", "-") + ".md5")
        with open(encoded, "wb") as f:
            f.write(content)
        done = configure(args, encoded_build, encoded)
        message = " ".join(done.stderr.split())
        if refusal:
            if done.returncode == 0 or refusal[0] not in message or "CMake Warning" in done.stderr:
                failures.append(f"the manifest in {name} is not refused with '{refusal[0]}': {done.stderr[-500:]}")
        elif done.returncode != 0 or entries(os.path.join(encoded_build, "integrity_module", "generated",
                                                          "install_manifest.cpp")) != ours:
            failures.append(f"the manifest in {name} does not configure the same digests: {done.stderr[-500:]}")

    # A real configuration stops on a malformed manifest.
    with open(manifest) as f:
        lines = f.read().splitlines()
    broken = os.path.join(args.work, "broken.md5")
    with open(broken, "w") as f:
        f.write("\n".join(lines[:4] + [lines[4].split()[0] + "  D2Client2.dll"] + lines[5:]) + "\n")
    done = configure(args, os.path.join(args.work, "from-broken"), broken)
    if done.returncode == 0 or "line 5: 'D2Client2.dll' is not one of the installation files" not in done.stderr:
        failures.append(f"a malformed manifest did not stop the configuration: {done.stderr[-500:]}")

    # One setting given while the other stays in the build's cache: the kept
    # one is named with how to clear it, and clearing it configures.
    # (case, options given, the message's words, options that clear)
    switches = [
        ("the folder given, the manifest kept", [f"-DVORDHAVEN_INSTALL_DIR={args.sample}"],
         ["VORDHAVEN_MANIFEST=", "still in this build's cache", "-DVORDHAVEN_MANIFEST= "],
         ["-DVORDHAVEN_MANIFEST="], identity_line(identity, os.path.abspath(args.sample))),
        ("the manifest given, the folder kept", [f"-DVORDHAVEN_MANIFEST={manifest}"],
         ["VORDHAVEN_INSTALL_DIR=", "still in this build's cache", "-DVORDHAVEN_INSTALL_DIR= "],
         ["-DVORDHAVEN_INSTALL_DIR="], identity_line(identity, f"the manifest {manifest}")),
    ]
    for name, given, words, clear, named in switches:
        print(f"configuring the build from the manifest again: {name}")
        done = configure(args, build, options=given)
        message = " ".join(done.stderr.split())
        if done.returncode == 0 or not all(word in message for word in words):
            failures.append(f"{name}: not told which setting to clear: {message[-600:]}")
        done = configure(args, build, options=given + clear)
        if done.returncode != 0 or named not in done.stdout:
            failures.append(f"{name}: clearing the other does not configure for it: {done.stdout[-400:]} {done.stderr[-400:]}")

    for failure in failures:
        print("FAIL:", failure)
    print("FAILED" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
