#!/usr/bin/env python3
"""Prints one table of median and spread from Google Benchmark JSON files."""
import json
import sys


def main(paths):
    rows = {}
    context = None
    for path in paths:
        with open(path) as f:
            text = f.read()
        # A program whose benchmarks a --benchmark_filter left out writes no JSON at all.
        if not text.strip():
            continue
        try:
            data = json.loads(text)
        except json.JSONDecodeError as e:
            print(f"bench_table: {path}: not benchmark JSON ({e}); left out", file=sys.stderr)
            continue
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
              f"Google Benchmark library built as {context.get('library_build_type')} (the code under test is Release)")
    print(f"{'benchmark':55} {'median':>12} {'stddev':>10} {'unit':>5}  counters (median)")
    for name, row in rows.items():
        med = row.get("median", float("nan"))
        dev = row.get("stddev", float("nan"))
        counters = ", ".join(f"{k}={v:.4g}" for k, v in sorted(row["counters"].items()))
        print(f"{name:55} {med:12.4g} {dev:10.3g} {row['unit']:>5}  {counters}")
    print_targets(rows)


TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def median_ms(rows, name):
    row = rows.get(name)
    if row is None or "median" not in row:
        return None
    return row["median"] * TO_MS.get(row["unit"], float("nan"))


def counter(rows, name, key):
    row = rows.get(name)
    return None if row is None else row["counters"].get(key)


def print_targets(rows):
    """Each figure of the performance budget against its target (see docs/performance.md)."""
    frame = median_ms(rows, "BM_CityFrame")
    bullet = median_ms(rows, "BM_CityFrameBulletOnly")
    separate = frame / bullet if frame is not None and bullet else None
    # Figures 1 and 2 come from runs seconds apart, and this machine drifts by more than the target's
    # margin in that time: the verdict goes by both runs timed in alternating blocks in one process.
    together = next((name for name in rows if name.split("/")[0] == "BM_CityFrameAgainstBulletAlone"), None)
    ratio = counter(rows, together, "ratio")
    launch = "BM_LaunchToFirstPlayableFrame/iterations:1/manual_time"
    floor = median_ms(rows, "BM_FloorFrame/kind:0/real_time")
    floor3 = median_ms(rows, "BM_FloorFrame/kind:1/real_time")
    q1 = median_ms(rows, "BM_RenderedFrame/quality:1/real_time")
    q3 = median_ms(rows, "BM_RenderedFrame/quality:3/real_time")
    q5 = median_ms(rows, "BM_RenderedFrame/quality:5/real_time")
    # What the rear-view mirror's pass adds to each rendered frame.
    mirror = {q: median_ms(rows, f"BM_RenderedFrameWithoutMirror/quality:{q}/real_time") for q in (1, 3, 5)}

    def less(value, part):
        return value - part if value is not None and part is not None else None

    def times(value, base):
        return value / base if value is not None and base else None
    figures = [
        ("1 city frame, 60 Hz, autopilot", frame, "ms", "<=", 0.25),
        ("2 same world, Bullet alone", bullet, "ms", None, None),
        ("2 ratio, both in one process, alternating", ratio, "x", "<=", 1.5),
        ("2 ratio (1) / (2) of the separate runs", separate, "x", None, None),
        ("3 level 3 played headless", counter(rows, "BM_LevelPlayedHeadless/level:3/real_time",
                                              "game_s_per_wall_s"), "x", ">=", 300),
        ("4 async load of NewCityLevel", median_ms(rows, "BM_AsyncLoadNewCityLevel/real_time"), "ms",
         "<=", 250),
        ("5 floor: empty frame, clear and present", floor, "ms", None, None),
        ("5 floor: quality-3 path, no geometry", floor3, "ms", None, None),
        ("5 rendered frame, quality 1", q1, "ms", "<=", 5),
        ("5   quality 1 / empty-frame floor", times(q1, floor), "x", None, None),
        ("5   quality 1, the mirror's share", less(q1, mirror[1]), "ms", None, None),
        ("5 rendered frame, quality 3",
         q3, "ms", "<=", 8),
        ("5   quality 3 / empty-frame floor", times(q3, floor), "x", None, None),
        ("5   quality 3, the mirror's share", less(q3, mirror[3]), "ms", None, None),
        ("5 rendered frame, quality 5 (first start)",
         q5, "ms", "<=", 16.7),
        ("5   quality 5 / empty-frame floor", times(q5, floor), "x", None, None),
        ("5   quality 5, the mirror's share", less(q5, mirror[5]), "ms", None, None),
        ("6 peak memory, busroute launched and played", counter(rows, launch, "peak_rss_MB"), "MB", "<=", 150),
        ("7 busroute launch to first playable frame", median_ms(rows, launch), "ms", "<=", 400),
        ("8 durable preference write", median_ms(rows, "BM_PreferenceStoreDurableWrite/real_time"), "ms", None,
         None),
    ]
    print()
    print(f"{'figure':42} {'value':>10} {'unit':>4}  {'target':>10}  verdict")
    for label, value, unit, op, target in figures:
        if value is None:
            print(f"{label:42} {'-':>10} {unit:>4}  {'':>10}  not measured")
            continue
        goal = f"{op} {target:g}" if op else "report"
        if op is None:
            verdict = ""
        else:
            met = value <= target if op == "<=" else value >= target
            verdict = "met" if met else "MISSED"
        print(f"{label:42} {value:10.4g} {unit:>4}  {goal:>10}  {verdict}")


if __name__ == "__main__":
    main(sys.argv[1:])
