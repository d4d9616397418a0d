#!/usr/bin/env python3
"""Writes a deterministic text of about SIZE megabytes (SIZE may be a
fraction): prose with, now and then, an integer, a decimal, a date or a
starred number, as letters, logs and reports hold them."""
import sys

size = int(float(sys.argv[1]) * 1000 * 1000)
words = ("the of and to in is was that for on with as by at from his her they this which "
         "be or an had not are but have were their one all would there been if more when "
         "will who so no out up into than them can only other new some could time these two "
         "may then do first any my now such like our over man me even most made after also "
         "did many before must through back years where much your way well down should "
         "because each just those people how too little state good very make world still "
         "invoice shipped order total items weighing batch line paid account").split()
state = 12345


def rnd(n):
    global state
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % n


def number():
    k = rnd(4)
    if k == 0:
        return str(rnd(100000))
    if k == 1:
        return "%d.%02d" % (rnd(1000), rnd(100))
    if k == 2:
        return "2%03d-%02d-%02d" % (rnd(30), rnd(12) + 1, rnd(28) + 1)
    return "%d*" % rnd(500)


out = sys.stdout
written = 0
chunk = []
while written < size:
    parts = [number() if rnd(16) == 0 else words[rnd(len(words))] for _ in range(14)]
    line = " ".join(parts) + (".\n" if rnd(3) else ",\n")
    chunk.append(line)
    written += len(line)
    if len(chunk) >= 10000:
        out.write("".join(chunk))
        chunk = []
out.write("".join(chunk))
