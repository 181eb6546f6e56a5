"""How make bench decides whether a ratio of ours to theirs meets its bar.

Each round times ours and theirs one right after the other, so a round's
ratio is paired: whatever else the machine does slows both sides of it alike
more often than not. The ratio reported is the median of the rounds' ratios,
and its spread is a confidence interval for that median taken from the ranks
of the samples alone (no assumption about how timings scatter: one run slowed
by a burst of other work moves it by one rank, not by its size).

A ratio passes when the whole interval lies at or below the bar and fails
when the whole interval lies above it; otherwise the samples cannot tell.
Nor can they for a ratio of wall times taken while other work kept the
machine's processors busy: then the wall times measure that work.
The bench looks again after every round, so the interval is a wide one
(99 %) to keep the chance of a verdict that a second run would reverse small.
"""
import math
import statistics
from collections import namedtuple

CONFIDENCE = 0.99

PASS = "pass"
FAIL = "fail"
UNDECIDED = "too noisy to tell"

# The exit status of scripts/bench.py: every bar met, a ratio clearly above
# its bar, or no ratio above its bar but at least one the spread leaves open.
EXIT_STATUS = {PASS: 0, FAIL: 1, UNDECIDED: 3}

Judgement = namedtuple("Judgement", "state median low high rounds")

# Other work, in cores, above which the machine counts as busy for a ratio
# of wall times: the checker's bar leaves it a tenth over its floor, and half
# a core of other work on two cores can take more than that.
BUSY_CORES = 0.5


def median_interval(samples, confidence=CONFIDENCE):
    """The interval [x(k), x(n+1-k)] of the sorted samples that holds the
    true median with at least the given confidence, k as large as that
    allows; None when there are too few samples for any such k."""
    n = len(samples)
    ordered = sorted(samples)
    below = 0.0  # P(fewer than k of n samples lie below the median)
    rank = 0
    for k in range(1, n // 2 + 1):
        below += math.comb(n, k - 1) / 2 ** n
        if 1 - 2 * below < confidence:
            break
        rank = k
    if rank == 0:
        return None
    return ordered[rank - 1], ordered[n - rank]


def fewest_samples(confidence=CONFIDENCE):
    """The fewest samples whose median has an interval."""
    count = 1
    while median_interval(range(count), confidence) is None:
        count += 1
    return count


def machine_busy(other_cores):
    """Whether other work, the median cores it kept busy while the sides ran,
    leaves a wall-time ratio untellable."""
    return other_cores > BUSY_CORES


def judge(samples, bar, busy=False):
    """The verdict of a ratio's samples against its bar; without a bar (a
    ratio only shown) the state is None. busy: a wall-time ratio taken while
    the machine was busy, which cannot be told."""
    middle = statistics.median(samples) if samples else math.nan
    interval = median_interval(samples)
    if interval is None:
        return Judgement(UNDECIDED, middle, math.nan, math.nan, len(samples))
    low, high = interval
    if bar is None:
        state = None
    elif busy or low <= bar < high:
        state = UNDECIDED
    elif high <= bar:
        state = PASS
    else:
        state = FAIL
    return Judgement(state, middle, low, high, len(samples))


def overall(states):
    """One state for several verdicts (None for a ratio without a bar): a
    clear failure decides, then any that cannot be told."""
    if FAIL in states:
        return FAIL
    if UNDECIDED in states:
        return UNDECIDED
    return PASS


def describe(judgement):
    """A ratio with its spread, as the bench prints it."""
    if math.isnan(judgement.low):
        return f"{judgement.median:.3f} ({judgement.rounds} rounds, too few for an interval)"
    return (f"{judgement.median:.3f} ({CONFIDENCE:.0%} interval {judgement.low:.3f}-{judgement.high:.3f}, "
            f"{judgement.rounds} rounds)")
