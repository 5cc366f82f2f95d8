#!/usr/bin/env python3
"""Builds the built-in message table assets/resources/zrLanguage.bytes from
tools/messages.tsv: a JSON array of {"id", "en"} rows (no traditional-Chinese column yet), bzip2-compressed,
with the stream header disguised the way the client's tables are delivered
(bytes 0-2 and 4-9 overwritten; the loader restores them).

Usage: tools/gen_messages.py [--check]  (--check: fail when the file is stale)
"""
import bz2
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "tools", "messages.tsv")
OUT = os.path.join(ROOT, "assets", "resources", "zrLanguage.bytes")
MASK = b"ZRL"  # bytes 0-2; 4-9 are zeroed


def read_rows(path):
    rows, seen = [], set()
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2 or not parts[0].isdigit() or not parts[1]:
                sys.exit(f"{path}:{n}: want <id>TAB<text>")
            i = int(parts[0])
            if i in seen:
                sys.exit(f"{path}:{n}: id {i} twice")
            seen.add(i)
            # The text keeps "\n" as the two characters; the client turns them into line breaks.
            rows.append({"id": i, "en": parts[1]})
    return rows


def build(rows):
    text = json.dumps(rows, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    data = bytearray(bz2.compress(text, 9))
    data[0:3] = MASK
    data[4:10] = bytes(6)
    return bytes(data)


def main():
    data = build(read_rows(SRC))
    if "--check" in sys.argv[1:]:
        old = open(OUT, "rb").read() if os.path.exists(OUT) else b""
        sys.exit(0 if old == data else f"{OUT} is stale: run tools/gen_messages.py")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(data)
    print(f"{OUT}: {len(data)} bytes")


if __name__ == "__main__":
    main()
