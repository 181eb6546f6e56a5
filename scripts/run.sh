#!/usr/bin/env bash
# make run: build, then start the settings tool with run/ as its working
# folder, so that its pixbridge.ini lives there. Without a display it starts a
# virtual one, saves a picture of the window as run/pixbridgeinit.png and ends
# the program.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

scripts/deps.sh || exit 1
for preset in win64 win32; do
  cmake --preset "$preset" >/dev/null || exit 1
  cmake --build --preset "$preset" -- -j2 | grep -Ev '^\[[0-9]+/[0-9]+\] ' || true
  [[ ${PIPESTATUS[0]} -eq 0 ]] || { echo "build of $preset failed"; exit 1; }
done
mkdir -p run
source scripts/wine-env.sh

# The shipped build is 32-bit. Whether it can run here is whether the 32-bit
# Wine loader, itself a 32-bit program, starts at all.
wine32=/usr/lib/wine/wine
if [[ -x $wine32 ]] && "$wine32" --version >/dev/null 2>&1; then
  wine=$wine32
  exe=$ROOT/build/win32/bin/pixbridgeinit.exe
else
  echo "This machine cannot run 32-bit Windows programs; starting the x86_64 build of the same sources instead."
  wine=$WINE64
  exe=$ROOT/build/win64/bin/pixbridgeinit.exe
fi

if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
  wine_start || exit 1
  echo "Starting $exe in run/"
  (cd run && exec "$wine" "$exe")
  status=$?
  wine_stop
  exit $status
fi

echo "No display: taking a picture of the window on a virtual one."
scripts/screenshot-tool run run/pixbridgeinit.png "$exe" >/dev/null || exit 1
echo "The window as it starts in run/: $ROOT/run/pixbridgeinit.png"
