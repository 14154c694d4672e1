#!/usr/bin/env python3
"""Prints one table of median and spread from Google Benchmark JSON files."""
import json
import sys


def main(paths):
    rows = {}
    context = None
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        context = context or data.get("context", {})
        for b in data.get("benchmarks", []):
            if b.get("run_type") != "aggregate":
                continue
            name = b["run_name"]
            row = rows.setdefault(name, {"unit": b.get("time_unit", "ns"), "counters": {}})
            agg = b["aggregate_name"]
            row[agg] = b["real_time"]
            for key, value in b.items():
                if key in ("real_time", "cpu_time", "iterations", "repetitions", "threads",
                           "repetition_index", "family_index", "per_family_instance_index",
                           "time_unit", "name", "run_name", "run_type", "aggregate_name",
                           "aggregate_unit"):
                    continue
                if isinstance(value, (int, float)) and agg == "median":
                    row["counters"][key] = value
    if context:
        print(f"machine: {context.get('num_cpus')} cpus at {context.get('mhz_per_cpu')} MHz, "
              f"build {context.get('library_build_type')}")
    print(f"{'benchmark':55} {'median':>12} {'stddev':>10} {'unit':>5}  counters (median)")
    for name, row in rows.items():
        med = row.get("median", float("nan"))
        dev = row.get("stddev", float("nan"))
        counters = ", ".join(f"{k}={v:.4g}" for k, v in sorted(row["counters"].items()))
        print(f"{name:55} {med:12.4g} {dev:10.3g} {row['unit']:>5}  {counters}")


if __name__ == "__main__":
    main(sys.argv[1:])
