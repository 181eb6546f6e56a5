#!/usr/bin/env bash
# make test: install what is missing, build every preset, run every suite.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

scripts/deps.sh || exit 1

for preset in native win64 win32 fuzz guest; do
  echo "== build $preset"
  extra=()
  [[ $preset == fuzz ]] && extra=(-DFUZZ_SECONDS=5)
  cmake --preset "$preset" "${extra[@]}" >/dev/null || exit 1
  mkdir -p build
  if ! cmake --build --preset "$preset" -- -j"$(nproc)" >"build/build-$preset.log" 2>&1; then
    cat "build/build-$preset.log"
    echo "build of $preset failed"
    exit 1
  fi
  grep -E 'warning|error' "build/build-$preset.log" || true
done

source scripts/wine-env.sh
wine_start || exit 1
trap wine_stop EXIT

passed=0 failed=0 status=0
for preset in native fuzz win32 win64 guest; do
  echo "== test $preset"
  if [[ $preset == guest ]]; then
    # The shipped files themselves, in an emulated 32-bit PC; the first run on
    # a machine builds that PC (10 to 20 minutes), later runs only boot it.
    guest_started=$SECONDS
    make -s dist || status=1
    scripts/guest/build-image || echo "The i686 suite cannot run: the 32-bit guest could not be built (the reason is above)."
  fi
  log="build/ctest-$preset.log"
  ctest --preset "$preset" </dev/null 2>&1 | tee "$log"
  [[ ${PIPESTATUS[0]} -eq 0 ]] || status=1
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  else
    status=1
  fi
  [[ $preset == guest ]] && echo "i686 suite: $((SECONDS - guest_started)) s"
done

echo
echo "Total: $passed passed, $failed failed"
exit $status
