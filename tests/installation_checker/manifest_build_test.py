#!/usr/bin/env python3
"""A manifest written by vordhaven-check --manifest builds the module without
the installation's files: configured from it, a fresh build holds the same
digests as the build configured from the folder, and its own checker accepts
the folder. The same manifest saved as Windows tools save text (a UTF-8
byte-order mark, UTF-16 from Windows PowerShell's redirection) configures
the same digests. A malformed manifest stops the configuration, naming the
line.

usage: manifest_build_test.py --checker EXE --sample DIR --source DIR
                              --generated FILE --work DIR
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

DEADLINE = 600


def entries(path):
    with open(path) as f:
        return re.findall(r'^\s*\{"[^"]+", \{[^}]*\}\},$', f.read(), re.M)


def configure(args, build, manifest):
    return subprocess.run(["cmake", "-S", args.source, "-B", build, "-G", "Ninja",
                           "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF",
                           f"-DVORDHAVEN_MANIFEST={manifest}"],
                          capture_output=True, encoding="utf-8", errors="replace", timeout=DEADLINE)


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
    encoded_build = os.path.join(args.work, "from-encoded")
    for name, content in encodings:
        print(f"configuring a build from the manifest in {name}")
        encoded = os.path.join(args.work, name.replace(" ", "-") + ".md5")
        with open(encoded, "wb") as f:
            f.write(content)
        done = configure(args, encoded_build, encoded)
        if done.returncode != 0 or entries(os.path.join(encoded_build, "integrity_module", "generated",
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

    for failure in failures:
        print("FAIL:", failure)
    print("FAILED" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
