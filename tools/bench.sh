#!/usr/bin/env bash
# Runs each benchmark program under Wine; each prints its operation, its floor and their ratio.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
for b in build/win32/bench/*.exe; do
  [ -e "$b" ] || { echo "no benchmarks built yet"; exit 0; }
  out=$(mktemp)
  wine "$b" >"$out" 2>&1 || status=1
  cat "$out"; rm -f "$out"
done
exit $status
