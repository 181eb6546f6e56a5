#!/usr/bin/env python3
"""make bench's verdict over made-up rounds: a ratio passes or fails only
when its whole interval lies on one side of the bar, a run slowed by other
work does not decide it, wall times taken while other work held the
processors decide nothing, and the exit status tells a failure from samples
too noisy to tell."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import bench_verdict as verdict  # noqa: E402

QUIET = [0.93, 0.94, 0.92, 0.95, 0.93, 0.94, 0.93, 0.92]
# The same rounds, one of them slowed by a burst of other work on our side.
ONE_BURST = QUIET[:-1] + [1.60]
SLOW = [1.06, 1.07, 1.05, 1.08, 1.06, 1.07, 1.06, 1.05]
SCATTERED = [0.85, 1.12, 0.97, 1.04, 0.90, 1.09, 0.95, 1.01]

# (case, samples, bar, wall times taken on a busy machine, state)
CASES = [
    ("well below the bar", QUIET, 1.00, False, verdict.PASS),
    ("well above the bar", SLOW, 1.00, False, verdict.FAIL),
    ("the bar inside the spread", SCATTERED, 1.00, False, verdict.UNDECIDED),
    ("too few rounds for an interval", QUIET[:5], 1.00, False, verdict.UNDECIDED),
    ("at the bar exactly", [1.00] * 8, 1.00, False, verdict.PASS),
    ("above the bar while other work took the processors", SLOW, 1.00, True, verdict.UNDECIDED),
    ("below the bar while other work took the processors", QUIET, 1.00, True, verdict.UNDECIDED),
    ("a ratio only shown", QUIET, None, False, None),
]


class Judge(unittest.TestCase):
    def test_cases(self):
        for case, samples, bar, busy, state in CASES:
            with self.subTest(case):
                self.assertEqual(verdict.judge(samples, bar, busy).state, state)

    def test_a_burst_moves_the_interval_by_one_rank_only(self):
        self.assertEqual(verdict.judge(ONE_BURST, 1.00).state, verdict.UNDECIDED)
        self.assertEqual(verdict.judge(ONE_BURST + QUIET, 1.00).state, verdict.PASS)

    def test_the_interval_holds_the_median_with_the_confidence_asked(self):
        # (samples, interval by rank): eight are the fewest for 99 %, and
        # the interval narrows by a rank as the rounds grow.
        for count, low, high in [(7, None, None), (8, 1, 8), (12, 2, 11), (20, 4, 17)]:
            with self.subTest(count=count):
                interval = verdict.median_interval(list(range(1, count + 1)))
                self.assertEqual(interval, None if low is None else (low, high))
        self.assertEqual(verdict.fewest_samples(), 8)

    def test_the_spread_is_printed_beside_the_ratio(self):
        self.assertEqual(verdict.describe(verdict.judge(QUIET, 1.00)),
                         "0.930 (99% interval 0.920-0.950, 8 rounds)")


class Overall(unittest.TestCase):
    def test_a_clear_failure_decides_then_any_that_cannot_be_told(self):
        for states, expected, status in [
            ([verdict.PASS, verdict.PASS, None], verdict.PASS, 0),
            ([verdict.PASS, verdict.UNDECIDED], verdict.UNDECIDED, 3),
            ([verdict.UNDECIDED, verdict.FAIL, verdict.PASS], verdict.FAIL, 1),
        ]:
            with self.subTest(states=states):
                self.assertEqual(verdict.overall(states), expected)
                self.assertEqual(verdict.EXIT_STATUS[expected], status)


if __name__ == "__main__":
    unittest.main()
