#!/usr/bin/env python3
"""Deterministic workloads for the benchmarks.

gen.py KIND N   writes N items of KIND on standard output:
  abacist / dc        small computations, one per line (dozenal / decimal)
  pushes              N numbers for the calculator's stack, then "="
  measura / units     quantities of length (dozenal words with their unit /
                      the same conversions as units' have-want line pairs)
  calendo / date      date-times, one per line (dozenal / decimal)
"""
import sys

state = 20261222


def rnd(n):
    global state
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % n


def doz(n):
    s = ""
    while True:
        s = "0123456789XE"[n % 12] + s
        n //= 12
        if n == 0:
            return s


def dozfrac(whole, twelfths):
    return doz(whole) + ";" + "0123456789XE"[twelfths]


def main():
    kind, count = sys.argv[1], int(sys.argv[2])
    out = []
    ops = ["+", "-", "*", "/"]
    lengths = ["m", "km", "in", "yd", "mi", "ft"]
    for _ in range(count):
        if kind in ("abacist", "dc"):
            a, b, op = rnd(5000) + 1, rnd(5000) + 1, ops[rnd(4)]
            if kind == "abacist":
                out.append("%s %s %s =\n" % (doz(a), doz(b), op))
            else:
                out.append("%d %d %s p\n" % (a, b, op))
        elif kind == "pushes":
            out.append(doz(rnd(100000)) + "\n")
        elif kind in ("measura", "units"):
            whole, twelfths, unit = rnd(1000), rnd(12), lengths[rnd(len(lengths))]
            if kind == "measura":
                out.append("%s_%s\n" % (dozfrac(whole, twelfths), unit))
            else:
                out.append("%.10g %s\nft\n" % (whole + twelfths / 12, unit))
        elif kind in ("calendo", "date"):
            y, mo, d = 1900 + rnd(200), rnd(12) + 1, rnd(28) + 1
            h, mi, s = rnd(24), rnd(60), rnd(60)
            if kind == "calendo":
                f = lambda v, w: doz(v).rjust(w, "0")
                out.append("%s-%s-%s %s:%s:%s\n" % (f(y, 4), f(mo, 2), f(d, 2), f(h, 2), f(mi, 2), f(s, 2)))
            else:
                out.append("%04d-%02d-%02d %02d:%02d:%02d\n" % (y, mo, d, h, mi, s))
        else:
            sys.exit("gen.py: unknown kind " + kind)
        if len(out) >= 10000:
            sys.stdout.write("".join(out))
            out = []
    if kind == "pushes":
        out.append("=\n")
    sys.stdout.write("".join(out))


main()
