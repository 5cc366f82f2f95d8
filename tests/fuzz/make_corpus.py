#!/usr/bin/env python3
"""Writes the seed corpus of the receive-path fuzz target (corpus/receive)."""
import bz2
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "receive")


def head(t, da1=0, data=0, count=0, length=0, s=0):
    return struct.pack("<HHiHHI", t, data, da1, count, length, s)


def msg(t, payload=b"", da1=0, data=0, count=0):
    return head(t, da1, data, count, len(payload)) + payload


def batch(content, cut=0):
    z = bz2.compress(content, 9)
    if cut:
        z = z[:-cut]
    return head(8002, 0, 0, 0, len(z)) + z


three = msg(200, b'{"a":1}', 1) + msg(201, b"", 2) + msg(202, b"[]", 3)
seeds = {
    "heads": head(59) + head(8004) + head(351, 1700000000),
    "texts": msg(50, b'{"wait_sec":60}') + msg(2, b"4711") + msg(121, "\u00e9".encode()),
    "position": msg(1012, bytes(range(40)), 7, 2, 99) + head(1012, 8),
    "batch": batch(three) + head(11),
    "batch_empty": head(8002) + head(12),
    "batch_nested": batch(batch(three) + head(13)),
    "batch_broken": batch(head(300) + head(301, 0, 0, 0, 40) + b"\0" * 10) + head(11),
    "batch_cut": batch(three * 50, cut=8) + head(14),
    "batch_junk": head(8002, 0, 0, 0, 20) + b"BZh9" + b"\x42" * 16,
    "batch_big": batch(b"\0" * (4 * 1024 * 1024 + 32)),
    "past_end": head(10) + head(13, 0, 0, 0, 50) + b"x" * 14,
    "short_tail": head(10) + b"\1\2\3\4\5",
}

os.makedirs(OUT, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
print(len(seeds), "seeds in", OUT)
