#!/usr/bin/env bash
# Runs a command inside a private X display (Xvfb with openbox) and a persistent wineserver,
# then tears both down. Wine's services are started detached from every pipe first, so that
# CTest and pytest never wait on them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
# Wine's Recycle Bin is the desktop's trash folder under XDG_DATA_HOME: the session keeps its
# own, inside the build, so that tests neither fill nor read the user's.
export XDG_DATA_HOME="${TESSARIN_XDG_DATA_HOME:-$root/build/xdg-data}"
mkdir -p "$XDG_DATA_HOME"

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "${fifo:-}"
}
trap cleanup EXIT

if [ -z "${TESSARIN_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
  fifo="$(mktemp -u)"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r num <"$fifo"
  export DISPLAY=":$num"
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && break; sleep 0.1; done
fi

wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
"$@"
