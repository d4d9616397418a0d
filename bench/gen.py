#!/usr/bin/env python3
"""Deterministic workloads for the benchmarks, drawn from Python's own
generator with a fixed seed.

gen.py KIND N   writes N items of KIND on standard output:
  abacist / dc        one computation per line, then the word that prints the
                      result (dozenal for the calculator, decimal for dc): two
                      integers from 1 to 5000 and one of + - * /, or one such
                      integer and its square root (v), or its square or cube
                      (^), so that fractions are printed as often as integers
  pushes              N dozenal integers below 100,000 for the calculator's
                      stack, one per line, then "="
  measura / units     lengths: a whole number below 1000 and some twelfths,
                      in one of m km in yd mi ft, to be written in feet (dozenal
                      words with their unit for measura -o ft; units' have and
                      want line pairs, the twelfths as an exact fraction)
  bare / unitsbare    the same quantities in metres with no unit (for
                      measura -i m -o ft), and as units' line pairs
  calendo / date      date-times from 1900 to 2099, one per line (dozenal
                      numbers for calendo -f, decimal for date -f)
"""
import random
import sys

from model import DIGITS, dozwhole as doz


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen.py KIND N")
    kind, count = sys.argv[1], int(sys.argv[2])
    # The pairs of kinds draw the same items.
    r = random.Random({"dc": "abacist", "units": "measura", "unitsbare": "bare",
                       "date": "calendo"}.get(kind, kind))
    u = r.random
    out = []
    ops = "+-*/v^"
    lengths = ["m", "km", "in", "yd", "mi", "ft"]
    for _ in range(count):
        if kind in ("abacist", "dc"):
            a, b, op = 1 + int(u() * 5000), 1 + int(u() * 5000), ops[int(u() * len(ops))]
            if op == "^":
                b = 2 + b % 2
            if kind == "abacist":
                args = doz(a) if op == "v" else "%s %s" % (doz(a), doz(b))
                out.append("%s %s =\n" % (args, op))
            else:
                args = "%d" % a if op == "v" else "%d %d" % (a, b)
                out.append("%s %s p\n" % (args, op))
        elif kind == "pushes":
            out.append(doz(int(u() * 100000)) + "\n")
        elif kind in ("measura", "units", "bare", "unitsbare"):
            whole, twelfths = int(u() * 1000), int(u() * 12)
            unit = "m" if kind in ("bare", "unitsbare") else lengths[int(u() * len(lengths))]
            if kind == "measura":
                out.append("%s;%s_%s\n" % (doz(whole), DIGITS[twelfths], unit))
            elif kind == "bare":
                out.append("%s;%s\n" % (doz(whole), DIGITS[twelfths]))
            else:
                out.append("(%d+%d|12) %s\nft\n" % (whole, twelfths, unit))
        elif kind in ("calendo", "date"):
            y, mo, d = 1900 + int(u() * 200), 1 + int(u() * 12), 1 + int(u() * 28)
            h, mi, s = int(u() * 24), int(u() * 60), int(u() * 60)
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
