#!/usr/bin/env python3
"""Writes COUNT deterministic date-times from 1700 to 2699, one a line: in
decimal to the first file (for date -f) and the same instants in dozenal to
the second (for calendo -f)."""
import sys

count = int(sys.argv[1])
state = 20110305


def rnd(n):
    global state
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % n


def doz(n, width):
    s = ""
    while True:
        s = "0123456789XE"[n % 12] + s
        n //= 12
        if n == 0:
            break
    return s.rjust(width, "0")


with open(sys.argv[2], "w") as dec, open(sys.argv[3], "w") as dz:
    for _ in range(count):
        f = (1700 + rnd(1000), 1 + rnd(12), 1 + rnd(28), rnd(24), rnd(60), rnd(60))
        dec.write("%04d-%02d-%02d %02d:%02d:%02d\n" % f)
        dz.write("%s-%s-%s %s:%s:%s\n" % tuple(doz(v, 4 if i == 0 else 2) for i, v in enumerate(f)))
