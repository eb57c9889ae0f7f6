#!/usr/bin/env bash
# Runs each benchmark program under Wine; each prints its operation, its floor and their ratio
# (with the goal beside it where one is set). The run folders of the benchmarks that start the
# real program are made natively first (build/bench-data/). TESSARIN_EXE names another
# Tessarin.exe for those (an older build, to compare with).
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
python3 tools/bench_data.py build/bench-data || exit 1
TESSARIN_BENCH_DATA="$(winepath -w build/bench-data 2>/dev/null)"
export TESSARIN_BENCH_DATA
for b in build/win32/bench/*_bench.exe; do
  [ -e "$b" ] || { echo "no benchmarks built yet"; exit 0; }
  out=$(mktemp)
  wine "$b" >"$out" 2>&1 || status=1
  cat "$out"; rm -f "$out"
done
exit $status
