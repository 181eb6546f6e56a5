# Sourced by the test and run scripts: a private Wine prefix, a virtual X
# display and a persistent wineserver, all started with their standard streams
# detached so that nothing Wine leaves running holds ctest's pipes open.
ROOT=${ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export WINEPREFIX="$ROOT/build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[[ -x $WINESERVER ]] || WINESERVER=$(command -v wineserver)

xvfb_pid=
holder_pid=
DESKTOP_HOLDER=$ROOT/build/win64/bin/desktop_holder.exe

display_start() {
  if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  local number
  read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# The prefix and its wineserver, on the display already started. Mostly
# waiting, so that it can run beside a build.
wine_prepare() {
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "Preparing the Wine prefix in $WINEPREFIX"
    "$WINE64" wineboot --init </dev/null >/dev/null 2>&1
  fi
  # wineboot returns before its services settle; this also waits until the
  # prefix answers. Our own Xvfb runs no window manager, so Wine must not
  # wait for one: otherwise it waits 2 s for an answer that never comes each
  # time a window is shown again. On a display of the user's, it has one.
  local managed=Y
  [[ -n $xvfb_pid ]] && managed=N
  "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f </dev/null >/dev/null 2>&1 || true
}

wine_start() {
  display_start || return 1
  wine_prepare
  desktop_hold_start && desktop_hold_wait
}

# Wine ends its desktop process a second after the last program using it, and
# the next window waits for a new one (20 s and more each on a busy machine).
# The holder (tests/rig) keeps the desktop in use until wine_stop. It is
# started, and waited for, in two steps, so that a build can run meanwhile.
holder_fd=
desktop_hold_start() {
  [[ -x $DESKTOP_HOLDER && -z $holder_pid ]] || return 0
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # Opened for reading and writing, so that the holder's end opens at once.
  exec {holder_fd}<>"$fifo"
  rm -f "$fifo"
  "$WINE64" "$DESKTOP_HOLDER" </dev/null >&"$holder_fd" 2>/dev/null &
  holder_pid=$!
}

desktop_hold_wait() {
  [[ -n $holder_fd ]] || return 0
  local line= deadline=$((SECONDS + 120))
  until read -r -t 1 line <&"$holder_fd"; do
    kill -0 "$holder_pid" 2>/dev/null && ((SECONDS < deadline)) || break
  done
  exec {holder_fd}<&-
  holder_fd=
  [[ ${line%$'\r'} == "desktop ready" ]] && return 0
  echo "The Wine desktop did not come up: ${line:-no answer in 120 s}" >&2
  return 1
}

wine_stop() {
  if [[ -n $holder_pid ]]; then
    kill "$holder_pid" 2>/dev/null || true
    wait "$holder_pid" 2>/dev/null || true
    holder_pid=
  fi
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
