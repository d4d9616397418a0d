#!/usr/bin/env python3
"""Slow, exact models of what the programs print, for checking the
benchmark's outputs byte for byte.  The text filter is modelled with integers only.

model.py text            standard input rewritten as the text filter does with
                         its default settings: every number (digits, with a
                         point joining them only where a digit follows it) is
                         written in dozenal of the same width, filled on the
                         left with 0 or cut; a number right before a star is
                         copied as it stands.
model.py number PLACES   each line of standard input, a decimal number as dc
                         or units print it, written as the calculator and the
                         converter print a result: the whole digits, then, when
                         the value has a fraction, a semicolon and PLACES
                         fraction digits, cut, never rounded.  The number is
                         first read to the nearest double, as the programs'
                         arithmetic rounds its exact result; the digits are
                         those of that double, as the programs write them.
model.py selftest       checks both models on worked examples
model.py near PLACES PEER OURS
                         compares the converter's answers OURS with a peer's
                         decimal answers PEER rounded to 15 digits (see near).
"""
import re
from fractions import Fraction
import sys

DIGITS = "0123456789XE"
# The number of characters of a plain form with a fraction.
PLAIN = 309


def dozwhole(n):
    s = ""
    while True:
        s = DIGITS[n % 12] + s
        n //= 12
        if n == 0:
            return s


def dozfrac(rem, scale, count):
    """count dozenal digits of rem / scale, a fraction below one."""
    out = []
    for _ in range(count):
        rem *= 12
        out.append(DIGITS[rem // scale])
        rem %= scale
    return "".join(out)


RUN = re.compile(rb"[0-9](?:[0-9]|\.(?=[0-9*]))*")


def shiftrun(run, cache={}):
    got = cache.get(run)
    if got is not None:
        return got
    width = len(run)
    # As strtod reads it: a second point ends the number.
    whole, _, rest = run.partition(b".")
    frac = rest.split(b".")[0]
    scale = 10 ** len(frac)
    m = int(whole + frac)
    w, rem = divmod(m, scale)
    s = dozwhole(w)
    if rem:
        s += ";"
        s += dozfrac(rem, scale, max(0, min(width, PLAIN) - len(s)))
    s = s[:width].rjust(width, "0").encode()
    cache[run] = s
    return s


def shifttext(data):
    out = []
    pos = 0
    for m in RUN.finditer(data):
        start, end = m.span()
        out.append(data[pos:start])
        if end < len(data) and data[end] == ord("*"):
            out.append(m.group())
        else:
            out.append(shiftrun(m.group()))
        pos = end
    out.append(data[pos:])
    return b"".join(out)


def dectodoz(v, places):
    """The printed form of the double v with places fraction digits, as the
    calculator prints it: the whole digits of v, then the digits of its
    fraction, each the whole part of the fraction times twelve, in doubles.
    Where those digits c lie below a = |v| by nearly one unit u of the last
    place (c + u - a <= a / 2^50), and u is coarser than the double's
    resolution (u > a / 2^48), the digits are those of c + u: the cut shows
    only the double's representation error."""
    sign = "-" if v < 0 else ""
    v = abs(v)
    w = int(v)
    f = v - w
    s = sign + dozwhole(w)
    if f > 0:
        digits = []
        for _ in range(places):
            p = f * 12
            digits.append(DIGITS[int(p)])
            f = p - int(p)
        s += ";" + "".join(digits)
        a = Fraction(v)
        unit = 12 ** places
        k = w
        for d in digits:
            k = k * 12 + DIGITS.index(d)
        c, u = Fraction(k, unit), Fraction(1, unit)
        if c < a and u > a / 2 ** 48 and c + u - a <= a / 2 ** 50:
            s = sign + cutform(k + 1, places, True)
    return s


def number(places):
    out = []
    for line in sys.stdin:
        # float() reads the decimal answer to the nearest double, as the
        # programs' own arithmetic rounds the exact result.
        out.append(dectodoz(float(line), places) + "\n")
    sys.stdout.write("".join(out))


def cutform(k, places, fraction):
    """k / 12^places printed with its fraction digits, or as a whole number."""
    w, rem = divmod(k, 12 ** places)
    if not fraction:
        return dozwhole(w)
    return dozwhole(w) + ";" + dozfrac(rem, 12 ** places, places)


def near(places, peer, ours):
    """Compares, line by line, the converter's answers with the decimal
    answers of a peer that rounds to 15 significant digits: the exact value
    lies within a few parts in 10^15 of the peer's.  Where no cut of the
    dozenal digits lies that near, exactly one printed form is right; where
    one does, the last bit of the double decides the side, and the form of
    the cut, of a value just above it and of one just below are right."""
    unit = 12 ** places
    wrong = onacut = 0
    with open(peer) as p, open(ours) as o:
        for number, (want, got) in enumerate(zip(p, o), 1):
            d = Fraction(want.strip())
            sign = "-" if d < 0 else ""
            d = abs(d)
            lo, hi = d * (1 - Fraction(1, 10 ** 13)), d * (1 + Fraction(1, 10 ** 13))
            k = int(hi * unit)
            if Fraction(k, unit) > lo or Fraction(k, unit) == d:
                onacut += 1
                forms = {cutform(k, places, k % unit != 0), cutform(k, places, True)}
                if k > 0:
                    forms.add(cutform(k - 1, places, True))
            else:
                forms = {cutform(k, places, True)}
            forms = {sign + f if f.strip("0;") else f for f in forms}
            if got.rstrip("\n") not in forms:
                wrong += 1
                if wrong <= 5:
                    sys.stderr.write("line %d: %s, want %s (peer's %s)\n"
                                     % (number, got.rstrip("\n"), " or ".join(sorted(forms)), want.strip()))
        if p.readline() or o.readline():
            sys.stderr.write("the answers have different numbers of lines\n")
            wrong += 1
    print("%d lines on a cut" % onacut)
    return wrong == 0


# Worked examples, checked before the models are trusted with a benchmark.
TEXT_CASES = [
    ("12 apples", "10 apples"), ("144", "100"), ("10", "0X"), ("1000", "06E4"),
    ("3.5", "3;6"), ("12.25", "10;30"), ("2.50", "2;60"), ("0.0", "000"), (".5", ".5"),
    ("-12", "-10"), ("12*", "12*"), ("1.2.3", "1;249"), ("-3.5", "-3;6"),
    # A full stop after a number stays a full stop; a point before a star
    # stays with the number, which is copied.
    ("I have 3.", "I have 3."), ("12.", "10."), ("12..", "10.."), ("1.2.", "1;2."),
    ("12.*", "12.*"), ("The total is 12. Retry 3 of 5.", "The total is 10. Retry 3 of 5."),
    ("v3.12.1 at 09:41", "v3;1534 at 09:35"), ("2024-03-15", "1208-03-13"),
]
NUMBER_CASES = [
    ("0", "0"), ("7", "7"), ("-7", "-7"), ("144", "100"), ("12345", "7189"), ("3.5", "3;6000"),
    ("30.5", "26;6000"), ("0.5", "0;6000"), ("0.1", "0;1249"), ("-0.25", "-0;3000"),
    ("1234.5678", "86X;6991"), ("0.001", "0;0018"),
    # The double nearest a third times twelve rounds to exactly four.
    ("0.333333333333333333333333333333", "0;4000"),
    # A few units of the last bit below a step: the step.
    ("1.0833333333333333", "1;1000"), ("0.11805555555555555", "0;1500"),
    ("23.999999999999996", "20;0000"), ("0.99999999999999989", "1;0000"),
    ("-0.99999999999999989", "-1;0000"), ("143.99999999999997", "100;0000"),
]


def selftest():
    bad = []
    for text, want in TEXT_CASES:
        got = shifttext(text.encode()).decode()
        if got != want:
            bad.append("text %r: %r, want %r" % (text, got, want))
    for text, want in NUMBER_CASES:
        got = dectodoz(float(text), 4)
        if got != want:
            bad.append("number %r: %r, want %r" % (text, got, want))
    for b in bad:
        sys.stderr.write("model.py: " + b + "\n")
    return not bad


def main():
    if sys.argv[1:2] == ["text"]:
        sys.stdout.buffer.write(shifttext(sys.stdin.buffer.read()))
    elif sys.argv[1:2] == ["selftest"]:
        sys.exit(0 if selftest() else 1)
    elif sys.argv[1:2] == ["number"] and len(sys.argv) == 3:
        number(int(sys.argv[2]))
    elif sys.argv[1:2] == ["near"] and len(sys.argv) == 5:
        sys.exit(0 if near(int(sys.argv[2]), sys.argv[3], sys.argv[4]) else 1)
    else:
        sys.exit("usage: model.py text | number PLACES | near PLACES PEER OURS | selftest")


if __name__ == "__main__":
    main()
