#!/usr/bin/env bash
# Fuzzes every pure parser and rule set with libFuzzer under the address and undefined-behaviour
# sanitizers, FUZZ_SECONDS (default 60) per target, one target at a time.
#
#   tools/fuzz.sh [TARGET...]       (make fuzz runs them all; names as in tests/fuzz/targets/)
#
# Seeds come from tests/fuzz/corpus/<target>/; what a run learns stays in build/fuzz/corpus/.
# Every finding (a crash, a sanitizer report, a broken property, a timeout) is written to
# tests/fuzz/found/<target>/, where the native tests replay it from then on: fix the fault, keep
# the file. The run fails when any target found something.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-2}
out=build/fuzz
src=$out/src

tools/setup.sh fuzz || exit 1

# 1. The sources with their GBK literals written as escapes, for clang.
files=$(git ls-files -- platform icons catalogue launcher shell editors app tests/fuzz | grep -E '\.(cpp|h)$|CMakeLists\.txt$')
python3 tools/gbk_literals.py . "$src" $files || exit 1

# 2. The fuzz build (clang, libFuzzer, sanitizers).
cmake -S tests/fuzz -B $out/build -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
      -DTESSARIN_SOURCES="$root/$src" -DTESSARIN_PINYIN_GENERATOR="$root/tools/gen_pinyin.py" >/dev/null || exit 1
cmake --build $out/build -j "$jobs" >$out/build.log 2>&1 || { tail -30 $out/build.log; exit 1; }

# 3. Proof that the escapes hold the bytes g++ makes of the originals: every compiled file, built
#    by g++ from the original with -fexec-charset=GBK and from the copy with the default charset,
#    gives the same object, section by section.
prove() {
  local f=$1 tmp a b
  tmp=$(mktemp -d)
  (cd "$root" && g++ -std=c++17 -O0 -I. -finput-charset=UTF-8 -fexec-charset=GBK -c "$f" -o "$tmp/a.o") &&
    (cd "$root/$src" && g++ -std=c++17 -O0 -I. -c "$f" -o "$tmp/b.o") || { rm -rf "$tmp"; return 1; }
  a=$(objdump -s "$tmp/a.o" | sed 1,2d)
  b=$(objdump -s "$tmp/b.o" | sed 1,2d)
  rm -rf "$tmp"
  if [ -z "$a" ] || [ "$a" != "$b" ]; then echo "fuzz: the escaped copy of $f compiles to other bytes" >&2; return 1; fi
}
export -f prove
export root src
if ! xargs -a $out/build/compiled_sources.txt -P "$jobs" -I{} bash -c 'prove "$@"' _ {}; then exit 1; fi
echo "fuzz: $(wc -l <$out/build/compiled_sources.txt) sources compile to the same bytes from their escaped copies"

# 4. Each target for $seconds seconds.
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p $out/logs
status=0
printf '%-16s %12s %9s\n' target runs findings >$out/summary.txt
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "tests/fuzz/found/$t"
  before=$(ls "tests/fuzz/found/$t" | wc -l)
  "$out/build/fuzz_$t" "$out/corpus/$t" "tests/fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 -artifact_prefix="tests/fuzz/found/$t/" \
      >"$out/logs/$t.log" 2>&1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || echo '?')
  found=$(( $(ls "tests/fuzz/found/$t" | wc -l) - before ))
  printf '%-16s %12s %9s\n' "$t" "${runs:-?}" "$found" >>$out/summary.txt
  [ "$found" -eq 0 ] || status=1
  rmdir "tests/fuzz/found/$t" 2>/dev/null
done
cat $out/summary.txt
[ $status -eq 0 ] || echo "fuzz: findings are in tests/fuzz/found/ (logs in $out/logs/)"
exit $status
