#!/usr/bin/env python3
"""Writes assets/levels/parking.json: the twenty parking levels of "Free Ride".

Each level has its own lot of the parking ground (rows of five, 90 m apart); positions below are
relative to the lot's centre, headings in degrees about y (0 faces +z, 90 faces +x). The bus
starts 30 m south of the centre facing north. Run it after changing a level and commit both.
"""
import json
import os

PITCH = 90.0


def lot(n):
    i = n - 1
    return (i % 5) * PITCH, (i // 5) * PITCH


def P(ox, oz, x, z):
    return [round(ox + x, 2), 0.0, round(oz + z, 2)]


def level(n, name, cash, bay, obstacles, guide=(), reverse=False, parallel=False):
    ox, oz = lot(n)
    bx, bz, bh = bay
    out = {
        "level": n,
        "name": name,
        "cash": cash,
        "spawn": {"position": P(ox, oz, 0, -30), "heading": 0.0},
        "bay": {"position": P(ox, oz, bx, bz), "heading": float(bh)},
        "obstacles": [{"kind": k, "position": P(ox, oz, x, z), "heading": float(h)} for (k, x, z, h) in obstacles],
    }
    if reverse:
        out["bay"]["reverse"] = True
    if parallel:
        out["bay"]["parallel"] = True
    if guide:
        out["guide"] = [{"position": P(ox, oz, x, z), "heading": float(h)} for (x, z, h) in guide]
    return out


def flank(bx, bz, bh, gap, kind="bus"):
    """Two parked buses (or other obstacles) either side of a bay, gap metres between centres."""
    if bh % 180 == 0:
        return [(kind, bx - gap, bz, bh), (kind, bx + gap, bz, bh)]
    return [(kind, bx, bz - gap, bh), (kind, bx, bz + gap, bh)]


def slalom(gates, z0, spacing, side=1):
    """Cones on the centre line every spacing metres, barriers outside, and the poses between."""
    obstacles, guide = [], []
    for g in range(gates):
        z = z0 + g * spacing
        s = side if g % 2 == 0 else -side
        obstacles.append(("cone", 0.0, z, 0))
        obstacles.append(("barrier", s * 9.0, z, 0))
        guide.append((s * 3.2, z, 0))
    return obstacles, guide


L = []
# A straight bay, then bays between parked buses, growing tighter.
L.append(level(1, "Straight in", 150, (0, 15, 0),
               [("cone", -3.3, 7.5, 0), ("cone", 3.3, 7.5, 0), ("cone", -3.3, 22.5, 0), ("cone", 3.3, 22.5, 0)]))
L.append(level(2, "Between two buses", 200, (0, 15, 0), flank(0, 15, 0, 4.5)))
L.append(level(3, "A tighter gap", 250, (0, 15, 0), flank(0, 15, 0, 4.1) + [("cone", 0, 22.8, 0)]))
L.append(level(4, "One bay over", 300, (6, 18, 0), flank(6, 18, 0, 4.1)))
L.append(level(5, "Across the lane", 350, (-8, 20, 0), flank(-8, 20, 0, 4.0) + [("barrier", -8, 28.2, 0)]))
# Turns into a bay.
L.append(level(6, "Right turn in", 400, (24, 5, 90), [("cone", 24, 1.6, 0), ("cone", 24, 8.4, 0), ("cone", 31.5, 5, 0)]))
L.append(level(7, "Left turn in", 450, (-24, 5, -90), flank(-24, 5, -90, 4.3)))
L.append(level(8, "Turn between buses", 500, (24, 8, 90), flank(24, 8, 90, 4.0) + [("barrier", 31.3, 8, 90)]))
# Reversing into a bay beside the lane.
L.append(level(9, "Back it in", 550, (13, 10, -90), [("cone", 13, 6.5, 0), ("cone", 13, 13.5, 0), ("barrier", 20.3, 10, 90)],
               reverse=True))
L.append(level(10, "Back in between buses", 600, (13, 10, -90), flank(13, 10, -90, 4.3), guide=[(0, -5, 0)],
               reverse=True))
L.append(level(11, "Back in on the left", 650, (-13, 14, 90), flank(-13, 14, 90, 4.1) + [("barrier", -20.3, 14, 90)],
               guide=[(0, -1, 0)], reverse=True))
# A parallel bay at the kerb between two parked buses.
kerb = [("cone", 6.9, z, 0) for z in (2.0, 10.0, 18.0)]
L.append(level(12, "Parallel at the kerb", 700, (4.6, 10, 0),
               [("bus", 4.6, -9.5, 0), ("bus", 4.6, 29.5, 0)] + kerb, guide=[(0.8, 21, 0)], parallel=True))
kerbL = [("cone", -6.9, z, 0) for z in (2.0, 10.0, 18.0)]
L.append(level(13, "Parallel on the left", 750, (-4.6, 10, 0),
               [("bus", -4.6, -8.5, 0), ("bus", -4.6, 28.5, 0)] + kerbL, guide=[(-0.8, 20, 0)], parallel=True))
# Slaloms between cones and barriers, then a bay.
o, g = slalom(2, -10, 17)
L.append(level(14, "Cone slalom", 800, (0, 33, 0), o + flank(0, 33, 0, 4.4, "cone"), guide=g))
o, g = slalom(3, -16, 17, side=-1)
L.append(level(15, "Barrier slalom", 850, (0, 42, 0), o + flank(0, 42, 0, 4.2), guide=g))
o, g = slalom(3, -14, 17)
L.append(level(16, "Tight slalom", 900, (30, 34, 90), o + flank(30, 34, 90, 4.1), guide=g))
# The loading yard and the depot: a slalom, then backing into a bay.
o, g = slalom(2, -10, 17)
L.append(level(17, "Loading yard", 950, (14, 24, -90), o + flank(14, 24, -90, 4.1, "block"), guide=g, reverse=True))
o, g = slalom(3, -14, 17, side=-1)
L.append(level(18, "Narrow lane", 1000, (-15, 30, 90), o + flank(-15, 30, 90, 4.0) + [("barrier", -22.2, 30, 90)],
               guide=g, reverse=True))
L.append(level(19, "Depot parallel", 1100, (4.6, 24, 0),
               [("bus", 4.6, 5.5, 0), ("bus", 4.6, 42.5, 0)] + [("cone", 6.9, z, 0) for z in (16.0, 24.0, 32.0)]
               + [("cone", 0, -8, 0), ("barrier", -6.5, 8, 0)],
               guide=[(-2.6, -8, 0), (0.8, 35, 0)], parallel=True))
o, g = slalom(3, -14, 17)
L.append(level(20, "Final depot run", 1250, (14, 32, -90),
               o + flank(14, 32, -90, 3.95) + [("barrier", 21.6, 32, 90), ("block", 14, 40.5, 0)], guide=g, reverse=True))

path = os.path.join(os.path.dirname(__file__), "..", "assets", "levels", "parking.json")
with open(path, "w") as f:
    json.dump({"levels": L}, f, indent=1)
    f.write("\n")
print(len(L), "levels written to", os.path.normpath(path))
