#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: median and spread of every figure.
# Extra arguments go to every benchmark program (e.g. --benchmark_filter=Store).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUSROUTE_BUILD_BENCH=ON >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; exit 1; }
cmake --build build-release -j "$(nproc)" >"$out/build.log" 2>&1 || { cat "$out/build.log"; exit 1; }
for prog in build-release/bench/*Bench; do
  [ -x "$prog" ] || continue
  name=$(basename "$prog")
  "$prog" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" >/dev/null
done
python3 scripts/bench_table.py "$out"/*.json
