#!/usr/bin/env bash
# Starts Tessarin from build/run/ (its data goes to build/run/data/). On a machine without a
# display it runs inside Xvfb and saves a screenshot to build/run/screenshot.png instead.
# The first time, when build/run/data does not exist, it is filled with a small demo catalogue
# of programs and folders that every Windows and Wine has (tools/demo_data/, kept in UTF-8 and
# written as GBK, the program's encoding; the file names stay UTF-8, as Wine keeps them).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh
mkdir -p build/run
if [ ! -e build/run/data ]; then
  mkdir build/run/data
  for f in tools/demo_data/*; do
    iconv -f UTF-8 -t GBK "$f" >"build/run/data/$(basename "$f")"
  done
fi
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
