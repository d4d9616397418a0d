#!/usr/bin/env python3
"""Writes a deterministic text of about SIZE megabytes: prose with integers,
decimals, dates and starred numbers, as a user's files hold them."""
import sys

size = int(sys.argv[1]) * 1000 * 1000
words = ["the", "invoice", "for", "order", "shipped", "on", "total", "items", "at", "each",
         "weighing", "kg", "ref", "and", "paid", "in", "full", "batch", "line"]
state = 12345
def rnd(n):
    global state
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % n

out = sys.stdout
written = 0
chunk = []
while written < size:
    parts = []
    for _ in range(12):
        k = rnd(10)
        if k < 6:
            parts.append(words[rnd(len(words))])
        elif k == 6:
            parts.append(str(rnd(100000)))
        elif k == 7:
            parts.append("%d.%02d" % (rnd(1000), rnd(100)))
        elif k == 8:
            parts.append("2%03d-%02d-%02d" % (rnd(30), rnd(12) + 1, rnd(28) + 1))
        else:
            parts.append("%d*" % rnd(500))
    line = " ".join(parts) + "\n"
    chunk.append(line)
    written += len(line)
    if len(chunk) >= 10000:
        out.write("".join(chunk))
        chunk = []
out.write("".join(chunk))
