#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: median and spread of every figure, then
# each figure against its target. The render benchmark draws under a private Xvfb with Mesa's
# software renderer (skipped, and said so, when Xvfb is not installed).
# Extra arguments go to every benchmark program (e.g. --benchmark_filter=Store). JOBS limits the
# build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
out=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUSROUTE_BUILD_BENCH=ON >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; exit 1; }
cmake --build build-release -j "${JOBS:-$(nproc)}" >"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }

# Xvfb picks a free display itself and writes its number to fd 3.
start_xvfb() {
  command -v Xvfb >/dev/null || return 1
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$out/display" ] && return 0
    sleep 0.1
  done
  return 1
}

for prog in build-release/bench/*Bench; do
  [ -x "$prog" ] || continue
  name=$(basename "$prog")
  display=()
  if [[ $name == *RenderBench ]]; then
    if [ -z "$xvfb_pid" ] && ! start_xvfb; then
      echo "($name skipped: Xvfb is not installed or did not start)"
      continue
    fi
    display=(DISPLAY=":$(tr -d ' \n' <"$out/display")" LIBGL_ALWAYS_SOFTWARE=1)
  fi
  env "${display[@]}" "$prog" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >/dev/null
done
python3 scripts/bench_table.py "$out"/*.json
