#!/usr/bin/env python3
"""Writes the built-in course sector tables assets/resources/Path*.bytes and the
course catalogue rows assets/tables/zrPathInfo.json that tools/content ships as
zrPathInfo.bytes.

Each table is a strip of four-cornered sectors, 76 bytes each, all
little-endian 32-bit floats: corners 0..3 (front outer, front inner, rear
outer, rear inner), centre, second centre (middle of the front edge), forward
vector, course distance at the rear edge, bend angle, 8 reserved bytes, height.

A strip is one race on an oval run clockwise (inner rail on the runner's
right): the laps are unrolled into one strip that begins 40 m before the start
and ends 100 m past the finish. The home straight runs along +x on y = 0 and
holds the finish; the start lies on one of the two straights (both along x),
so the first velocity and the finish test need only x. Sectors are 5 m of the
inner rail. The course distance of a sector is the inner-rail length of all
sectors before it (summed over the corners as stored).

Bend angle rule: the turn of the inner rail, in radians, over the 40 m ahead
of the sector's rear edge. Straights far from a bend read 0; inside a bend of
inner radius R it is 40 / R (0.5 at R = 80, 0.4 at R = 100, 0.33 at R = 120),
ramping up over the 40 m before the bend and down over its last 40 m.

Same input, same bytes.

It also writes each course scene's view paths (one per strip the scene's maps
use, named by the catalogue's vi_name) below the scene's "# View paths" line:
the inner rail from the strip's start to its end, a point every VIEW_STEP m
with Bezier controls along the heading, so a distance along the view path is
the strip's course distance; vi_s is the strip's lead before the start (42.5:
the start lies 2.5 m into its sector, off the edge the flock's zero of race
distance must not cross on its first step), which turns the race distance the
dummy is given into that course distance.

Usage: gen_sectors.py [resources_folder [tables_folder [scenes_folder]]]
       (default: assets/resources assets/tables assets/scenes)
"""
import json
import math
import os
import struct
import sys

STEP = 5.0      # sector length along the inner rail
LEAD = 40.0     # strip before the sector the start lies in
START_IN = 2.5  # the start (and so the finish) lies this far into its sector
RUNOUT = 100.0  # strip past the finish (20 sectors)
AHEAD = 40.0    # span of the bend-angle rule
SLOTS = 12
VIEW_STEP = 25.0  # inner-rail length between two view-path points
# Course scene: the maps it is loaded for.
SCENES = {"ShaTinCourse": (1, 2, 3), "NakayamaCourse": (4,)}
VIEW_MARK = "# View paths"

# name: (straight m, inner bend radius m, track width m, race distance m)
LAYOUTS = {
    "Path1_5": (300.0, 90.0, 25.0, 1200),
    "Path2_1": (260.0, 80.0, 22.0, 1600),
    "Path2_4": (320.0, 95.0, 24.0, 2000),
    "Path2_8": (380.0, 110.0, 26.0, 2400),
    "Path3_4": (260.0, 100.0, 22.0, 1600),
    "Path3_8": (360.0, 120.0, 25.0, 2400),
}
# (map, way, strip): maps 1-3 are the first course, map 4 the second (it reuses strips).
CATALOGUE = [
    (1, 5, "Path1_5"), (2, 1, "Path2_1"), (2, 4, "Path2_4"), (2, 8, "Path2_8"),
    (3, 4, "Path3_4"), (3, 8, "Path3_8"),
    (4, 1, "Path2_1"), (4, 2, "Path1_5"), (4, 3, "Path2_4"), (4, 4, "Path3_8"),
]


class Oval:
    """Inner rail of a clockwise oval: home straight (0,0)->(S,0) heading +x,
    bend around (S,-R), back straight y = -2R heading -x, bend around (0,-R)."""

    def __init__(self, straight, radius):
        self.s, self.r = straight, radius
        self.bend = math.pi * radius
        self.lap = 2 * straight + 2 * self.bend

    def at(self, u):
        """(x, y, heading) at rail length u (any real: laps repeat)."""
        s, r, b = self.s, self.r, self.bend
        laps = math.floor(u / self.lap)
        u -= laps * self.lap
        turn = -2 * math.pi * laps
        if u < s:
            return u, 0.0, turn
        if u < s + b:
            a = (u - s) / r
            return s + r * math.sin(a), -r + r * math.cos(a), turn - a
        if u < 2 * s + b:
            return s - (u - s - b), -2 * r, turn - math.pi
        a = (u - 2 * s - b) / r
        return -r * math.sin(a), -r - r * math.cos(a), turn - math.pi - a

    def on_straight(self, u, margin):
        u %= self.lap
        s, b = self.s, self.bend
        return margin <= u <= s - margin or s + b + margin <= u <= 2 * s + b - margin


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def inside(c, x, y):
    """The client's inside test: corners 0..3, outline 0 -> 2 -> 3 -> 1."""
    u = [(c[k][0] - x, c[k][1] - y) for k in range(4)]
    cr = lambda a, b: a[0] * b[1] - a[1] * b[0]
    return min(cr(u[2], u[3]), cr(u[0], u[2]), cr(u[3], u[1]), cr(u[1], u[0])) >= 0


def build(name):
    straight, radius, width, dist = LAYOUTS[name]
    ov = Oval(straight, radius)
    # Finish on the home straight, as late as leaves the run-out room, with the start on a straight.
    finish = None
    for f in range(int(straight - 60), 60, -5):
        if ov.on_straight(f - dist, 20) and ov.on_straight(f - dist - LEAD, 0):
            finish = float(f)
            break
    assert finish is not None, name + ": no finish puts the start on a straight"
    u0 = finish - dist - LEAD
    n = int(round((LEAD + dist + RUNOUT) / STEP))

    def outer(x, y, t):  # the outer rail lies to the runner's left
        return x - width * math.sin(t), y + width * math.cos(t)

    rail = [ov.at(u0 + i * STEP) for i in range(n + 1)]
    out = bytearray()
    d = 0.0
    for i in range(n):
        (x0, y0, t0), (x1, y1, t1) = rail[i], rail[i + 1]
        fo, fi = outer(x1, y1, t1), (x1, y1)
        ro, ri = outer(x0, y0, t0), (x0, y0)
        corners = [tuple(map(f32, p)) for p in (fo, fi, ro, ri)]
        cx = sum(p[0] for p in corners) / 4
        cy = sum(p[1] for p in corners) / 4
        assert inside(corners, cx, cy), f"{name} sector {i}: centre outside"
        fx, fy = corners[1][0] - corners[3][0], corners[1][1] - corners[3][1]
        fl = math.hypot(fx, fy)
        ahead = ov.at(u0 + i * STEP + AHEAD)[2]
        angle = abs(ahead - t0)
        vals = [c for p in corners for c in p]
        vals += [cx, cy, (corners[0][0] + corners[1][0]) / 2, (corners[0][1] + corners[1][1]) / 2,
                 fx / fl, fy / fl, d, angle, 0.0, 0.0, 0.0]
        out += struct.pack("<19f", *vals)
        d += fl
    # Off the sector edge: the flock's zero of race distance is taken at its first
    # step, which must not have crossed into the next sector.
    finish += START_IN
    sx, sy, st = ov.at(finish - dist)
    sign = 1.0 if math.cos(st) > 0 else -1.0  # home straight (+x) or back straight (-x)
    row = {
        "dist": dist,
        # Slot 0 one metre off the inner rail, slot 11 one metre off the outer rail.
        "next_x": 0.0, "next_y": f32(sign * (width - 2.0) / (SLOTS - 1)), "boid_dir": 0.0,
        "s_x": f32(sx), "s_y": f32(sy + sign), "s_z": 0.0,
        "f_x": finish, "f_y": f32(width / 2), "f_z": 0.0,
        "g_r": 90.0 if sign > 0 else -90.0,
        "g_x": f32(sx), "g_y": f32(sy + sign * width / 2), "g_z": 0.0,
        "path_name": name, "vi_s": LEAD + START_IN, "vi_name": "View" + name[4:],
    }
    return bytes(out), row


def strip_start(name):
    """The oval and the inner-rail length at which the strip begins, and its length."""
    straight, radius, width, dist = LAYOUTS[name]
    ov = Oval(straight, radius)
    for f in range(int(straight - 60), 60, -5):
        if ov.on_straight(f - dist, 20) and ov.on_straight(f - dist - LEAD, 0):
            return ov, width, float(f) - dist - LEAD, LEAD + dist + RUNOUT
    raise AssertionError(name)


def view_path(name):
    """Scene text of the view path along strip name's inner rail (course y is scene z)."""
    ov, _, u0, length = strip_start(name)
    n = int(math.ceil(length / VIEW_STEP))
    lines = ["node View" + name[4:], "  +pathDefinition"]
    fmt = lambda v: ",".join(f"{c + 0.0:.3f}".rstrip("0").rstrip(".").replace("-0", "0") if abs(c) < 5e-4 else f"{c:.3f}".rstrip("0").rstrip(".") for c in v)
    for i in range(n + 1):
        x, y, t = ov.at(u0 + i * VIEW_STEP)
        cx, cy = x, y
        k = VIEW_STEP / 3
        dx, dz = math.cos(t) * k + 0.0, math.sin(t) * k + 0.0
        lines.append(f"  node P{i} pos={fmt((cx, 0, cy))}")
        if i > 0:
            lines.append(f"    node In pos={fmt((-dx, 0, -dz))}")
        lines.append(f"    node Out pos={fmt((dx, 0, dz))}")
    return lines


def write_view_paths(scenes):
    for scene, maps in SCENES.items():
        path = os.path.join(scenes, scene + ".scene")
        with open(path) as f:
            text = f.read()
        head = text.split("\n" + VIEW_MARK, 1)[0].rstrip("\n")
        strips = []
        for m, _, p in CATALOGUE:
            if m in maps and p not in strips:
                strips.append(p)
        body = [VIEW_MARK + " (tools/gen_sectors.py): the spectator dummy's paths, one per vi_name."]
        for p in strips:
            body += view_path(p)
        with open(path, "w") as f:
            f.write(head + "\n" + "\n".join(body) + "\n")


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else "assets/resources"
    tables = sys.argv[2] if len(sys.argv) > 2 else "assets/tables"
    scenes = sys.argv[3] if len(sys.argv) > 3 else "assets/scenes"
    os.makedirs(res, exist_ok=True)
    os.makedirs(tables, exist_ok=True)
    rows = {}
    for name in LAYOUTS:
        data, row = build(name)
        assert len(data) % 76 == 0
        with open(os.path.join(res, name + ".bytes"), "wb") as f:
            f.write(data)
        rows[name] = row
        print(f"{name}: {len(data) // 76} sectors, start x {row['s_x']:.1f}, finish x {row['f_x']:.1f}")
    catalogue = [dict({"map_no": m, "way_no": w}, **rows[p]) for m, w, p in CATALOGUE]
    with open(os.path.join(tables, "zrPathInfo.json"), "w") as f:
        json.dump(catalogue, f, indent=1)
        f.write("\n")
    write_view_paths(scenes)


if __name__ == "__main__":
    main()
