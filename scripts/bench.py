#!/usr/bin/env python3
"""make bench: times the module's MD5 path against md5sum and openssl md5, and
vordhaven-check against md5sum over an installation.

Both sides read the same files from the page cache on the same machine. Each
side runs several times in alternation; the medians and the ratio ours/theirs
are printed, the ratios last.
"""
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")
DATA = os.path.join(BUILD, "data")
TOOL = os.path.join(BUILD, "bin", "digest_bench")
RUNS = 7
# vordhaven-check against md5sum over the same files, on two cores.
CHECKER_TARGET = 0.60

MIB = 1024 * 1024

# A game installation's shape: a few large archives, many DLLs of a few
# hundred KiB to a few MiB, some small files; about 300 MiB in all.
INSTALL_SIZES = [
    ("AntiCheat.dll", 180 * 1024), ("binkw32.dll", 380 * 1024),
    ("Bnclient.dll", 900 * 1024), ("BNUpdate.exe", 320 * 1024),
    ("D2client.dll", 3 * MIB + 4321), ("D2CMP.dll", 600 * 1024),
    ("D2common.dll", 2 * MIB + 77), ("D2customtbl.dll", 40 * 1024),
    ("D2DDraw.dll", 240 * 1024), ("D2Direct3D.dll", 300 * 1024),
    ("D2extra.dll", 160 * 1024), ("D2game.dll", 3 * MIB + 999),
    ("D2Gdi.dll", 90 * 1024), ("D2gfx.dll", 260 * 1024),
    ("D2Glide.dll", 330 * 1024), ("D2lang.dll", 200 * 1024),
    ("D2Launch.dll", 700 * 1024), ("D2MCPClient.dll", 180 * 1024),
    ("D2Multi.dll", 1 * MIB + 55), ("D2net.dll", 140 * 1024),
    ("D2sound.dll", 220 * 1024), ("D2win.dll", 800 * 1024),
    ("Fog.dll", 500 * 1024), ("ijl11.dll", 380 * 1024),
    ("PlugY.dll", 300 * 1024), ("SmackW32.dll", 90 * 1024),
    ("Storm.dll", 1 * MIB + 12345), ("patch.txt", 4 * 1024 + 63),
    ("patch_d2.mpq", 90 * MIB), ("game.exe", 3 * MIB + 200),
    ("Vordhaven.mpq", 186 * MIB + 119), ("Vordhaven.exe", 1 * MIB + 56),
]


def make_file(path, size):
    if os.path.exists(path) and os.path.getsize(path) == size:
        return
    with open(path, "wb") as out:
        left = size
        while left:
            chunk = min(left, 8 * MIB)
            out.write(os.urandom(chunk))
            left -= chunk


def timed(cmd, cwd=None):
    start = time.perf_counter()
    subprocess.run(cmd, cwd=cwd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def compare(title, sides):
    """sides: list of (name, command, cwd); the first is ours."""
    for _, cmd, cwd in sides:  # warm the page cache
        timed(cmd, cwd)
    times = {name: [] for name, _, _ in sides}
    for _ in range(RUNS):
        for name, cmd, cwd in sides:
            times[name].append(timed(cmd, cwd))
    medians = {name: statistics.median(values) for name, values in times.items()}
    print(f"\n{title}")
    for name, _, _ in sides:
        print(f"  {name:<24} median {medians[name]:.3f} s over {RUNS} runs")
    ours = sides[0][0]
    return [(f"{title}: {ours} / {name}", medians[ours] / medians[name]) for name, _, _ in sides[1:]]


def build_checker(install):
    """vordhaven-check built to accept the bench's installation, in a build
    folder of its own so that the bench preset keeps its sample."""
    build = os.path.join(ROOT, "build", "bench-check")
    subprocess.run(["cmake", "--preset", "bench", "-B", build, f"-DVORDHAVEN_INSTALL_DIR={install}"],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "vordhaven-check"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "bin", "vordhaven-check")


def main():
    os.makedirs(DATA, exist_ok=True)
    big = os.path.join(DATA, "random-256MiB.bin")
    make_file(big, 256 * MIB)
    install = os.path.join(DATA, "install")
    os.makedirs(install, exist_ok=True)
    for name, size in INSTALL_SIZES:
        make_file(os.path.join(install, name), size)
    names = [name for name, _ in INSTALL_SIZES]
    listing = os.path.join(DATA, "install.md5")
    with open(listing, "wb") as out:
        subprocess.run(["md5sum"] + names, cwd=install, check=True, stdout=out)

    ratios = []
    ratios += compare("MD5 of one 256 MiB file", [
        ("digestStream", [TOOL, "--files", big], None),
        ("md5sum", ["md5sum", big], None),
        ("openssl md5", ["openssl", "md5", big], None),
    ])
    ratios += compare("Verification of a 32-file installation (%d MiB)"
                      % (sum(s for _, s in INSTALL_SIZES) // MIB), [
        ("verification", [TOOL, "--verify", install, listing], None),
        ("md5sum", ["md5sum"] + names, install),
    ])
    # The checker digests several files at once; it exits 0 only when every
    # file matches, so a run also proves it read them all.
    checker = build_checker(install)
    checker_ratio = compare("Check of the same installation, every file (%d cores)" % os.cpu_count(), [
        ("vordhaven-check", [checker, install], None),
        ("md5sum", ["md5sum"] + names, install),
    ])
    print("\nRatios of medians (ours / theirs; target at most 1.05 against md5sum, "
          "%.2f for vordhaven-check):" % CHECKER_TARGET)
    worst = 0.0
    for label, ratio in ratios:
        print(f"  {label:<70} {ratio:.3f}")
        if "md5sum" in label:
            worst = max(worst, ratio)
    for label, ratio in checker_ratio:
        print(f"  {label:<70} {ratio:.3f}")
    return 0 if worst <= 1.05 and checker_ratio[0][1] <= CHECKER_TARGET else 1


if __name__ == "__main__":
    sys.exit(main())
