#!/usr/bin/env bash
# make docs: pictures of the settings tool's window and of the checker's
# window, each in German and in English, for the README, taken under Wine on
# a virtual display.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

scripts/deps.sh || exit 1
cmake --preset win64 >/dev/null || exit 1
cmake --build --preset win64 --target pixbridgeinit vordhaven-check start_without_handles -- -j2 \
  | grep -Ev '^\[[0-9]+/[0-9]+\] ' || true
[[ ${PIPESTATUS[0]} -eq 0 ]] || { echo "build of the programs failed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs "$work/de" "$work/en"
# German is the start language; the English panel comes from the file.
printf 'SPRACHE:1\r\n' >"$work/en/pixbridge.ini"

for language in de en; do
  scripts/screenshot-tool "$work/$language" "docs/pixbridgeinit-$language.png" >/dev/null || exit 1
  echo "docs/pixbridgeinit-$language.png"
done

# The checker over the installation the build accepts, with a game file
# missing and a MOD file changed. Its language is Windows' own, which Wine
# takes from the locale.
installation=$(sed -n 's/^VORDHAVEN_ACCEPTED_INSTALLATION:INTERNAL=//p' build/win64/CMakeCache.txt)
[[ -n $installation && -d $installation ]] || { echo "no installation in build/win64"; exit 1; }
# On Wine's drive C:, so that the window shows the folder a player has.
game=$ROOT/build/wineprefix/drive_c/Games/Vordhaven
rm -rf "$game"
mkdir -p "$game"
trap 'rm -rf "$work" "$game"' EXIT
cp "$installation"/* "$game/"
rm "$game/D2gfx.dll"
printf 'x' >>"$game/Vordhaven.mpq"
for language in de en; do
  locale=de_DE.UTF-8
  [[ $language == en ]] && locale=en_US.UTF-8
  LC_ALL=$locale scripts/screenshot-tool "$game" "docs/vordhaven-check-$language.png" \
    "$ROOT/build/win64/bin/vordhaven-check.exe" 900x700 >/dev/null || exit 1
  echo "docs/vordhaven-check-$language.png"
done
