#!/usr/bin/env python3
"""Writes the built-in course sector tables assets/resources/Path*.bytes.

Each table is a strip of four-cornered sectors, 76 bytes each, all
little-endian 32-bit floats: corners 0..3 (front outer, front inner, rear
outer, rear inner), centre, second centre, forward vector, course distance at
the rear edge, bend angle, 8 reserved bytes, height. The strips are oval
tracks (two straights joined by half-circle bends, run anticlockwise with the
inner rail on the left); the numbers after "Path" pick the oval's size.
Same input, same bytes.

Usage: gen_sectors.py [out_folder]   (default: assets/resources)
"""
import math
import os
import struct
import sys

# name: (straight length m, bend radius m at the inner rail, track width m)
LAYOUTS = {
    "Path1_5": (300.0, 90.0, 25.0),
    "Path2_1": (260.0, 80.0, 22.0),
    "Path2_4": (320.0, 95.0, 24.0),
    "Path2_8": (380.0, 110.0, 26.0),
    "Path3_4": (300.0, 100.0, 22.0),
    "Path3_8": (360.0, 120.0, 25.0),
}
STEP = 5.0  # sector length along the inner rail


def centre_line(straight, radius):
    """Points (x, y, tangent angle) along the inner rail, every STEP metres."""
    bend = math.pi * radius
    lap = 2 * straight + 2 * bend
    n = int(lap // STEP)
    pts = []
    for i in range(n + 1):
        s = min(i * STEP, lap)
        if s < straight:  # bottom straight, heading +x
            pts.append((s, 0.0, 0.0))
        elif s < straight + bend:  # right bend around (straight, radius)
            a = (s - straight) / radius
            pts.append((straight + radius * math.sin(a), radius - radius * math.cos(a), a))
        elif s < 2 * straight + bend:  # top straight, heading -x
            d = s - straight - bend
            pts.append((straight - d, 2 * radius, math.pi))
        else:  # left bend around (0, radius)
            a = (s - 2 * straight - bend) / radius
            pts.append((-radius * math.sin(a), radius + radius * math.cos(a), math.pi + a))
    return pts


def records(straight, radius, width):
    pts = centre_line(straight, radius)
    out = bytearray()
    dist = 0.0
    for (x0, y0, t0), (x1, y1, t1) in zip(pts, pts[1:]):
        # Outer rail lies to the right of the heading (away from the oval's middle).
        def outer(x, y, t):
            return x + width * math.sin(t), y - width * math.cos(t)

        rear_in, front_in = (x0, y0), (x1, y1)
        rear_out, front_out = outer(x0, y0, t0), outer(x1, y1, t1)
        cx = (rear_in[0] + front_in[0] + rear_out[0] + front_out[0]) / 4
        cy = (rear_in[1] + front_in[1] + rear_out[1] + front_out[1]) / 4
        c2x = (front_in[0] + front_out[0]) / 2
        c2y = (front_in[1] + front_out[1]) / 2
        fx, fy = x1 - x0, y1 - y0
        fl = math.hypot(fx, fy) or 1.0
        angle = abs(t1 - t0)
        out += struct.pack(
            "<19f",
            front_out[0], front_out[1], front_in[0], front_in[1],
            rear_out[0], rear_out[1], rear_in[0], rear_in[1],
            cx, cy, c2x, c2y, fx / fl, fy / fl,
            dist, angle, 0.0, 0.0, 0.0)
        dist += fl
    return bytes(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/resources"
    os.makedirs(out, exist_ok=True)
    for name, (straight, radius, width) in LAYOUTS.items():
        data = records(straight, radius, width)
        assert len(data) % 76 == 0
        with open(os.path.join(out, name + ".bytes"), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data) // 76} sectors")


if __name__ == "__main__":
    main()
