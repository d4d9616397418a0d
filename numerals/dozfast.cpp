#include "numerals/digits.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/stream.h"

#include <cmath>
#include <cstdint>

namespace numerals {

namespace {

// 12 to the powers 0 to the most places dozfast writes, as doubles.
constexpr std::array<double, dozfastplaces + 1> twelves = [] {
    std::array<double, dozfastplaces + 1> t{};
    t[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 12;
    return t;
}();

std::size_t digitcount(std::uint64_t n) {
    std::size_t len = 1;
    while (len < twelvepowers.size() && n >= twelvepowers[len]) ++len;
    return len;
}

} // namespace

char *dozfast(char *p, double value, int places, int expnot) {
    // A value with a fraction is below 2^52, so below 2^53 the whole part is
    // exact in an integer; the value must also take the exact path of dozline.
    const double size = std::fabs(value);
    if (expnot == 1 || !(size < 9007199254740992.0) || places > dozfastplaces ||
        (value != 0 && size < exactfrom))
        return nullptr;
    // Below 2^53 the cut to an integer and the difference are exact: modf's parts.
    std::uint64_t n = static_cast<std::uint64_t>(size);
    double frac = size - static_cast<double>(n);
    char *const line = p;
    if (value < 0) *p++ = '-';
    // Counted first, the digits are written in place from the last one back.
    const std::size_t len = digitcount(n);
    char *d = p + len;
    while (n >= 144) {
        const std::size_t pair = 2 * (n % 144);
        n /= 144;
        *--d = digitpairs[pair + 1];
        *--d = digitpairs[pair];
    }
    if (n >= 12) {
        *--d = digitpairs[2 * n + 1];
        *--d = digitpairs[2 * n];
    } else {
        *--d = alphabet[n];
    }
    p += len;
    if (frac > 0) {
        // The fraction digits as dectodoz works them out, one step each.
        const int q = places > 0 ? places : 0;
        if (places >= 0) {
            *p++ = ';';
            p = dozfractionrest(p, frac, static_cast<std::size_t>(q));
        }
        // What is left after the last digit is within q·A·2^-53 of the exact
        // rest, A being the value in units of the last place; the digits can
        // be a step short only for A below 2^48 and a rest within A·2^-50 of
        // one unit (both bounds taken wide).
        const double units = size * twelves[static_cast<std::size_t>(q)];
        if (units < 0x1p48 * (1 + 0x1p-40) &&
            frac + (q + 1) * units * 0x1p-52 + units * 0x1p-49 >= 1)
            p = forgive(line, p, value);
    }
    *p++ = '\n';
    return p;
}

void dozwrite(writer &out, std::string &line, double value, int places, int expnot) {
    char *p = out.room(dozfastroom);
    if (const char *end = dozfast(p, value, places, expnot)) {
        out.commit(static_cast<std::size_t>(end - p));
        return;
    }
    dozline(line, value, places, expnot);
    out.put(line);
}

} // namespace numerals
