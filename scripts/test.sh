#!/usr/bin/env bash
# Sets up, builds and runs every test:
#  1. Release build (gcc): model, platform, widget and X tests, fuzz seed replays;
#  2. ASan + UBSan build (clang) of the model and platform code: its tests,
#     then every fuzz target for a bounded time from its seed corpus.
# Ends with one summary line.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/scripts/setup.sh" || exit 1

fuzz_seconds=${ZELTO_FUZZ_SECONDS:-20}
jobs=$(nproc)
passed=0
failed=0
failures=()

# ctest_run <build dir> <name>: runs ctest and adds its counts to the totals.
ctest_run() {
  local dir=$1 name=$2 log
  log=$(mktemp)
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 2>&1 | tee "$log"
  local total bad
  total=$(grep -oE 'tests failed out of [0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  bad=$(grep -oE '[0-9]+ tests failed out of' "$log" | grep -oE '^[0-9]+' || echo 0)
  if ! grep -q 'tests failed out of' "$log"; then
    failures+=("$name: ctest did not run"); failed=$((failed + 1))
  fi
  passed=$((passed + total - bad)); failed=$((failed + bad))
  [[ $bad -gt 0 ]] && failures+=("$name: $bad ctest failures")
  rm -f "$log"
}

echo "== release build"
if "$top/scripts/build.sh" build/release -DCMAKE_BUILD_TYPE=Release; then
  ctest_run build/release release
else
  failures+=("release: build failed"); failed=$((failed + 1))
fi

echo "== sanitizer build"
if "$top/scripts/build.sh" build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
     -DZELTO_BUILD_UI=OFF -DZELTO_SANITIZE=ON -DZELTO_FUZZ=ON -DZELTO_BENCH=OFF; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest_run build/asan asan

  echo "== fuzzing, ${fuzz_seconds}s per target"
  fuzzlog=build/asan/fuzz-logs
  rm -rf "$fuzzlog"; mkdir -p "$fuzzlog"
  for exe in build/asan/fuzz/fuzz_*; do
    [[ -x "$exe" ]] || continue
    name=${exe##*/fuzz_}
    work=$(mktemp -d)
    [[ -d fuzz/corpus/$name ]] && cp -r "fuzz/corpus/$name/." "$work/"
    echo "$exe $work $name"
  done | xargs -P "$jobs" -L 1 bash -c '
      "$0" -max_total_time='"$fuzz_seconds"' -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$1" \
        > '"$fuzzlog"'/"$2".log 2>&1 && echo "fuzz $2: ok" || { echo "fuzz $2: FAILED"; tail -n 40 '"$fuzzlog"'/"$2".log; }
      rm -rf "$1"' | tee "$fuzzlog/summary"
  fp=$(grep -c ': ok$' "$fuzzlog/summary" || true)
  ff=$(grep -c ': FAILED$' "$fuzzlog/summary" || true)
  passed=$((passed + fp)); failed=$((failed + ff))
  [[ $ff -gt 0 ]] && failures+=("fuzz: $ff targets failed")
else
  failures+=("asan: build failed"); failed=$((failed + 1))
fi

for f in "${failures[@]}"; do echo "FAILED: $f"; done
echo "summary: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
