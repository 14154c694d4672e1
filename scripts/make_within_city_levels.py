#!/usr/bin/env python3
"""Writes assets/levels/within_city.json, the ten bus-stop levels, from the routes below.

Each route is a walk over the city's street grid (junction (i, j) lies at x = -60 + 60 i,
z = -60 + 60 j), with the segments (by index along the walk) that hold a stop. The bus drives in
the lane on its door side, 3.5 m from the road's middle; at a stop it pulls in to the kerb bay
(the right bay, by the shelter) and the wrong bay covers the traffic lane it came along in, where a
bus that does not pull in stops. The finish lies in the lane of the last segment.

Run it after changing a route, then play the levels (NewCityLevelPlay) to check the countdowns:
  python3 scripts/make_within_city_levels.py
"""
import json
import math
import os
import sys

GRID = 60.0
FIRST = -60.0
LANE = 3.5          # lane middle from the road's middle, metres
KERB_BAY = 5.4      # right bay middle from the road's middle
WRONG_BAY = 1.9     # wrong bay middle from the road's middle
BAY_BEHIND = 9.0    # the bays' triggers lie this far behind the halt mark (the parking ray)
MARK_AT = 36.0      # stop and finish marks, metres into their segment
PULL_IN_AT = 26.0   # where the bus is at the kerb before a stop
LEAVE_AT = 42.0     # the bus leaves the kerb here when it goes straight on
BACK_IN_LANE = 52.0
SPAWN_AT = 8.0
BUS_DOORS = [4.5, 5.4, 4.4]   # front door ahead of the bus's middle, per bus of the garage (length / 2 - 1.2)

STREETS_X = ["Harbour Avenue", "Mill Avenue", "Elm Avenue", "Park Avenue", "Castle Avenue"]
STREETS_Z = ["Quay Street", "Station Road", "Market Street", "Chapel Street", "School Lane",
             "Bridge Street", "High Street", "Church Street", "Garden Row", "King Street",
             "Orchard Road", "Hill Street", "North Road"]

# level: (countdown s, route junctions, segments with a stop,
#         per stop (waiting, frontDoor, boarding, cash))
LEVELS = [
    (84, [(1, 1), (1, 2), (1, 3), (2, 3)], [1], [(3, 1, 3, 40)]),
    (75, [(3, 0), (3, 1), (2, 1), (2, 2)], [1], [(4, 2, 4, 20)]),
    (120, [(0, 2), (0, 3), (0, 4), (1, 4), (1, 5), (2, 5)], [1, 3], [(2, 3, 5, 40), (3, 4, 3, 50)]),
    (125, [(4, 2), (4, 3), (3, 3), (3, 4), (3, 5), (4, 5)], [1, 3], [(3, 4, 6, 20), (4, 0, 4, 30)]),
    (160, [(1, 6), (1, 7), (2, 7), (2, 6), (3, 6), (3, 7), (4, 7)], [1, 3, 4],
     [(4, 0, 2, 40), (2, 1, 5, 50), (3, 2, 3, 20)]),
    (150, [(0, 9), (0, 8), (0, 7), (1, 7), (1, 8), (2, 8), (2, 9)], [1, 3, 4],
     [(2, 1, 3, 20), (3, 2, 6, 30), (4, 3, 4, 40)]),
    (195, [(4, 8), (4, 9), (3, 9), (3, 10), (2, 10), (2, 11), (1, 11), (1, 10), (0, 10)], [1, 3, 4, 6],
     [(3, 2, 4, 40), (4, 3, 2, 50), (2, 4, 5, 20), (3, 0, 3, 30)]),
    (210, [(2, 0), (1, 0), (0, 0), (0, 1), (1, 1), (2, 1), (2, 0), (3, 0), (4, 0), (4, 1)], [1, 3, 4, 5, 7],
     [(4, 3, 5, 20), (2, 4, 3, 30), (3, 0, 6, 40), (4, 1, 4, 50), (2, 2, 2, 20)]),
    (215, [(4, 10), (4, 11), (4, 12), (3, 12), (3, 11), (2, 11), (2, 12), (1, 12), (0, 12), (0, 11)],
     [1, 2, 3, 4, 5, 6],
     [(2, 4, 6, 40), (3, 0, 4, 50), (4, 1, 2, 20), (2, 2, 5, 30), (3, 3, 3, 40), (4, 4, 6, 50)]),
    (240, [(4, 3), (4, 4), (4, 5), (4, 6), (3, 6), (3, 5), (2, 5), (2, 4), (1, 4), (1, 3), (0, 3)],
     [1, 3, 4, 5, 6, 7, 8],
     [(3, 0, 2, 20), (4, 1, 5, 30), (2, 2, 3, 40), (3, 3, 6, 50), (4, 4, 4, 20), (2, 0, 2, 30),
      (3, 1, 5, 40)]),
]

# Road-works barriers beside the route (x, z), under the obstacle rule: the first touch is forgiven.
ROAD_WORKS = {3: [(-59.5, 100.0)], 6: [(-60.5, 440.0)], 9: [(180.5, 575.0), (180.5, 600.0)]}


def junction(n):
    return (FIRST + GRID * n[0], FIRST + GRID * n[1])


def add(a, b, k=1.0):
    return (a[0] + b[0] * k, a[1] + b[1] * k)


def r2(p):
    return [round(p[0], 2), 0.0, round(p[1], 2)]


def heading(d):
    return round(math.degrees(math.atan2(d[0], d[1])) % 360.0, 2)


def street(a, b):
    return STREETS_X[a[0]] if a[0] == b[0] else STREETS_Z[a[1]]


def cross_street(a, b):
    # The street met at junction b.
    return STREETS_Z[b[1]] if a[0] == b[0] else STREETS_X[b[0]]


def between(a, b):
    # "between Mill and Elm": the two streets that end the block, without "Avenue" and the like.
    ends = [STREETS_Z[n[1]] if a[0] == b[0] else STREETS_X[n[0]] for n in (a, b)]
    return "between " + " and ".join(e.rsplit(" ", 1)[0] for e in ends)


NAMES_USED = set()


def unique(name, fallback):
    # Every stop and terminal has a name of its own, as a player reads it on the HUD.
    chosen = name if name not in NAMES_USED else fallback
    if chosen in NAMES_USED:
        sys.exit(f"two places are both called {chosen}")
    NAMES_USED.add(chosen)
    return chosen


def build(number, timer, nodes, stop_segments, stop_values):
    segs = list(zip(nodes, nodes[1:]))
    dirs = []
    for a, b in segs:
        di, dj = b[0] - a[0], b[1] - a[1]
        if abs(di) + abs(dj) != 1:
            sys.exit(f"level {number}: {a} to {b} is not one block")
        dirs.append((float(di), float(dj)))
    for x, y in zip(dirs, dirs[1:]):
        if x[0] == -y[0] and x[1] == -y[1]:
            sys.exit(f"level {number}: the route turns back on itself")

    def kerb(d):  # the bus's door side
        return (-d[1], d[0])

    def at(s, i, lateral):
        return add(add(junction(segs[i][0]), dirs[i], s), kerb(dirs[i]), lateral)

    path = [at(SPAWN_AT, 0, LANE)]
    stops = []
    for i in range(len(segs)):
        d = dirs[i]
        turned_in = i > 0 and dirs[i - 1] != d
        turns_out = i + 1 < len(segs) and dirs[i + 1] != d
        if i in stop_segments:
            if not turned_in:
                path.append(at(14.0, i, LANE))
            path.append(at(PULL_IN_AT, i, KERB_BAY))
            mark = at(MARK_AT, i, KERB_BAY)
            path.append(mark)
            if not turns_out:
                path.append(at(LEAVE_AT, i, KERB_BAY))
                path.append(at(BACK_IN_LANE, i, LANE))
            k = len(stops)
            waiting, front, boarding, cash = stop_values[k]
            kd = kerb(d)
            right_bay = add(mark, d, -BAY_BEHIND)
            stops.append({
                "name": f"BusStop{k + 1}",
                "position": r2(mark),
                "heading": heading(d),
                "rightBay": r2(right_bay),
                "wrongBay": r2(add(right_bay, kd, WRONG_BAY - KERB_BAY)),
                "station": unique(f"{street(*segs[i])} at {cross_street(*segs[i])}",
                                  f"{street(*segs[i])} {between(*segs[i])}"),
                "route": f"Route {number}-{k + 1}",
                "waiting": waiting,
                "busTargets": [r2(add(add(mark, kd, 2.2), d, door)) for door in BUS_DOORS],
                "dropTarget": r2(add(add(mark, kd, 4.0), d, -2.0)),
                "frontDoor": front,
                "boarding": boarding,
                "cash": cash,
                "mark": r2(mark),
            })
        if i + 1 == len(segs):
            mark = at(MARK_AT, i, LANE)
            path.append(mark)
            path.append(at(56.0, i, LANE))
            finish = {
                "position": r2(at(MARK_AT, i, 0.0)),
                "heading": heading(d),
                "figures": 3,
                "station": unique(f"{street(*segs[i])} Terminal",
                                  f"{street(*segs[i])} Terminal at {cross_street(*segs[i])}"),
                "route": f"Route {number}-finish",
                "mark": r2(mark),
            }
        elif turns_out:
            # Where the two lanes cross in the junction.
            j = junction(segs[i][1])
            path.append(add(add(j, kerb(d), LANE), kerb(dirs[i + 1]), LANE))
    if len(stops) != len(stop_values):
        sys.exit(f"level {number}: {len(stop_values)} stop values for {len(stops)} stops")
    level = {
        "level": number,
        "Timer": float(timer),
        "busStopsInLevel": len(stops),
        "walkingSpeed": 1.5,
        "spawn": {"position": r2(path[0]), "heading": heading(dirs[0])},
        "stops": stops,
        "finish": finish,
        "path": [r2(p) for p in path],
    }
    if number in ROAD_WORKS:
        level["roadWorks"] = [r2(p) for p in ROAD_WORKS[number]]
    return level, {frozenset(segs[i]) for i in stop_segments}


def main():
    levels, seen = [], {}
    for n, (timer, nodes, stop_segments, values) in enumerate(LEVELS, start=1):
        level, stop_streets = build(n, timer, nodes, stop_segments, values)
        for s in stop_streets:
            if s in seen:
                sys.exit(f"levels {seen[s]} and {n} both stop on the block {sorted(s)}")
            seen[s] = n
        levels.append(level)
    out = {"city": {"grid": GRID, "blocksX": 4, "blocksZ": 12}, "buses": 3, "levels": levels}
    path = os.path.join(os.path.dirname(__file__), "..", "assets", "levels", "within_city.json")
    with open(path, "w") as f:
        json.dump(out, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
