#!/usr/bin/env python3
"""Writes assets/levels/city_to_city.json: the roads between the towns of "CitytoCityNew" and the ten
journeys driven on them. Run it after changing the road network or a journey; the game reads only
the JSON.

Coordinates are metres, x east, z north, y up (the land is flat); a heading is degrees about y,
0 north (+z), 90 east (+x). Buses drive on the left (their doors are on the left), LANE metres left
of a road's centre line, and the stops are at the left kerb.
"""
import json
import math
import pathlib

LANE = 2.0
ROAD_WIDTH = 9.0


def curve(a, c, b, n=10):
    """Points from a to b bending towards c (a quadratic curve), a excluded."""
    out = []
    for k in range(1, n + 1):
        t = k / n
        out.append(tuple((1 - t) ** 2 * a[i] + 2 * t * (1 - t) * c[i] + t * t * b[i] for i in range(2)))
    return out


# Nodes of the network.
N = {
    "AshfordWest": (-240.0, 0.0), "AshfordCross": (0.0, 0.0), "AshfordEastGate": (170.0, 0.0),
    "AshfordNorth": (0.0, 170.0), "AshfordSouth": (0.0, -170.0),
    "BendWest": (330.0, 0.0), "OakfieldBend": (470.0, 120.0), "MillbrookJunction": (620.0, 120.0),
    "Millbrook": (620.0, 380.0), "BendEast": (760.0, 0.0), "BridgeWest": (820.0, 0.0),
    "BridgeEast": (880.0, 0.0), "BrookmereWestGate": (960.0, 0.0), "BrookmereCross": (1100.0, 0.0),
    "BrookmereEast": (1300.0, 0.0), "BrookmereNorth": (1100.0, 170.0), "BrookmereSouth": (1100.0, -170.0),
    "OldRoadEast": (800.0, -280.0), "OldRoadWest": (300.0, -280.0),
}

# Roads: centre lines as polylines between nodes (curves drawn as many short straights).


CURVES = {
    ("BendWest", "OakfieldBend"): (410.0, 0.0),
    ("MillbrookJunction", "BendEast"): (700.0, 120.0),
    ("AshfordSouth", "OldRoadWest"): (0.0, -280.0),
    ("OldRoadEast", "BrookmereSouth"): (1100.0, -280.0),
}

EDGES = [
    ("AshfordWest", "AshfordCross"), ("AshfordCross", "AshfordEastGate"), ("AshfordNorth", "AshfordCross"),
    ("AshfordCross", "AshfordSouth"), ("AshfordEastGate", "BendWest"), ("BendWest", "OakfieldBend"),
    ("OakfieldBend", "MillbrookJunction"), ("MillbrookJunction", "Millbrook"), ("MillbrookJunction", "BendEast"),
    ("BendEast", "BridgeWest"), ("BridgeWest", "BridgeEast"), ("BridgeEast", "BrookmereWestGate"),
    ("BrookmereWestGate", "BrookmereCross"), ("BrookmereCross", "BrookmereEast"),
    ("BrookmereNorth", "BrookmereCross"), ("BrookmereCross", "BrookmereSouth"),
    ("AshfordSouth", "OldRoadWest"), ("OldRoadWest", "OldRoadEast"), ("OldRoadEast", "BrookmereSouth"),
]
HIGHWAY = {("AshfordEastGate", "BendWest"), ("BendWest", "OakfieldBend"), ("OakfieldBend", "MillbrookJunction"),
           ("MillbrookJunction", "BendEast"), ("BendEast", "BridgeWest"), ("BridgeEast", "BrookmereWestGate"),
           ("OldRoadWest", "OldRoadEast")}


def polyline(route):
    pts = [N[route[0]]]
    for a, b in zip(route, route[1:]):
        if (a, b) in CURVES:
            seg = curve(N[a], CURVES[(a, b)], N[b], 12)
        elif (b, a) in CURVES:
            seg = list(reversed([N[b]] + curve(N[b], CURVES[(b, a)], N[a], 12)))[1:]
        else:
            seg = [N[b]]
        pts += seg
    return pts


def left_lane(pts):
    out = []
    for i, p in enumerate(pts):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, len(pts) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        l = math.hypot(dx, dz)
        out.append((p[0] - dz / l * LANE, p[1] + dx / l * LANE))
    return out


def along(pts):
    s = [0.0]
    for a, b in zip(pts, pts[1:]):
        s.append(s[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    return s


def point_at(pts, dist):
    s = along(pts)
    for i in range(1, len(pts)):
        if s[i] >= dist:
            t = (dist - s[i - 1]) / (s[i] - s[i - 1])
            a, b = pts[i - 1], pts[i]
            heading = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360.0
            return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])), heading, i
    raise ValueError("past the end")


def v3(p):
    return [round(p[0], 2), 0.0, round(p[1], 2)]


STATIONS = {
    "Ashford Central": "AshfordWest", "Ashford East": "AshfordEastGate", "Ashford North": "AshfordNorth",
    "Ashford South": "AshfordSouth", "Millbrook": "Millbrook", "Brookmere West": "BrookmereWestGate",
    "Brookmere Central": "BrookmereNorth", "Brookmere East": "BrookmereEast", "Brookmere South": "BrookmereSouth",
}

# (route through the nodes, start metres along, stop metres along, stop name, finish metres before the end,
#  finish station, cash, passengers, boarding figures)
JOURNEYS = [
    (["AshfordWest", "AshfordCross", "AshfordEastGate"], 20, 200, "Market Square", 20, "Ashford East", 300, 8, 2),
    (["AshfordSouth", "AshfordCross", "AshfordEastGate", "BendWest"], 20, 220, "Ashford Library", 12, "Ashford East", 350, 9, 2),
    (["AshfordEastGate", "BendWest", "OakfieldBend", "MillbrookJunction", "Millbrook"], 10, 330, "Oakfield Lane", 20, "Millbrook", 450, 11, 3),
    (["Millbrook", "MillbrookJunction", "BendEast", "BridgeWest", "BridgeEast", "BrookmereWestGate", "BrookmereCross", "BrookmereNorth"],
     20, 380, "River Farm", 20, "Brookmere Central", 550, 12, 3),
    (["AshfordWest", "AshfordCross", "AshfordEastGate", "BendWest", "OakfieldBend", "MillbrookJunction", "BendEast",
      "BridgeWest", "BridgeEast", "BrookmereWestGate"], 20, 560, "Oakfield Lane", 20, "Brookmere West", 650, 14, 3),
    (["BrookmereEast", "BrookmereCross", "BrookmereWestGate", "BridgeEast", "BridgeWest", "BendEast", "MillbrookJunction",
      "OakfieldBend", "BendWest", "AshfordEastGate", "AshfordCross"], 20, 640, "Oakfield Lane", 170, "Ashford East", 700, 15, 3),
    (["AshfordNorth", "AshfordCross", "AshfordEastGate", "BendWest", "OakfieldBend", "MillbrookJunction", "Millbrook"],
     20, 400, "Windmill Corner", 20, "Millbrook", 750, 15, 4),
    (["Millbrook", "MillbrookJunction", "OakfieldBend", "BendWest", "AshfordEastGate", "AshfordCross", "AshfordSouth"],
     20, 330, "Oakfield Lane", 20, "Ashford South", 800, 16, 4),
    (["AshfordSouth", "AshfordCross", "AshfordEastGate", "BendWest", "OakfieldBend", "MillbrookJunction", "BendEast",
      "BridgeWest", "BridgeEast", "BrookmereWestGate", "BrookmereCross", "BrookmereSouth"], 20, 720, "Elm Halt", 20,
     "Brookmere South", 900, 18, 4),
    (["BrookmereNorth", "BrookmereCross", "BrookmereSouth", "OldRoadEast", "OldRoadWest", "AshfordSouth",
      "AshfordCross", "AshfordWest"], 20, 700, "Old Mill", 20, "Ashford Central", 1000, 20, 4),
]


def main():
    roads = []
    for a, b in EDGES:
        pts = polyline([a, b])
        roads.append({"name": a + "-" + b, "width": ROAD_WIDTH, "guardRails": (a, b) in HIGHWAY,
                      "bridge": (a, b) == ("BridgeWest", "BridgeEast"), "points": [v3(p) for p in pts]})
    levels = []
    for n, (route, start, stopAt, stopName, finishBack, station, cash, passengers, waiting) in enumerate(JOURNEYS, 1):
        lane = left_lane(polyline(route))
        total = along(lane)[-1]
        spawn, spawnHeading, i0 = point_at(lane, start)
        mark, stopHeading, _ = point_at(lane, stopAt)
        finish, finishHeading, _ = point_at(lane, total - finishBack)
        path = [spawn] + [p for p in lane[i0:] if along(lane)[lane.index(p)] < total - finishBack - 0.5] + [finish]
        length = total - finishBack - start
        timer = 10 * math.ceil((length / 8.33 * 1.15 + 35) * 1.6 / 10)
        levels.append({
            "level": n, "Timer": float(timer), "Cash": cash, "Passengers": passengers,
            "spawn": {"position": v3(spawn), "heading": round(spawnHeading, 2)},
            "stop": {"name": stopName, "mark": v3(mark), "heading": round(stopHeading, 2), "waiting": waiting},
            "finish": {"station": station, "mark": v3(finish), "heading": round(finishHeading, 2), "figures": 4},
            "path": [v3(p) for p in path],
        })
    stations = [{"name": s, "position": v3(N[node])} for s, node in STATIONS.items()]
    towns = [{"name": "Ashford", "centre": [0.0, 0.0, 0.0]}, {"name": "Brookmere", "centre": [1100.0, 0.0, 0.0]},
             {"name": "Millbrook", "centre": [620.0, 0.0, 420.0]}]
    out = {"towns": towns, "stations": stations, "roads": roads, "levels": levels}
    target = pathlib.Path(__file__).resolve().parent.parent / "assets" / "levels" / "city_to_city.json"
    target.write_text(json.dumps(out, indent=1) + "\n")
    for lv in levels:
        print(lv["level"], lv["Timer"], len(lv["path"]))


if __name__ == "__main__":
    main()
