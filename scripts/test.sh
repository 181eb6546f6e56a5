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
configuring=()
for preset in "${presets[@]}"; do
  extra=()
  [[ $preset == fuzz ]] && extra=(-DFUZZ_SECONDS=5)
  timeout 600 cmake --preset "$preset" "${extra[@]}" >/dev/null 2>"build/configure-$preset.log" &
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
wine_started=false
finish() {
  # The i686 suite runs in its own process group: the emulated PC ends with it.
  [[ -n $guest_pid ]] && kill -- -"$guest_pid" 2>/dev/null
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

for preset in native fuzz win32 win64; do
  wants "$preset" || continue
  [[ $preset == win64 ]] && wants guest && start_guest
  echo "== test $preset"
  started=$SECONDS
  log="build/ctest-$preset.log"
  # As many tests side by side as the machine has cores; the fuzz preset
  # runs its targets one at a time, and tests that share the display run
  # serially whatever the number.
  jobs=(-j"$(nproc)")
  [[ $preset == fuzz ]] && jobs=()
  ctest --preset "$preset" "${jobs[@]}" "${ctest_args[@]}" </dev/null 2>&1 | tee "$log"
  [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
  count "$log"
  echo "$preset suite: $((SECONDS - started)) s"
done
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
