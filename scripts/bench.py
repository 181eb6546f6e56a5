#!/usr/bin/env python3
"""make bench: times the module's MD5 path against md5sum and openssl md5, and
vordhaven-check against md5sum over an installation.

Both sides read the same files from the page cache on the same machine. Each
round runs every side once, one right after the other, and gives the round's
ratios ours/theirs; rounds go on until each ratio's verdict against its bar is
settled or the comparison's time is up (bench_verdict.py says how a verdict is
reached). The x86_64 Windows build of the same digest loop runs under Wine
against md5sum, with Wine's start-up taken off, and the compression alone is
timed in processor cycles beside MD5's latency bound and beside a static
model's estimate for the shipped i686 build and the x86_64 ones.

Beside each wall time the run's processor time (user + system) is printed.
The bars against md5sum apply to the processor times: both sides are single
processes reading from the page cache, so on a quiet machine the two times
agree, and on a shared one the wall times mostly measure the other work.

Exit status: 0 every bar met, 1 a ratio clearly above its bar, 3 too noisy to
tell (no ratio clearly above its bar, but at least one whose spread reaches
over it).
"""
import glob
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import time
from collections import namedtuple

from bench_verdict import EXIT_STATUS, describe, fewest_samples, judge, machine_busy, overall, UNDECIDED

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
# Rounds of a comparison: at least the fewest that give its ratios an
# interval, and after that until every verdict is settled or this many
# seconds have gone by since the first round.
ROUND_SECONDS = 60
# Ours / md5sum at most, in processor time: the module's code on this
# machine, and the Windows build under Wine.
NATIVE_TARGET = 1.00
WINDOWS_TARGET = 1.10
# vordhaven-check over the installation against the largest file's digest
# alone, both in wall time: that file is the least any checker that digests
# each file on one core can take, whatever the machine's speed.
CHECKER_TARGET = 1.10

# One ratio of a comparison: measure gives it from one round's times, by
# side, each (wall, processor, other work in cores); bar is None for a ratio
# that is only shown. A wall-time ratio measures the machine's other work as
# much as ours when that work takes the processors it needs.
Ratio = namedtuple("Ratio", "label bar measure wall", defaults=[False])
# Every ratio with a bar, as (label, judgement), for the summary at the end.
VERDICTS = []

# The static model of md5Compress: LLVM's, from Debian's llvm-14. LLVM 14
# models no processor after Zen 3, so that is the one named.
LLVM_PACKAGE = "llvm-14"
MODEL = "llvm-mca-14"
DISASSEMBLER = "llvm-objdump-14"
MODEL_CPU = "znver3"
MODEL_BLOCKS = 200
# (what, preset, triple): the shipped i686 build, and the x86_64 builds that
# the bench runs under Wine and on this machine.
MODELLED_BUILDS = [
    ("i686, the shipped build (win32)", "win32", "i686"),
    ("x86_64 Windows build (bench-win64)", "bench-win64", "x86_64"),
    ("x86_64 host build, the one timed (bench)", "bench", "x86_64"),
]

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


def busy_seconds():
    """Processor time the whole machine has spent on work since it started,
    all cores together (/proc/stat; time taken by the host counts too)."""
    with open("/proc/stat", encoding="ascii") as stat:
        fields = [int(field) for field in stat.readline().split()[1:]]
    user, nice, system, _idle, _iowait, irq, softirq, steal = fields[:8]
    return (user + nice + system + irq + softirq + steal) / os.sysconf("SC_CLK_TCK")


def timed(cmd, cwd=None):
    """The run's wall time, its processor time (user + system), in seconds,
    and the processors that other work kept busy meanwhile, in cores."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    machine_before = busy_seconds()
    start = time.perf_counter()
    subprocess.run(cmd, cwd=cwd, check=True, stdout=subprocess.DEVNULL, timeout=600)
    wall = time.perf_counter() - start
    machine = busy_seconds() - machine_before
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, used, max(0.0, machine - used) / wall


def processor_ratio(ours, theirs):
    return lambda times: times[ours][1] / times[theirs][1]


def wall_ratio(ours, theirs):
    return lambda times: times[ours][0] / times[theirs][0]


def other_work(times):
    """The median of the cores other work kept busy while the sides ran."""
    return statistics.median(run[2] for runs in times.values() for run in runs)


def judged(ratio, samples, times):
    return judge(samples[ratio.label], ratio.bar, ratio.wall and machine_busy(other_work(times)))


def settled(samples, ratios, times):
    return all(judged(r, samples, times).state != UNDECIDED for r in ratios if r.bar is not None)


def run_rounds(sides, ratios):
    """Each side's times (as timed gives them) and each ratio's samples, one
    per round, until the ratios with a bar are settled or ROUND_SECONDS are
    up. A round runs every side once, one right after the other, starting one
    side further on than the round before, so that no side always runs after
    the same one."""
    for _, cmd, cwd in sides:  # warm the page cache
        timed(cmd, cwd)
    times = {name: [] for name, _, _ in sides}
    samples = {r.label: [] for r in ratios}
    start = time.monotonic()
    rounds = 0
    while True:
        first = rounds % len(sides)
        this_round = {}
        for name, cmd, cwd in sides[first:] + sides[:first]:
            this_round[name] = timed(cmd, cwd)
            times[name].append(this_round[name])
        for r in ratios:
            samples[r.label].append(r.measure(this_round))
        rounds += 1
        print(".", end="", flush=True)
        if rounds >= fewest_samples() and (settled(samples, ratios, times) or time.monotonic() - start > ROUND_SECONDS):
            print(flush=True)
            return times, samples


def print_times(times):
    for name, runs in times.items():
        wall = statistics.median(run[0] for run in runs)
        used = statistics.median(run[1] for run in runs)
        print(f"  {name:<24} median {wall:.3f} s over {len(runs)} runs (processor {used:.3f} s)")
    print(f"  other work on the machine meanwhile: {other_work(times):.2f} of {os.cpu_count()} cores (median)")


def print_ratios(title, samples, ratios, times):
    for r in ratios:
        judgement = judged(r, samples, times)
        verdict = "" if r.bar is None else f"  bar {r.bar:.2f}: {judgement.state}"
        if r.bar is not None and r.wall and machine_busy(other_work(times)):
            verdict += " (wall time, with other work on the machine)"
        print(f"  {r.label}: {describe(judgement)}{verdict}")
        if r.bar is not None:
            VERDICTS.append((f"{title}: {r.label}", judgement))


def compare(title, sides, ratios):
    """sides: list of (name, command, cwd)."""
    print(f"\n{title}", flush=True)
    times, samples = run_rounds(sides, ratios)
    print_times(times)
    print_ratios(title, samples, ratios, times)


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
    with Wine's start-up (the run of a program that does nothing, in the same
    round) taken off."""
    wine_environment()
    ours, empty = "Windows digest loop", "empty program"
    try:
        compare("MD5 of the same file by the x86_64 Windows build under Wine", [
            (ours, [WINE64, WINDOWS_TOOL, "--files", big], None),
            (empty, [WINE64, EMPTY_PROGRAM], None),
            ("md5sum", ["md5sum", big], None),
        ], [
            Ratio("without start-up / md5sum, processor time", WINDOWS_TARGET,
                  lambda t: (t[ours][1] - t[empty][1]) / t["md5sum"][1]),
            Ratio("without start-up / md5sum, wall time", None,
                  lambda t: (t[ours][0] - t[empty][0]) / t["md5sum"][0]),
        ])
    finally:
        subprocess.run([WINESERVER, "-k"], timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def compression_cycles():
    """The compression alone, three runs; the one with the median cycles,
    whose cycles per byte are returned (0 where the clock is not measured)."""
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
    return runs[1][0]


def llvm_tools():
    """True when the static model and its disassembler are there, installing
    Debian's package for them once if they are not."""
    if shutil.which(MODEL) and shutil.which(DISASSEMBLER):
        return True
    print(f"\nThe static estimate of the compression needs {MODEL} and {DISASSEMBLER}, "
          f"from the package {LLVM_PACKAGE}; installing it.", flush=True)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    # Another install running on a shared machine holds the lock for a while.
    installed = subprocess.run(sudo + ["apt-get", "-o", "DPkg::Lock::Timeout=600", "install", "-y", "-qq",
                                       LLVM_PACKAGE],
                               env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"),
                               stdout=subprocess.DEVNULL, timeout=900).returncode == 0
    if not installed or not shutil.which(MODEL):
        print(f"  No static estimate: {LLVM_PACKAGE} could not be installed "
              f"(install it with apt-get install {LLVM_PACKAGE}).")
        return False
    return True


def compression_function(preset):
    """md5Compress of one build, as its object holds it: the instructions up
    to its return, in the assembler's syntax."""
    objects = glob.glob(os.path.join(ROOT, "build", preset, "integrity_module", "CMakeFiles", "integrity_core.dir",
                                     "md5.cpp.o*"))
    if not objects:
        return []
    listing = subprocess.run([DISASSEMBLER, "-d", "--no-show-raw-insn", "--no-leading-addr", objects[0]],
                             check=True, capture_output=True, text=True, timeout=60).stdout
    instructions = []
    inside = False
    for line in listing.splitlines():
        if re.match(r"<_*Z11md5CompressR13DigestContext>:$", line):
            inside = True
        elif inside and line.strip():
            instructions.append(line.strip())
            if instructions[-1].startswith("ret"):
                break
    return instructions


def modelled_cycles(triple, instructions):
    """Cycles per call in the model's steady state, MODEL_BLOCKS calls in a
    row, each block's loads of the chaining words free of the last one's
    stores (the model does not know that they are the same words)."""
    out = subprocess.run([MODEL, f"-mtriple={triple}", f"-mcpu={MODEL_CPU}", f"-iterations={MODEL_BLOCKS}"],
                         input="\n".join(instructions) + "\n", check=True, capture_output=True, text=True,
                         timeout=120).stdout
    return int(re.search(r"Total Cycles:\s+(\d+)", out).group(1)) / MODEL_BLOCKS


def static_estimate(measured):
    """md5Compress of the shipped i686 build and of the x86_64 builds, given
    to the static model, beside the measured figure. Stack accesses other than
    pushes and pops are spills or arguments: the i686 code has seven general
    registers and takes its argument on the stack."""
    if not llvm_tools():
        return
    print(f"\nStatic estimate of md5Compress ({MODEL} -mcpu={MODEL_CPU}, {MODEL_BLOCKS} blocks in a row), "
          f"cycles per 64-byte block")
    if measured:
        print(f"  {'measured on this machine (x86_64 host build)':<48} {64 * measured:5.0f}  ({measured:.2f} per byte)")
    for what, preset, triple in MODELLED_BUILDS:
        instructions = compression_function(preset)
        if not instructions:
            print(f"  {what:<48} not built")
            continue
        cycles = modelled_cycles(triple, instructions)
        stack = sum(1 for i in instructions if re.search(r"\(%[er]sp\)", i) and not i.startswith(("push", "pop")))
        print(f"  {what:<48} {cycles:5.0f}  ({cycles / 64:.2f} per byte; {len(instructions)} instructions, "
              f"{stack} other stack accesses)")


def checker_speed(install, names):
    """vordhaven-check over the installation against the largest file's digest
    alone, by wall time: the checker's gain is that of several cores at once,
    and no checker that digests each file on one core can go below that file.
    Printed beside it: md5sum over the same files, and the processor times'
    estimate for two free cores, for a machine that other work shares."""
    checker = build_checker(install)
    largest = max(INSTALL_FILES, key=lambda entry: entry[1])[0]
    floor_name = "digest of " + largest

    def two_free_cores(times):
        bound = max(times[floor_name][1], times["vordhaven-check"][1] / 2)
        return bound / times[floor_name][1]

    compare("Check of the same installation, every file (%d cores; load %.1f)"
            % (os.cpu_count(), os.getloadavg()[0]), [
        ("vordhaven-check", [checker, install], None),
        ("md5sum", ["md5sum"] + names, install),
        (floor_name, [TOOL, "--files", largest], install),
    ], [
        Ratio("vordhaven-check / largest file alone, wall time", CHECKER_TARGET,
              wall_ratio("vordhaven-check", floor_name), wall=True),
        Ratio("the same, processor-time estimate for two free cores", None, two_free_cores),
        Ratio("vordhaven-check / md5sum over the 32 files, wall time", None, wall_ratio("vordhaven-check", "md5sum")),
        Ratio("largest file alone / md5sum over the 32 files, wall time", None, wall_ratio(floor_name, "md5sum")),
    ])


def main():
    # Progress shows line by line also when the output goes to a file.
    sys.stdout.reconfigure(line_buffering=True)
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

    print("Load average at the start: %.1f %.1f %.1f" % os.getloadavg())
    compare("MD5 of one 256 MiB file", [
        ("digestStream", [TOOL, "--files", big], None),
        ("md5sum", ["md5sum", big], None),
        ("openssl md5", ["openssl", "md5", big], None),
    ], [
        Ratio("digestStream / md5sum, processor time", NATIVE_TARGET, processor_ratio("digestStream", "md5sum")),
        Ratio("digestStream / md5sum, wall time", None, wall_ratio("digestStream", "md5sum")),
        Ratio("digestStream / openssl md5, processor time", None, processor_ratio("digestStream", "openssl md5")),
    ])
    compare("Verification of a 32-file installation (%d MiB)" % (sum(INSTALL_SIZES) // MIB), [
        ("verification", [TOOL, "--verify", install, listing], None),
        ("md5sum", ["md5sum"] + names, install),
    ], [
        Ratio("verification / md5sum, processor time", NATIVE_TARGET, processor_ratio("verification", "md5sum")),
        Ratio("verification / md5sum, wall time", None, wall_ratio("verification", "md5sum")),
    ])
    windows_read_path(big)
    static_estimate(compression_cycles())
    # The checker digests several files at once; it exits 0 only when every
    # file matches, so a run also proves it read them all.
    checker_speed(install, names)
    print("\nLoad average at the end: %.1f %.1f %.1f" % os.getloadavg())
    print("\nVerdicts, ours / theirs: the median of the rounds' ratios and its interval, against the bar")
    for label, judgement in VERDICTS:
        print(f"  {label}\n    {describe(judgement)}: {judgement.state}")
    verdict = overall([judgement.state for _, judgement in VERDICTS])
    print(f"make bench: {verdict}")
    return EXIT_STATUS[verdict]


if __name__ == "__main__":
    sys.exit(main())
