#!/usr/bin/env python3
"""Writes COUNT deterministic quantities of length as two inputs of the same
conversions to feet: DIR/measura (one dozenal word with its unit a line) and
DIR/units (the decimal quantity and its unit, then the unit wanted).  Every
quantity is a whole number plus sixteenths, which both bases write exactly."""
import sys

count, folder = int(sys.argv[1]), sys.argv[2]
# measura's name and units' name of each unit.
units = [("m", "m"), ("km", "km"), ("ft", "ft"), ("yd", "yd"), ("in", "in"), ("mi", "mi"),
         ("nmi", "nmi"), ("fath", "fathom"), ("rod", "rod"), ("furl", "furlong")]
state = 12345
def rnd(n):
    global state
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % n

def dozenal(n):
    digits = ""
    while True:
        digits = "0123456789XE"[n % 12] + digits
        n //= 12
        if n == 0:
            return digits

with open(folder + "/measura", "w") as doz, open(folder + "/units", "w") as dec:
    for _ in range(count):
        whole, sixteenths = rnd(1000000), rnd(16)
        ours, theirs = units[rnd(len(units))]
        gross = sixteenths * 9  # sixteenths in gross parts: two dozenal places
        doz.write("%s;%s%s_%s\n" % (dozenal(whole), "0123456789XE"[gross // 12],
                                    "0123456789XE"[gross % 12], ours))
        dec.write("%d.%04d %s\nft\n" % (whole, sixteenths * 625, theirs))
