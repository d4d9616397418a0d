#include "numerals/doz.h"

#include "numerals/dec.h"
#include "numerals/digits.h"
#include "numerals/dozparts.h"
#include "numerals/forgive.h"
#include "numerals/notation.h"
#include "numerals/precision.h"
#include "numerals/word.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace numerals {

namespace {

char dozenify(int digit) {
    return alphabet[static_cast<std::size_t>(digit)];
}

constexpr int fixedplaces = 308;

// The characters of the whole part of v's plain form, its sign included.  A
// value with a fraction is below 2^52, so only those need be exact.
std::size_t wholelength(double v) {
    const double a = std::fabs(v);
    const std::size_t sign = v < 0 ? 1 : 0;
    if (a >= 0x1p52) return sign + 16;
    return sign + digitcount(static_cast<std::uint64_t>(a));
}

// The line doz prints of a plain or exponential form: the whole digits, the
// point and at most places fraction digits (neither with a negative
// precision), the exponent suffix once, and a newline.
void makeline(std::string &s, int places, double value) {
    const std::size_t point = s.find(';');
    if (point != std::string::npos) {
        const std::size_t suffix = s.find('e', point);
        const std::size_t fracend = suffix == std::string::npos ? s.size() : suffix;
        std::size_t end = point;
        if (places >= 0)
            end = point + 1 + std::min(static_cast<std::size_t>(places), fracend - point - 1);
        s.erase(end, suffix == std::string::npos ? std::string::npos : suffix - end);
    }
    const std::size_t len = s.size();
    s += ' ';
    char *const line = s.data();
    s.resize(static_cast<std::size_t>(forgive(line, line + len, value) - line));
    s += '\n';
}

int printline(const std::string &s, std::FILE *out) {
    std::fwrite(s.data(), 1, s.size(), out);
    return 0;
}

} // namespace

int dectodoz(std::string &doznum, double decnum) {
    return dectodoz(doznum, decnum, plainlen);
}

int dectodoz(std::string &doznum, double decnum, std::size_t maxlen) {
    doznum.clear();
    if (std::isnan(decnum)) {
        doznum = "0";
        return 0;
    }
    if (std::isinf(decnum)) decnum = decnum > 0 ? DBL_MAX : -DBL_MAX;
    const bool negative = decnum < 0;
    if (negative) decnum = -decnum;
    double whole;
    double frac = std::modf(decnum, &whole);

    // Written from the least significant digit, at the end of the buffer.
    char digits[plainlen + 2];
    char *const end = digits + sizeof digits;
    char *p = end;
    if (whole <= 9007199254740992.0) {
        // Below 2^53 the quotients below stay exact integers plus a fraction
        // that never carries, so integer division gives the same digits.
        p = dozdigits(p, static_cast<std::uint64_t>(whole));
    } else {
        // The quotient keeps its fraction, which only adds less than one to
        // the next remainder before it is cut.
        while (whole >= 12) {
            *--p = dozenify(static_cast<int>(std::fmod(whole, 12)));
            whole = whole / 12;
        }
        *--p = dozenify(static_cast<int>(whole));
    }
    if (negative) *--p = '-';
    doznum.reserve(plainlen);
    doznum.assign(p, static_cast<std::size_t>(end - p));

    const std::size_t len = maxlen < plainlen ? maxlen : plainlen;
    if (frac > 0 && doznum.size() < len) {
        doznum += ';';
        const std::size_t from = doznum.size();
        doznum.resize(len);
        dozfraction(doznum.data() + from, frac, len - from);
    }
    return 0;
}

void dozline(std::string &s, const char *t, int places, int expnot) {
    double decnum = std::strtod(t, nullptr);
    if (decnum > DBL_MAX) {
        std::fprintf(stderr,
                     "doz:  requested value too high; reducing to highest possible value, %f\n",
                     DBL_MAX);
        decnum = DBL_MAX;
    } else if (decnum < -DBL_MAX) {
        std::fprintf(stderr,
                     "doz:  requested value too low; increasing to lowest possible value, %f\n",
                     -DBL_MAX);
        decnum = -DBL_MAX;
    }
    dectodoz(s, decnum);
    if (expnot == 1) expnotate(s);
    makeline(s, places, decnum);
}

int doz(std::string &s, const char *t, int places, int expnot, std::FILE *out) {
    dozline(s, t, places, expnot);
    return printline(s, out);
}

void dozline(std::string &s, double value, int places, int expnot) {
    if (!std::isfinite(value) || (value != 0 && std::fabs(value) < exactfrom)) {
        char text[1000]; // 309 whole digits, a sign, the point and 308 decimals
        std::snprintf(text, sizeof text, "%.*f", fixedplaces, value);
        dozline(s, text, places, expnot);
        return;
    }
    // The plain form is written digit after digit, so a cut one is a prefix of
    // the whole.  Below one, exponential notation shows digits from the first
    // nonzero one on, wherever that is: those values get the whole form.
    std::size_t keep = plainlen;
    if (expnot != 1 || value == 0 || std::fabs(value) >= 1)
        keep = places < 0
                   ? 0
                   : std::min(plainlen, wholelength(value) + 1 + static_cast<std::size_t>(places));
    dectodoz(s, value, keep);
    if (expnot == 1) expnotate(s);
    makeline(s, places, value);
}

int dozprint(std::string &s, double value, int places, int expnot, std::FILE *out) {
    dozline(s, value, places, expnot);
    return printline(s, out);
}

int dozprecis(const char *s) {
    if (s == nullptr || *s == '\0') return -1;
    for (const char *p = s; *p; ++p)
        if (!isdozdig(*p)) return -1;
    return precisionof(doztodec(s));
}

} // namespace numerals
