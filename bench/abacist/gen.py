#!/usr/bin/env python3
"""Writes LINES small computations twice, the same ones: for abacist in
dozenal (ending in "=") to ABACIST, for dc in decimal (ending in "p") to DC."""
import sys

lines, abacist_path, dc_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
state = 20240601
def rnd(n):
    global state
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % n

DIGITS = "0123456789XE"
def dozenal(n):
    d = ""
    while True:
        d = DIGITS[n % 12] + d
        n //= 12
        if n == 0:
            return d

# Operands are whole numbers or carry a half or a quarter, exact in both bases.
FRACTIONS = [("", ""), (";6", ".5"), (";3", ".25"), (";9", ".75")]
def operand():
    whole = rnd(5000)
    doz_frac, dec_frac = FRACTIONS[rnd(4)] if rnd(3) == 0 else FRACTIONS[0]
    return dozenal(whole) + doz_frac, str(whole) + dec_frac

OPS = ["+", "-", "*", "/"]
with open(abacist_path, "w") as a, open(dc_path, "w") as d:
    d.write("4k\n")
    for _ in range(lines):
        x, y = operand(), operand()
        op = OPS[rnd(4)]
        if op == "/" and y[1].strip("0.") == "":
            y = ("1", "1")
        if rnd(5) == 0:
            z = operand()
            a.write(f"{x[0]} {y[0]} {op} {z[0]} + =\n")
            d.write(f"{x[1]} {y[1]} {op} {z[1]} + p\n")
        else:
            a.write(f"{x[0]} {y[0]} {op} =\n")
            d.write(f"{x[1]} {y[1]} {op} p\n")
