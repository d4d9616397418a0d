#!/usr/bin/env python3
"""Writes a deterministic text of about SIZE megabytes (SIZE may be a
fraction) on standard output.

text.py [dense|prose|logs] SIZE

dense (the default): lines like those of logs, invoices and reports, where
most words are numbers: integers of one to seven digits, decimals, dates
(2024-03-15), times (09:41:07), version numbers (3.12.1), money ($1,204.50),
percentages, now and then a starred number (12*, which is copied unconverted),
and lines that end in a number and a full stop ("of 12.").  About 150,000
numbers per megabyte (a number: digits, with the points between digits).

prose: sentences of common words, one word in forty a number of the same
kinds: about 7,000 numbers per megabyte.

logs: lines of a server log, where the numbers are long: epoch times (some
with milliseconds), request and user IDs of 10 to 20 digits, IPv4 addresses
(a run such as 192.168.1.20, read as 192.168), ports, byte counts, durations
and status codes.  A quarter of its integers have more than eight digits, so
the general conversion is timed, not only the quick ones.

The text is drawn from Python's own generator with a fixed seed, so every run
writes the same bytes.  A star never follows a point and a full stop is never
followed by a digit or a second point, so that the text does not depend on how
such rare shapes are read.
"""
import random
import sys

WORDS = ("the of and to in is was that for on with as by at from his her they this which "
         "be or an had not are but have were their one all would there been if more when "
         "will who so no out up into than them can only other new some could time these two "
         "may then do first any my now such like our over man me even most made after also "
         "did many before must through back years where much your way well down should "
         "because each just those people how too little state good very make world still "
         "invoice shipped order total items weighing batch line paid account").split()
TAGS = ("order", "item", "qty", "lot", "paid", "net", "tax", "kg", "km", "ok", "id", "run",
        "at", "v", "page", "row", "of", "due", "in", "to", "by", "ms", "rate", "sum")


def integer(u):
    return str(int(u() * 10 ** int(1 + u() * 7)))


def decimal(u):
    p = int(1 + u() * 3)
    return "%d.%0*d" % (int(u() * 10 ** int(1 + u() * 4)), p, int(u() * 10 ** p))


def date(u):
    return "%04d-%02d-%02d" % (1900 + int(u() * 200), 1 + int(u() * 12), 1 + int(u() * 28))


def clock(u):
    if u() < 0.5:
        return "%02d:%02d" % (int(u() * 24), int(u() * 60))
    return "%02d:%02d:%02d" % (int(u() * 24), int(u() * 60), int(u() * 60))


def version(u):
    return "v%d.%d.%d" % (int(u() * 10), int(u() * 30), int(u() * 100))


def money(u):
    whole = int(u() * 100000)
    if whole >= 1000:
        return "$%d,%03d.%02d" % (whole // 1000, whole % 1000, int(u() * 100))
    return "$%d.%02d" % (whole, int(u() * 100))


def percent(u):
    return "%d%%" % int(u() * 101)


def starred(u):
    return "%d*" % int(u() * 1000)


# Each kind of number as often as it stands in this list.
KINDS = [integer] * 30 + [decimal] * 20 + [date] * 8 + [clock] * 8 + [version] * 5 + \
    [money] * 8 + [percent] * 5 + [starred] * 2


def dense_line(r):
    u = r.random
    parts = []
    for _ in range(int(4 + u() * 9)):
        if u() < 0.4:
            parts.append(TAGS[int(u() * len(TAGS))])
        else:
            parts.append(KINDS[int(u() * len(KINDS))](u))
    end = u()
    if end < 0.3:
        # A sentence that ends in a number and a full stop.
        parts.append("of %d." % int(u() * 100))
    elif end < 0.4:
        parts[-1] += ","
    return " ".join(parts) + "\n"


def prose_line(r):
    u = r.random
    parts = []
    for _ in range(int(8 + u() * 9)):
        if u() < 0.025:
            parts.append(KINDS[int(u() * len(KINDS))](u))
        else:
            parts.append(WORDS[int(u() * len(WORDS))])
    return " ".join(parts) + (".\n" if u() < 0.7 else ",\n")


LEVELS = ("INFO", "INFO", "INFO", "WARN", "DEBUG", "ERROR")
PATHS = ("/api/v2/orders", "/login", "/static/app.js", "/api/v2/items", "/health", "/search")


def address(u):
    return "%d.%d.%d.%d" % (1 + int(u() * 254), int(u() * 256), int(u() * 256), 1 + int(u() * 254))


def logs_line(r):
    u = r.random
    t = 1500000000 + int(u() * 300000000)
    parts = ["%d.%03d" % (t, int(u() * 1000)) if u() < 0.5 else "%d" % t,
             LEVELS[int(u() * len(LEVELS))],
             "pid=%d" % int(u() * 99999),
             "req=%d" % r.randrange(10 ** int(10 + u() * 11)),
             "src=%s:%d" % (address(u), int(u() * 65536)),
             "dst=%s" % address(u),
             PATHS[int(u() * len(PATHS))],
             "bytes=%d" % int(u() * 10 ** int(1 + u() * 7)),
             "dur=%d.%0*d" % (int(u() * 10), 3, int(u() * 1000)),
             "status=%d" % (200, 200, 201, 204, 301, 404, 500)[int(u() * 7)]]
    if u() < 0.2:
        parts.append("user=%d" % r.randrange(10 ** int(9 + u() * 4)))
    return " ".join(parts) + "\n"


def main():
    args = sys.argv[1:]
    kind = "dense"
    if args and args[0] in ("dense", "prose", "logs"):
        kind = args.pop(0)
    if len(args) != 1:
        sys.exit("usage: text.py [dense|prose|logs] SIZE")
    size = int(float(args[0]) * 1000 * 1000)
    r = random.Random({"dense": 20261222, "prose": 12345, "logs": 1735}[kind])
    make = {"dense": dense_line, "prose": prose_line, "logs": logs_line}[kind]
    out = sys.stdout
    written = 0
    chunk = []
    while written < size:
        line = make(r)
        chunk.append(line)
        written += len(line)
        if len(chunk) >= 10000:
            out.write("".join(chunk))
            chunk = []
    out.write("".join(chunk))


main()
