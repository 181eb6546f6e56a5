#!/usr/bin/env python3
"""make bench: times the module's MD5 path against md5sum and openssl md5, and
vordhaven-check against md5sum over an installation.

Both sides read the same files from the page cache on the same machine. Each
side runs several times in alternation; the medians and the ratio ours/theirs
are printed, the ratios last. The x86_64 Windows build of the same digest
loop runs under Wine against md5sum, with Wine's start-up taken off, and the
compression alone is timed in processor cycles beside MD5's latency bound.

Beside each wall time the run's processor time (user + system) is printed.
The bars against md5sum apply to the processor times: both sides are single
processes reading from the page cache, so on a quiet machine the two times
agree, and on a shared one the wall times mostly measure the other work.
"""
import os
import re
import resource
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")
DATA = os.path.join(BUILD, "data")
TOOL = os.path.join(BUILD, "bin", "digest_bench")
WINDOWS_BUILD = os.path.join(ROOT, "build", "bench-win64")
WINDOWS_TOOL = os.path.join(WINDOWS_BUILD, "bin", "digest_bench.exe")
EMPTY_PROGRAM = os.path.join(WINDOWS_BUILD, "bin", "empty_program.exe")
# The Wine programs, as scripts/wine-env.sh finds them.
WINE64, WINESERVER = subprocess.run(
    ["bash", "-c", 'source "$1" && echo "$WINE64" && echo "$WINESERVER"', "bash",
     os.path.join(ROOT, "scripts", "wine-env.sh")],
    capture_output=True, text=True, check=True, timeout=60).stdout.split("\n")[:2]
RUNS = 7
# Ours / md5sum at most: the module's code on this machine, and the Windows
# build under Wine.
NATIVE_TARGET = 1.00
WINDOWS_TARGET = 1.10
# Ratios of the processor-time medians, by the label of the wall-time ratio.
PROCESSOR_RATIOS = {}
# vordhaven-check over the installation against the largest file's digest
# alone, both in wall time: that file is the least any checker that digests
# each file on one core can take, whatever the machine's speed.
CHECKER_TARGET = 1.10

MIB = 1024 * 1024

# A game installation's shape: a few large archives, many DLLs of a few
# hundred KiB to a few MiB, some small files; about 300 MiB in all.
INSTALL_SIZES = [
    180 * 1024, 380 * 1024, 900 * 1024, 320 * 1024,
    3 * MIB + 4321, 600 * 1024, 2 * MIB + 77, 40 * 1024,
    240 * 1024, 300 * 1024, 160 * 1024, 3 * MIB + 999,
    90 * 1024, 260 * 1024, 330 * 1024, 200 * 1024,
    700 * 1024, 180 * 1024, 1 * MIB + 55, 140 * 1024,
    220 * 1024, 800 * 1024, 500 * 1024, 380 * 1024,
    300 * 1024, 90 * 1024, 1 * MIB + 12345, 4 * 1024 + 63,
    90 * MIB, 3 * MIB + 200, 186 * MIB + 119, 1 * MIB + 56,
]
# The 32 files by name, in the module's order, with the sizes above; each
# line of the list is a file's name and its role.
with open(os.path.join(ROOT, "integrity_module", "install_files.txt"), encoding="ascii") as listing:
    INSTALL_FILES = list(zip([line.split()[0] for line in listing if line.strip()], INSTALL_SIZES))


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
    """The run's wall time and processor time (user + system), in seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(cmd, cwd=cwd, check=True, stdout=subprocess.DEVNULL, timeout=600)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def run_alternating(sides):
    """Medians of wall and processor time per side, over RUNS alternations."""
    for _, cmd, cwd in sides:  # warm the page cache
        timed(cmd, cwd)
    walls = {name: [] for name, _, _ in sides}
    processor = {name: [] for name, _, _ in sides}
    for _ in range(RUNS):
        for name, cmd, cwd in sides:
            wall, used = timed(cmd, cwd)
            walls[name].append(wall)
            processor[name].append(used)
    return ({name: statistics.median(v) for name, v in walls.items()},
            {name: statistics.median(v) for name, v in processor.items()})


def compare(title, sides):
    """sides: list of (name, command, cwd); the first is ours."""
    medians, processor = run_alternating(sides)
    print(f"\n{title}")
    for name, _, _ in sides:
        print(f"  {name:<24} median {medians[name]:.3f} s over {RUNS} runs (processor {processor[name]:.3f} s)")
    ours = sides[0][0]
    for name, _, _ in sides[1:]:
        PROCESSOR_RATIOS[f"{title}: {ours} / {name}"] = processor[ours] / processor[name]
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


def wine_environment():
    """A Wine prefix of the bench's own, so that stopping its server at the
    end touches nothing else."""
    os.environ["WINEPREFIX"] = os.path.join(WINDOWS_BUILD, "wineprefix")
    os.environ["WINEDEBUG"] = "-all"
    os.environ["WINEDLLOVERRIDES"] = "mscoree,mshtml="
    os.makedirs(os.environ["WINEPREFIX"], exist_ok=True)
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run([WINESERVER, "-p"], check=True, timeout=60, **quiet)
    if not os.path.exists(os.path.join(os.environ["WINEPREFIX"], "system.reg")):
        print("Preparing the bench's Wine prefix (once)", flush=True)
        subprocess.run([WINE64, "wineboot", "--init"], timeout=600, **quiet)
    subprocess.run([WINE64, "cmd", "/c", "exit"], timeout=600, **quiet)


def windows_read_path(big):
    """The x86_64 Windows build of the digest loop under Wine against md5sum,
    with Wine's start-up (the median run of a program that does nothing)
    taken off."""
    wine_environment()
    try:
        medians, processor = run_alternating([
            ("Windows digest loop", [WINE64, WINDOWS_TOOL, "--files", big], None),
            ("empty program", [WINE64, EMPTY_PROGRAM], None),
            ("md5sum", ["md5sum", big], None),
        ])
    finally:
        subprocess.run([WINESERVER, "-k"], timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ours = medians["Windows digest loop"] - medians["empty program"]
    ours_processor = processor["Windows digest loop"] - processor["empty program"]
    print("\nMD5 of the same file by the x86_64 Windows build under Wine")
    for name in medians:
        print(f"  {name:<24} median {medians[name]:.3f} s over {RUNS} runs (processor {processor[name]:.3f} s)")
    print(f"  {'without start-up':<24} {ours:.3f} s (processor {ours_processor:.3f} s)")
    label = "Windows read path under Wine: digestStream / md5sum"
    PROCESSOR_RATIOS[label] = ours_processor / processor["md5sum"]
    return [(label, ours / medians["md5sum"])]


def compression_cycles():
    """The compression alone, three runs; the one with the median cycles."""
    runs = []
    for _ in range(3):
        out = subprocess.run([TOOL, "--compression", "256"], check=True, capture_output=True, text=True,
                             timeout=600).stdout
        match = re.search(r"compression ([0-9.]+) cycles per byte", out)
        runs.append((float(match.group(1)) if match else 0.0, out))
    runs.sort()
    print("\nThe compression alone, over 256 MiB in memory (median of 3 runs)")
    for line in runs[1][1].splitlines():
        print(f"  {line}")


def checker_speed(install, names):
    """vordhaven-check over the installation against the largest file's digest
    alone, by wall time: the checker's gain is that of several cores at once,
    and no checker that digests each file on one core can go below that file.
    Printed beside it: md5sum over the same files, and the processor times'
    estimate for two free cores, for a machine that other work shares."""
    checker = build_checker(install)
    largest = max(INSTALL_FILES, key=lambda entry: entry[1])[0]
    floor_name = "digest of " + largest
    medians, processor = run_alternating([
        ("vordhaven-check", [checker, install], None),
        ("md5sum", ["md5sum"] + names, install),
        (floor_name, [TOOL, "--files", largest], install),
    ])
    print("\nCheck of the same installation, every file (%d cores; load %.1f)" % (os.cpu_count(), os.getloadavg()[0]))
    for name in medians:
        print(f"  {name:<24} median {medians[name]:.3f} s over {RUNS} runs (processor {processor[name]:.3f} s)")
    print(f"  against md5sum over the 32 files: {medians['vordhaven-check'] / medians['md5sum']:.3f} "
          f"(the largest file alone {medians[floor_name] / medians['md5sum']:.3f})")
    bound = max(processor[floor_name], processor["vordhaven-check"] / 2)
    label = "Check of the installation: vordhaven-check / largest file alone"
    PROCESSOR_RATIOS[label] = bound / processor[floor_name]
    return [(label, medians["vordhaven-check"] / medians[floor_name])]


def main():
    os.makedirs(DATA, exist_ok=True)
    big = os.path.join(DATA, "random-256MiB.bin")
    make_file(big, 256 * MIB)
    install = os.path.join(DATA, "install")
    os.makedirs(install, exist_ok=True)
    for name, size in INSTALL_FILES:
        make_file(os.path.join(install, name), size)
    names = [name for name, _ in INSTALL_FILES]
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
                      % (sum(INSTALL_SIZES) // MIB), [
        ("verification", [TOOL, "--verify", install, listing], None),
        ("md5sum", ["md5sum"] + names, install),
    ])
    windows = windows_read_path(big)
    compression_cycles()
    # The checker digests several files at once; it exits 0 only when every
    # file matches, so a run also proves it read them all.
    checker = checker_speed(install, names)
    print(f"\nRatios of medians, ours / theirs: wall time, then processor time (target at most "
          f"{NATIVE_TARGET:.2f} against md5sum, {WINDOWS_TARGET:.2f} for the Windows build under Wine, "
          f"in processor time; {CHECKER_TARGET:.2f} for vordhaven-check against the largest file alone, "
          f"in wall time):")
    worst = 0.0
    for label, ratio in ratios + windows + checker:
        processor = PROCESSOR_RATIOS[label]
        print(f"  {label:<70} {ratio:.3f}  {processor:.3f}")
        if "md5sum" in label and label not in dict(windows + checker):
            worst = max(worst, processor)
    return 0 if (worst <= NATIVE_TARGET and PROCESSOR_RATIOS[windows[0][0]] <= WINDOWS_TARGET
                 and checker[0][1] <= CHECKER_TARGET) else 1


if __name__ == "__main__":
    sys.exit(main())
