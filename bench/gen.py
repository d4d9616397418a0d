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
                      in one of the length unit texts of LENGTHS (prefixed,
                      powers of twelve, powers and compounds), to be written
                      in feet (dozenal words with their unit for measura -o ft;
                      units' have and want line pairs, the twelfths as an
                      exact fraction, the unit in units' own words)
  bare / unitsbare    the same quantities in metres with no unit (for
                      measura -i m -o ft), and as units' line pairs
  calendo / date      date-times from 1900 to 2099, one per line (dozenal
                      numbers for calendo -f, decimal for date -f)
  zoned / datezoned   the same shape from 1970 to 2099, never at 1 or 2 in the
                      morning: times that a change of a real time zone skips
                      or repeats are read differently by the two programs
  mixed / datemixed   the same dates and hours in four shapes drawn at random:
                      the date alone (YYYY-MM-DD), MM/DD/YYYY HH:MM,
                      D Mon YYYY HH:MM:SS and the time alone (HH:MM:SS, on the
                      date of the line before); date -f is given that date
                      with the time, which it would otherwise take as today's
"""
import random
import sys

from model import CONVS, DIGITS, domain, dozwhole as doz


# Lengths as the converter writes them, and the same in units' words.  The
# metric prefixes and powers of twelve become plain factors for units.
PREFIXES = [("", "1"), ("Y", "1e24"), ("Z", "1e21"), ("Ex", "1e18"), ("Pe", "1e15"), ("Te", "1e12"),
            ("G", "1e9"), ("Me", "1e6"), ("k", "1e3"), ("h", "1e2"), ("da", "1e1"), ("d", "1e-1"),
            ("c", "1e-2"), ("m", "1e-3"), ("u", "1e-6"), ("n", "1e-9"), ("p", "1e-12"), ("f", "1e-15"),
            ("a", "1e-18"), ("z", "1e-21"), ("y", "1e-24")]
NAMES = {"m": "m", "ft": "ft", "yd": "yd", "in": "inch", "mi": "mile", "nmi": "nmi", "fath": "fathom",
         "furl": "furlong", "rod": "rod", "mil": "mil", "au": "au", "pc": "parsec", "ang": "angstrom",
         "Gf": "0.29568291258759627 m", "Sf": "0.29568291258759627^2 m^2",
         "Vm": "0.29568291258759627^3 m^3", "s": "s", "min": "min", "hr": "hr", "L": "liter",
         "gali": "brgallon", "galc": "gallon", "acre": "acre", "ha": "hectare", "c": "c",
         "Tm": "(1|20736) hr", "Vl": "0.29568291258759627 m / ((1|20736) hr)"}


def lengths():
    out = []
    for p, f in PREFIXES:
        out.append((p + "m", "%s m" % f))
    for p, f in PREFIXES:
        for n in ("au", "pc", "ang"):
            # cpc is the customary cup.
            if p + n not in (c[0] for c in CONVS):
                out.append((p + n, "%s %s" % (f, NAMES[n])))
    for n in ("ft", "yd", "in", "mi", "nmi", "fath", "furl", "rod", "mil", "Gf", "kft", "cft"):
        out.append((n, NAMES[n] if n in NAMES else "%s ft" % dict(PREFIXES)[n[0]]))
    for power in range(1, 13):
        for mark, sign in (("^", ""), ("_", "-")):
            out.append((doz(power) + mark + "Gf", "12^%s%d %s" % (sign, power, NAMES["Gf"])))
    # An area over a length, a volume over an area, a speed by a time.
    some = PREFIXES[:1] + PREFIXES[6:10] + PREFIXES[11:17]
    for p, f in some:
        for q, g in some:
            out.append(("%sm2/%sm" % (p, q), "(%s m)^2 / (%s m)" % (f, g)))
            out.append(("%sm3/%sm2" % (p, q), "(%s m)^3 / (%s m)^2" % (f, g)))
    for a, b in (("ft2", "in"), ("acre", "mi"), ("acre", "ft"), ("ha", "km"), ("L", "m2"), ("L", "cm2"),
                 ("gali", "ft2"), ("galc", "in2"), ("Vm", "Sf"), ("Sf", "Gf"), ("mi2", "ft"),
                 ("in3", "yd2"), ("kL", "ha"), ("mL", "mm2")):
        out.append((a + "/" + b, "%s / (%s)" % (unitsword(a), unitsword(b))))
    for a, b in (("c", "s"), ("c", "min"), ("c", "hr"), ("Vl", "Tm"), ("Vl", "hr"), ("m", "s/s"),
                 ("km", "hr/hr"), ("ft", "min/s")):
        if "/" in b:
            n, d = b.split("/")
            out.append((a + "*" + b, "%s %s / (%s)" % (unitsword(a), unitsword(n), unitsword(d))))
        else:
            out.append((a + "*" + b, "%s %s" % (unitsword(a), unitsword(b))))
    # Lengths from a billionth of a foot up: a thousand of any stays below
    # 2^52 feet, where a result still has fraction digits to print.
    return [(t, w) for t, w in out if 1e-9 < domain("ft", t) < 2 ** 53 / 1000 / 2]


def unitsword(text):
    """A prefixed name with an optional power, in units' words."""
    power = text[-1] if text[-1].isdigit() else ""
    name = text[:-1] if power else text
    if name in NAMES:
        w = NAMES[name]
    else:
        prefix = next(p for p, _ in PREFIXES[1:] if name.startswith(p) and name[len(p):] in NAMES)
        w = "%s %s" % (dict(PREFIXES)[prefix], NAMES[name[len(prefix):]])
    return "(%s)^%s" % (w, power) if power else "(%s)" % w


LENGTHS = lengths()


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen.py KIND N")
    kind, count = sys.argv[1], int(sys.argv[2])
    # The pairs of kinds draw the same items.
    r = random.Random({"dc": "abacist", "units": "measura", "unitsbare": "bare",
                       "date": "calendo", "datezoned": "zoned",
                       "datemixed": "mixed"}.get(kind, kind))
    u = r.random
    out = []
    ops = "+-*/v^"
    monthnames = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()
    last = None  # the date of the line before, for a time alone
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
            unit, words = ("m", "m") if kind in ("bare", "unitsbare") else LENGTHS[int(u() * len(LENGTHS))]
            if kind == "measura":
                out.append("%s;%s_%s\n" % (doz(whole), DIGITS[twelfths], unit))
            elif kind == "bare":
                out.append("%s;%s\n" % (doz(whole), DIGITS[twelfths]))
            else:
                out.append("(%d+%d|12) %s\nft\n" % (whole, twelfths, words))
        elif kind in ("calendo", "date"):
            y, mo, d = 1900 + int(u() * 200), 1 + int(u() * 12), 1 + int(u() * 28)
            h, mi, s = int(u() * 24), int(u() * 60), int(u() * 60)
            if kind == "calendo":
                f = lambda v, w: doz(v).rjust(w, "0")
                out.append("%s-%s-%s %s:%s:%s\n" % (f(y, 4), f(mo, 2), f(d, 2), f(h, 2), f(mi, 2), f(s, 2)))
            else:
                out.append("%04d-%02d-%02d %02d:%02d:%02d\n" % (y, mo, d, h, mi, s))
        elif kind in ("zoned", "datezoned", "mixed", "datemixed"):
            y, mo, d = 1970 + int(u() * 130), 1 + int(u() * 12), 1 + int(u() * 28)
            h, mi, s = [0, *range(3, 24)][int(u() * 22)], int(u() * 60), int(u() * 60)
            shape = int(u() * 4) if kind in ("mixed", "datemixed") and last else -1
            if shape == 3:
                y, mo, d = last
            last = (y, mo, d)
            if kind in ("zoned", "mixed"):
                f = lambda v, w=0: doz(v).rjust(w, "0")
                if shape == 0:
                    out.append("%s-%s-%s\n" % (f(y, 4), f(mo, 2), f(d, 2)))
                elif shape == 1:
                    out.append("%s/%s/%s %s:%s\n" % (f(mo, 2), f(d, 2), f(y, 4), f(h, 2), f(mi, 2)))
                elif shape == 2:
                    out.append("%s %s %s %s:%s:%s\n" % (f(d), monthnames[mo - 1], f(y, 4), f(h, 2),
                                                         f(mi, 2), f(s, 2)))
                elif shape == 3:
                    out.append("%s:%s:%s\n" % (f(h, 2), f(mi, 2), f(s, 2)))
                else:
                    out.append("%s-%s-%s %s:%s:%s\n" % (f(y, 4), f(mo, 2), f(d, 2), f(h, 2), f(mi, 2),
                                                         f(s, 2)))
            elif shape == 0:
                out.append("%04d-%02d-%02d\n" % (y, mo, d))
            elif shape == 1:
                out.append("%02d/%02d/%04d %02d:%02d\n" % (mo, d, y, h, mi))
            elif shape == 2:
                out.append("%d %s %04d %02d:%02d:%02d\n" % (d, monthnames[mo - 1], y, h, mi, s))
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
