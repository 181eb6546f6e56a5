#!/usr/bin/env bash
# make docs: pictures of the settings tool's window in German and in English
# for the README, taken under Wine on a virtual display.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

scripts/deps.sh || exit 1
cmake --preset win64 >/dev/null || exit 1
cmake --build --preset win64 --target pixbridgeinit -- -j2 | grep -Ev '^\[[0-9]+/[0-9]+\] ' || true
[[ ${PIPESTATUS[0]} -eq 0 ]] || { echo "build of pixbridgeinit failed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs "$work/de" "$work/en"
# German is the start language; the English panel comes from the file.
printf 'SPRACHE:1\r\n' >"$work/en/pixbridge.ini"

for language in de en; do
  scripts/screenshot-tool "$work/$language" "docs/pixbridgeinit-$language.png" >/dev/null || exit 1
  echo "docs/pixbridgeinit-$language.png"
done
