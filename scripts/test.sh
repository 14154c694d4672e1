#!/usr/bin/env bash
# Sets up the machine, builds every layer and runs every test: once in a normal build, then again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DBUSROUTE_WERROR="$werror" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}

echo "== build and test =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The level loader's fuzz target (libFuzzer needs clang): a short run from the seed corpus, on a
# copy so the inputs it finds stay out of the repository.
if command -v clang++ >/dev/null 2>&1; then
  echo "== fuzz the bus-stop level loader for ${BUSROUTE_FUZZ_SECONDS:-45} s =="
  cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j "$jobs"
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  cp fuzz/corpus/within_city/* "$corpus/"
  build-fuzz/within_city_fuzz -max_total_time="${BUSROUTE_FUZZ_SECONDS:-45}" -max_len=40000 \
    -artifact_prefix=build-fuzz/ "$corpus" \
    2>&1 | tail -n 3
  # libFuzzer exits non-zero and leaves the input that broke the loader in build-fuzz/.
  test "${PIPESTATUS[0]}" -eq 0
else
  echo "== clang++ not installed: the level loader's fuzz target is not built =="
fi

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DBUSROUTE_SANITIZE=ON -DBUSROUTE_BUILD_BENCH=OFF
