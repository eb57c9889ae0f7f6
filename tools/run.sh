#!/usr/bin/env bash
# Starts Tessarin from build/run/ (its data goes to build/run/data/). On a machine without a
# display it runs inside Xvfb and saves a screenshot to build/run/screenshot.png instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh
mkdir -p build/run
cp build/win32/app/Tessarin.exe build/run/Tessarin.exe
if [ -n "${DISPLAY:-}" ]; then
  cd build/run && exec wine Tessarin.exe
fi
echo "No display: running inside Xvfb for 8 seconds; see build/run/screenshot.png"
tools/session.sh bash -c '
  cd build/run
  wine Tessarin.exe >wine.log 2>&1 &
  sleep 8
  import -window root screenshot.png
'
