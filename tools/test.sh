#!/usr/bin/env bash
# The include-direction check, the three test levels, then the release zip. Each runs even when an earlier one failed; the summaries come last.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mkdir -p build/artifacts
summary=()
failed=0

echo "== include direction (and the check's own test on planted includes)"
if tools/check_includes.py >build/artifacts/includes.log 2>&1; then r=0; else r=1; fi
cat build/artifacts/includes.log
if /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/includes >build/artifacts/includes_test.log 2>&1; then t=0; else t=1; fi
tail -1 build/artifacts/includes_test.log
summary+=("includes:    $(tail -1 build/artifacts/includes.log); its test: $(tail -1 build/artifacts/includes_test.log)")
failed=$((failed | r | t))

echo "== native tests"
if (cd build/native && ctest --output-on-failure -j "$(nproc)") >build/artifacts/native.log 2>&1; then r=0; else r=1; fi
grep -E 'tests passed|\(Failed\)|\*\*\*' build/artifacts/native.log | tail -20
summary+=("native:      $(grep -E 'tests passed' build/artifacts/native.log | tail -1)")
failed=$((failed | r))

echo "== Windows tests (Wine) and end-to-end tests (Xvfb, Wine, xdotool)"
tools/session.sh bash -c '
  cd "'"$root"'"
  if (cd build/win32 && ctest --output-on-failure) >build/artifacts/windows.log 2>&1; then echo 0 >build/artifacts/windows.rc; else echo 1 >build/artifacts/windows.rc; fi
  if /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/e2e >build/artifacts/e2e.log 2>&1; then echo 0 >build/artifacts/e2e.rc; else echo 1 >build/artifacts/e2e.rc; fi
'
grep -E 'tests passed|\(Failed\)|\*\*\*' build/artifacts/windows.log | tail -20
tail -25 build/artifacts/e2e.log
summary+=("Windows:     $(grep -E 'tests passed' build/artifacts/windows.log | tail -1)")
summary+=("end-to-end:  $(tail -1 build/artifacts/e2e.log)")
failed=$((failed | $(cat build/artifacts/windows.rc 2>/dev/null || echo 1) | $(cat build/artifacts/e2e.rc 2>/dev/null || echo 1)))

echo "== release zip (make dist, then a second build of the exe from scratch; the two zips compared)"
if /usr/bin/python3 -m pytest -q -p no:cacheprovider tests/dist >build/artifacts/dist.log 2>&1; then r=0; else r=1; fi
tail -15 build/artifacts/dist.log
summary+=("release zip: $(tail -1 build/artifacts/dist.log)")
failed=$((failed | r))

echo
echo "== summary (logs and screenshots in build/artifacts/)"
printf '%s\n' "${summary[@]}"
exit $failed
