#!/usr/bin/env bash
# Builds and runs test suites; without arguments, all of them (make test).
#
#   scripts/test.sh                     every suite
#   scripts/test.sh native fuzz         those suites only (make test-fast)
#   scripts/test.sh win64 -R Panel      one suite, the tests ctest's -R selects
#
# Suites: native (portable code under the sanitizers), fuzz, win32 (inspection
# of the shipped files), win64 (the x86_64 build under Wine), guest (the
# shipped i686 files in the emulated 32-bit PC). Everything after the suite
# names goes to ctest. The Wine display and desktop are started for the win64
# suite and ended afterwards.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

all_suites=(native fuzz win32 win64 guest)
suites=()
while [[ $# -gt 0 ]]; do
  case $1 in
    native | fuzz | win32 | win64 | guest) suites+=("$1"); shift ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) break ;;
  esac
done
ctest_args=("$@")
[[ ${#suites[@]} -eq 0 ]] && suites=("${all_suites[@]}")

wants() {
  local s
  for s in "${suites[@]}"; do [[ $s == "$1" ]] && return 0; done
  return 1
}

scripts/deps.sh || exit 1

# The guest suite runs the shipped files, so it needs the win32 build too.
presets=()
for preset in native win64 win32 fuzz guest; do
  if wants "$preset" || { [[ $preset == win32 ]] && wants guest; }; then
    presets+=("$preset")
  fi
done

mkdir -p build
# A configure runs its checks one at a time, so the presets configure side by
# side; their warnings follow, one preset after another.
echo "== configure ${presets[*]}"
started=$SECONDS
# Debian's interpreter, whose modules deps.sh installs (pefile): one found
# first on PATH may lack them, and a version manager's shim there takes ten
# times as long to start, for each of the hundred and more runs of Python in
# a make test. GoogleTest's own CMake files look for it under the other name.
python=(-DPython3_EXECUTABLE=/usr/bin/python3 -DPython_EXECUTABLE=/usr/bin/python3)
configuring=()
for preset in "${presets[@]}"; do
  extra=()
  [[ $preset == fuzz ]] && extra=(-DFUZZ_SECONDS=5)
  timeout 600 cmake --preset "$preset" "${python[@]}" "${extra[@]}" >/dev/null 2>"build/configure-$preset.log" &
  configuring+=($!)
done
configured=true
for i in "${!presets[@]}"; do
  wait "${configuring[$i]}" || { echo "configure of ${presets[$i]} failed"; configured=false; }
  cat "build/configure-${presets[$i]}.log"
done
$configured || exit 1
echo "   $((SECONDS - started)) s"

for preset in "${presets[@]}"; do
  echo "== build $preset"
  started=$SECONDS
  if ! cmake --build --preset "$preset" -- -j"$(nproc)" >"build/build-$preset.log" 2>&1; then
    cat "build/build-$preset.log"
    echo "build of $preset failed"
    exit 1
  fi
  grep -E 'warning|error' "build/build-$preset.log" || true
  echo "   $((SECONDS - started)) s"
done

guest_pid=
side_pids=()
wine_started=false
finish() {
  # The suites in the background run in process groups of their own: the
  # emulated PC ends with the i686 suite's.
  local pid
  for pid in $guest_pid "${side_pids[@]}"; do kill -- -"$pid" 2>/dev/null; done
  $wine_started && wine_stop
}
trap finish EXIT

if wants win64; then
  source scripts/wine-env.sh
  wine_start || exit 1
  wine_started=true
fi

passed=0 failed=0 status=0
# Adds a suite's counts from its ctest log to the totals.
count() {
  local log=$1 line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  elif ! grep -q 'No tests were found' "$log" || [[ ${#ctest_args[@]} -eq 0 ]]; then
    status=1
  fi
}

# Most tests of the win64 suite run one at a time and wait on windows, which
# leaves room on the machine for the emulated PC: the i686 suite runs beside
# that suite (or alone, without it), and its output follows.
start_guest() {
  echo "== test guest (beside the win64 suite; its output follows)"
  guest_started=$SECONDS
  # The first run on a machine builds the emulated PC (about 10 minutes on a
  # quiet machine, more on a busy one); later runs only boot it.
  make -s dist || status=1
  scripts/guest/build-image || echo "The i686 suite cannot run: the 32-bit guest could not be built (the reason is above)."
  setsid ctest --preset guest "${ctest_args[@]}" </dev/null >build/ctest-guest.log 2>&1 &
  guest_pid=$!
}

# As many tests side by side as the machine has cores; the fuzz preset runs
# its targets one at a time, and tests that share the display run serially
# whatever the number.
suite_jobs() {
  if [[ $1 == fuzz ]]; then echo -j1; else echo -j"$(nproc)"; fi
}

# The native, fuzz and win32 suites are mostly builds, configures and
# fuzzing, each with long tests that leave a core idle when it runs alone:
# they run side by side, the first one's output as it comes and the others'
# after it.
side=()
for preset in native fuzz win32; do
  wants "$preset" && side+=("$preset")
done
if [[ ${#side[@]} -gt 0 ]]; then
  started=$SECONDS
  for preset in "${side[@]:1}"; do
    setsid ctest --preset "$preset" "$(suite_jobs "$preset")" "${ctest_args[@]}" </dev/null \
      >"build/ctest-$preset.log" 2>&1 &
    side_pids+=($!)
  done
  echo "== test ${side[0]}${side_pids:+ (${side[*]:1} beside it; their output follows)}"
  ctest --preset "${side[0]}" "$(suite_jobs "${side[0]}")" "${ctest_args[@]}" </dev/null 2>&1 | tee "build/ctest-${side[0]}.log"
  [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
  count "build/ctest-${side[0]}.log"
  for i in "${!side_pids[@]}"; do
    preset=${side[$((i + 1))]}
    wait "${side_pids[$i]}" || status=1
    echo "== test $preset"
    cat "build/ctest-$preset.log"
    count "build/ctest-$preset.log"
  done
  side_pids=()
  echo "${side[*]} suites: $((SECONDS - started)) s"
fi

if wants win64; then
  wants guest && start_guest
  echo "== test win64"
  started=$SECONDS
  ctest --preset win64 "$(suite_jobs win64)" "${ctest_args[@]}" </dev/null 2>&1 | tee build/ctest-win64.log
  [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
  count build/ctest-win64.log
  echo "win64 suite: $((SECONDS - started)) s"
fi
[[ -z $guest_pid ]] && wants guest && start_guest

if [[ -n $guest_pid ]]; then
  echo "== test guest"
  wait "$guest_pid" || status=1
  guest_pid=
  cat build/ctest-guest.log
  count build/ctest-guest.log
  echo "i686 suite: $((SECONDS - guest_started)) s"
fi

echo
echo "Total: $passed passed, $failed failed"
exit $status
