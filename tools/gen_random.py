#!/usr/bin/env python3
"""Writes the built-in "Random" table: little-endian IEEE-754 64-bit floats in
[0, 1), from a fixed seed, so every build ships the same table.

    tools/gen_random.py [out] [--count N] [--seed S]

Defaults: assets/tables/Random.bytes, 2048 values, seed 20240611. Rerunning
with the defaults reproduces the shipped file byte for byte.
"""
import argparse
import os
import random
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out", nargs="?", default=os.path.join(ROOT, "assets", "tables", "Random.bytes"))
    ap.add_argument("--count", type=int, default=2048)
    ap.add_argument("--seed", type=int, default=20240611)
    a = ap.parse_args()
    rng = random.Random(a.seed)  # Mersenne Twister: the same values on every machine
    values = [rng.random() for _ in range(a.count)]  # each in [0, 1)
    assert all(0.0 <= v < 1.0 for v in values)
    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    with open(a.out, "wb") as f:
        f.write(struct.pack("<%dd" % a.count, *values))
    print("wrote %d values to %s" % (a.count, a.out))


if __name__ == "__main__":
    main()
