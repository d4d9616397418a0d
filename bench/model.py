#!/usr/bin/env python3
"""Slow, exact models of what the programs print, for checking the
benchmark's outputs byte for byte.  The text filter is modelled with integers only:
each number is its decimal text taken exactly.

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
model.py measura PLACES TO [FROM]
                         each line of standard input, a quantity word, as the
                         converter prints it in the unit TO (the word's own
                         unit after its separator, or FROM for a bare number):
                         the converter's doubles, computed in its order of
                         operations from the published factors, then printed
                         exactly (see dectodoz)
model.py selftest       checks the models on worked examples
"""
import math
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


# Runs of up to this many digits are converted exactly; the filter reads a
# longer one as the nearest double, which this model does not follow.
EXACTMOST = 10000


def shiftrun(run, cache={}):
    got = cache.get(run)
    if got is not None:
        return got
    width = len(run)
    if width - run.count(b".") > EXACTMOST:
        raise ValueError("a run of more than %d digits" % EXACTMOST)
    # The number strtod reads (a second point ends it), taken exactly as
    # written: the whole part in full, then the exact decimal fraction's
    # digits, cut, up to the plain form's 309 characters (none when the whole
    # part leaves no room), all of it matched to the width.
    whole, _, rest = run.partition(b".")
    frac = rest.split(b".")[0]
    scale = 10 ** len(frac)
    m = int(whole + frac)
    w, rem = divmod(m, scale)
    s = dozwhole(w)
    if rem and len(s) < min(width, PLAIN):
        s += ";"
        s += dozfrac(rem, scale, min(width, PLAIN) - len(s))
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


def bigwhole(w):
    """The whole digits of the double w as the printers write them: exact up to
    2^53; above it each quotient by twelve is rounded to a double, and each
    digit is the whole part of the exact remainder of the rounded quotient."""
    if w <= 2 ** 53:
        return dozwhole(int(w))
    out = ""
    while w >= 12:
        out = DIGITS[int(math.fmod(w, 12))] + out
        w = w / 12
    return DIGITS[int(w)] + out


def cutform(k, places, fraction):
    """k / 12^places printed with its fraction digits, or as a whole number."""
    w, rem = divmod(k, 12 ** places)
    if not fraction:
        return dozwhole(w)
    return dozwhole(w) + ";" + dozfrac(rem, 12 ** places, places)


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
    s = sign + bigwhole(v)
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


# The converter's unit tables as the published list gives them, in table
# order: system (metric, tgm, cust), name and factor, as decimal texts that
# read to the very doubles the converter holds.
FUNDUNITS = [(r.split(":")[0], r.split(":")[1], float(r.split(":")[2])) for r in """
    m:s:0.1736111111111111 m:Bq:5.76 m:Ci:1.5567567567567568e-10 m:m:0.29568291258759627
    m:ang:2956829125.8759627 m:au:1.9765181897578726e-12 m:Au:1.9765181897578726e-12
    m:pc:9.582430593564706e-18 t:Tm:1 t:Gf:1 c:ft:0.9700882958910638 c:yd:0.32336276529702124
    c:fath:0.16168138264851062 m:ha:8.74283847962841e-06 c:acre:2.1604024376143894e-05 t:Mz:1
    m:g:25850.355649437057 t:mMz:1.5567449412045428e+28 m:u:1.5567449412045428e+28
    m:Da:1.5567449412045428e+28 m:t:0.025850355649437058 c:lb:56.9902828681 t:Vl:1
    t:c:5.6810421044833445e-09 t:G:1 t:Sf:1 t:Vm:1 m:L:25.850355649437063 c:gali:5.6864459111
    c:galc:6.8290818133 t:Dz:1 t:Vv:1 t:Mv:1 t:Mg:1 m:N:253.59326594576902 m:gf:25859.31647869242
    c:lbf:57.0100381234 t:Tz:1 t:Pm:1 t:Atz:0.028571428571428577 m:Pa:2900.5827630999233
    m:bar:0.029005827630999233 m:atm:0.02862652615938735 m:cal:17.914991157 c:inHg:0.85669
    m:mHg:0.021756156781614765 m:Torr:21.756159881134387 t:Wg:1 t:ePl:5.371621394933948e+17
    m:eV:4.6800831522239794e+20 m:J:74.98319548744588 m:erg:749831954.8744589 c:btu:0.0711051221
    t:Pv:1 m:W:431.9032060076883 m:Wh:0.02082866541317941 c:hp:0.5789587212 t:Vsd:1 t:Vsn:1 t:Fq:1
    m:Hz:5.76 c:RPM:345.6 t:rGf:1 m:rad:1 c:deg:57.29577951308232 t:rVl:1 t:rG:1 t:RMv:1 t:RMg:1
    t:QMz:1 t:Kr:1 m:A:0.495722068704901 t:Pl:1 m:V:871.2607996978172 t:Og:1
    m:ohm:1757.5590329759382 t:Go:1 m:mho:0.0005689709314097847 m:S:0.0005689709314097847 t:Ql:1
    m:C:0.08606285915015642 m:faraday:8.919786391599144e-07 t:Me:3.4505468754715875e-11 t:Kp:1
    m:F:9.87796755919765e-05 t:Mt:1 t:Fm:1 m:Wb:151.26055550309326 t:Fz:1 m:T:1730.1080862415997
    t:Gn:1 m:H:305.13177655832254 t:Lk:1 t:Mb:1 t:Pz:1 t:QPz:1 t:Lp:1 m:lm:1.1795967512330607 t:Ld:1
    t:Sz:1 t:QLd:1 m:cd:1.1795967512330607 t:Cg:1 t:Do:1 m:degC:0.1 m:K:0.0006944444444444445 t:Ck:1
    t:Csp:1 t:Cdu:1 t:Tgr:1 t:Wsp:1 t:Fl:1 t:DZd:1 m:B:0.3 t:Vsp:1 t:Ag:1 t:RQl:1 t:Ry:1 t:Edu:1
    t:Im:1 t:Qz:1 t:Dp:1 t:Egr:1 t:RFm:1 t:Mgr:1 t:Lq:1 t:Kn:1 m:At:0.495722068704901 t:PGf:1 t:Lf:1
    t:Osp:1 t:Mlz:1 m:mol:25850.35564943706 t:Slz:1 t:Vlz:1 t:Mlv:1 t:Mlm:1 t:Wlz:1 t:Eul:1 t:Clz:1
    t:Olz:1 t:Tmb:48 t:Qrt:24 t:Glv:6 t:Avz:4.470314763946209e-05 t:Oum:864
""".split()]
CONVS = [(r.split(":")[0], r.split(":")[1], float(r.split(":")[2])) for r in """
    day:Tm:497664 wk:Tm:3483648 hr:Tm:20736 yr:Tm:181647360 yrlp:Tm:182145024 min:s:60 mi:ft:5280
    nmi:m:1852 in:ft:0.08333333333333333 pt:ft:0.001153083344 pica:ft:0.013837000128
    bp:ft:0.001157407407 rod:ft:16.5 furl:ft:660 pti:gali:0.125 ptc:galc:0.125 cpi:gali:0.0625
    cpc:galc:0.0625 tbsi:gali:0.00390625 tbsc:galc:0.00390625 tspi:gali:0.001302083333
    tspc:galc:0.001302083333 qti:gali:0.25 qtc:galc:0.25 flozc:galc:0.0078125 flozi:gali:0.00625
    lbs:lb:1 oz:lb:0.0625 toni:lbf:2240 tonc:lbf:2000 ozt:lb:0.0685714285 lbt:lb:0.8228571427
    cw:lb:112 st:lb:14 dyn:N:1e-05 ly:m:9460528400000000 mil:ft:8.33333333333e-05
""".split()]
EXPANDED = {"diopt": "m-1", "kn": "nmi/hr", "slug": "lbf*s2/ft"}
FUNDNAMES = {name: (sys, factor) for sys, name, factor in FUNDUNITS}
METRICPREFIXES = [("Y", 1e24), ("Z", 1e21), ("Ex", 1e18), ("Pe", 1e15), ("Te", 1e12), ("G", 1e9),
                  ("Me", 1e6), ("k", 1000.0), ("h", 100.0), ("da", 10.0), ("d", 0.1), ("c", 0.01),
                  ("m", 0.001), ("u", 1e-6), ("n", 1e-9), ("p", 1e-12), ("f", 1e-15), ("a", 1e-18),
                  ("z", 1e-21), ("y", 1e-24)]
NUMERAL = set("-0123456789;ABEXTabetx")
DIGITVALUE = dict({c: i for i, c in enumerate("0123456789")}, X=10, x=10, T=10, t=10, A=10, a=10,
                  E=11, B=11, b=11)


def wholedec(text):
    """The digits of a numeral up to its point, in doubles as the reader adds them."""
    v = 0.0
    for c in text:
        if c == ";":
            break
        v = v * 12 + float(DIGITVALUE.get(c, 0))
    return v


def doztodec(text):
    """A numeral without an exponent, read as the defining reader reads it:
    the whole digits, plus the fraction's digits over 12 to their count, each
    step rounded to a double."""
    negative = text.startswith("-")
    if negative:
        text = text[1:]
    whole, point, frac = text.partition(";")
    f = 0.0
    if point:
        divisor = 1.0
        for _ in frac:
            divisor *= 12
        f = wholedec(frac) / divisor
    v = wholedec(whole) + f
    return -v if negative else v


def dometric(token):
    if token in FUNDNAMES:
        return token, 1.0
    for prefix, factor in METRICPREFIXES:
        if token.startswith(prefix):
            return token[len(prefix):], factor
    return token, 1.0


def dotgm(token):
    run = 0
    while run < len(token) and token[run] in NUMERAL:
        run += 1
    if run > 2:
        return token, 1.0
    factor = 1.0
    if run < len(token) and token[run] in "^_":
        power = doztodec(token[:run])
        factor = math.pow(12.0, power) if token[run] == "^" else math.pow(12.0, -power)
    if "^" in token or "_" in token:
        token = token[run + 1:]
    return token, factor


def cutexponent(token):
    i = 0
    while i < len(token) and not token[i].isalpha():
        i += 1
    while i < len(token) and token[i].isalpha():
        i += 1
    if i == len(token) or not (token[i].isdigit() or token[i] == "-"):
        return token, 1
    m = re.match(r"-?[0-9]*", token[i:]).group()
    exp = int(m) if m not in ("", "-") else 0
    return token[:i], max(-2 ** 31, min(2 ** 31 - 1, exp))


def dealunit(token, below):
    """One token's factor, in the order of the converter's operations."""
    f, interf = 1.0, 1.0
    token, exp = cutexponent(token)
    for unit, base, factor in CONVS:
        if token == unit:
            token = base
            f = f * factor if below else f / factor
    for sys, unit, _ in FUNDUNITS:
        if unit in token:
            if sys == "m":
                token, factor = dometric(token)
            elif sys == "t":
                token, factor = dotgm(token)
            else:
                continue
            interf = factor * interf
    f = f * interf if below else f / interf
    if token not in FUNDNAMES:
        raise ValueError("unknown unit " + token)
    factor = FUNDNAMES[token][1]
    f = (1 / factor) * f if below else factor * f
    return math.pow(f, exp)


def unitparse(text):
    text = EXPANDED.get(text, text)
    f, below, token = 1.0, False, ""
    for c in text:
        if c in NUMERAL or c.isalpha() or c in "^_":
            token += c
            continue
        f = dealunit(token, below) * f
        token = ""
        if c == "/":
            below = True
    return dealunit(token, below) * f


def domain(to, frm):
    """The factor from frm to to, in the converter's order of operations."""
    f = 1.0
    f = unitparse(to) * f
    f = f / unitparse(frm)
    return 1 * f


def measura(places, to, frm):
    """Each line of standard input, a quantity word (with its unit after one
    separator when frm is None), converted into to as the converter does it."""
    out = []
    factors = {}
    for line in sys.stdin:
        word = line.strip()
        if frm is None:
            run = 0
            while run < len(word) and word[run] in NUMERAL:
                run += 1
            number, unit = word[:run], word[run + 1:][:19]
        else:
            number, unit = word, frm
        if unit not in factors:
            factors[unit] = domain(to, unit)
        out.append(dectodoz(doztodec(number) * factors[unit], places) + "\n")
    sys.stdout.write("".join(out))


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
    # Long numbers are their decimal text taken exactly, not the nearest double.
    ("12345678901234567890", "005693760686551E7816"),
    ("0.333333333333333333333333333333", "0;3EEEEEEEEEEEEEEEEEEEEEEEEEEE54"),
    ("at 192.168.1.20:443", "at 140;20237938:30E"),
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

# Quantity words converted into a unit, and the line the converter prints.
MEASURA_CASES = [
    ("hr", "1_day", "20;0000"), ("lbf", "1_tonc", "11X8;0000"), ("pti", "1_gali", "8"),
    ("oz", "1_lb", "14"), ("ft", "-5_m", "-14;4X25"), ("ft", "1_m", "3;3453"),
    ("ft", "100_m", "334;535E"), ("ft", "1_yd", "3;0000"), ("ft", "1_2^Gf", "E7;8390"),
    ("m/s", "1_kn", "0;620E"),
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
    # Above 2^53 the whole digits are those of the rounded quotients: the
    # largest double has 286 of them, and they part from its exact expansion.
    big = bigwhole(sys.float_info.max)
    if not big.startswith("4X617E880E3328944408804840004844840080480804808488") or len(big) != 286:
        bad.append("the largest double: %r" % big)
    for to, word, want in MEASURA_CASES:
        run = 0
        while run < len(word) and word[run] in NUMERAL:
            run += 1
        got = dectodoz(doztodec(word[:run]) * domain(to, word[run + 1:]), 4)
        if got != want:
            bad.append("measura %s in %s: %r, want %r" % (word, to, got, want))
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
    elif sys.argv[1:2] == ["measura"] and len(sys.argv) in (4, 5):
        measura(int(sys.argv[2]), sys.argv[3], sys.argv[4] if len(sys.argv) == 5 else None)
    else:
        sys.exit("usage: model.py text | number PLACES | measura PLACES TO [FROM] | selftest")


if __name__ == "__main__":
    main()
