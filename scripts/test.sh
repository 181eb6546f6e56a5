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

background_pids=()
dist_pid=
wine_started=false
finish() {
  # What runs in the background runs in a process group of its own: the
  # emulated PC ends with the i686 suite's.
  local pid
  for pid in $dist_pid "${background_pids[@]}"; do kill -- -"$pid" 2>/dev/null; done
  $wine_started && wine_stop
}
trap finish EXIT

# The Wine prefix is prepared while the presets configure and build.
prefix_pid=
if wants win64; then
  source scripts/wine-env.sh
  display_start || exit 1
  wine_started=true
  mkdir -p build
  wine_prepare &
  prefix_pid=$!
fi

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
# a make test. GoogleTest's own CMake files look for it under the other name;
# a preset that does not use one of the two names would warn of it.
python=(-DPython3_EXECUTABLE=/usr/bin/python3 -DPython_EXECUTABLE=/usr/bin/python3 --no-warn-unused-cli)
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
  # Wine's desktop comes up while the other presets build, and dist/ is made
  # from the win32 build meanwhile: before the suites start, so that no
  # build runs in build/win32 while one of them does. The first run on a
  # machine builds the emulated PC too (about 10 minutes on a quiet machine,
  # more on a busy one); later runs only boot it.
  if [[ $preset == win64 ]]; then
    wait "$prefix_pid"
    desktop_hold_start
  elif [[ $preset == win32 ]] && wants guest; then
    setsid bash -c 'make -s dist || exit 1
      scripts/guest/build-image || echo "The i686 suite cannot run: the 32-bit guest could not be built (the reason is above)."' &
    dist_pid=$!
  fi
done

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

# As many tests side by side as the machine has cores; the fuzz targets and
# the emulated PC's checks run one at a time, and tests that share the
# display run serially whatever the number.
suite_jobs() {
  case $1 in
    fuzz | guest) echo -j1 ;;
    *) echo -j"$(nproc)" ;;
  esac
}

if [[ -n $prefix_pid ]]; then
  desktop_hold_wait || exit 1
fi
if [[ -n $dist_pid ]]; then
  wait "$dist_pid" || status=1
  dist_pid=
fi

# The suites run in two waves. First the native, fuzz and win32 suites side
# by side: builds, configures and fuzzing, with long tests that would leave a
# processor idle alone. Then the win64 suite, whose tests mostly wait on
# windows one at a time, beside the emulated PC, which takes one processor;
# each of the two slows down badly beside the builds of the first wave. In a
# wave the win64 suite (else the first one) shows its output as it comes;
# the others' logs follow, in order.
run_side_by_side() {
  local shown= preset i started=$SECONDS background=()
  # The emulated PC runs in the background always: its process group ends
  # with the run, whatever ends it.
  for preset in "$@"; do
    wants "$preset" && [[ $preset != guest && ( -z $shown || $preset == win64 ) ]] && shown=$preset
  done
  for preset in "$@"; do
    wants "$preset" && [[ $preset != "$shown" ]] || continue
    setsid ctest --preset "$preset" "$(suite_jobs "$preset")" "${ctest_args[@]}" </dev/null \
      >"build/ctest-$preset.log" 2>&1 &
    background+=("$preset")
    background_pids+=($!)
  done
  if [[ -n $shown ]]; then
    echo "== test $shown${background_pids:+ (${background[*]} beside it; their output follows)}"
    ctest --preset "$shown" "$(suite_jobs "$shown")" "${ctest_args[@]}" </dev/null 2>&1 | tee "build/ctest-$shown.log"
    [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
    count "build/ctest-$shown.log"
  fi
  for i in "${!background[@]}"; do
    wait "${background_pids[$i]}" || status=1
    echo "== test ${background[$i]}"
    cat "build/ctest-${background[$i]}.log"
    count "build/ctest-${background[$i]}.log"
  done
  background_pids=()
  [[ -n $shown || ${#background[@]} -gt 0 ]] && echo "suites ${shown:+$shown }${background[*]}: $((SECONDS - started)) s"
}
run_side_by_side native fuzz win32
run_side_by_side win64 guest

echo
echo "Total: $passed passed, $failed failed"
exit $status
