#include "measura/print.h"

#include "numerals/doz.h"

#include <algorithm>
#include <cmath>

namespace measura {

namespace {

constexpr int fixedplaces = 308;
constexpr std::size_t plainlen = 309;

// From here up a value's last bit is worth more than 10^-308, so its text at
// 308 decimals lies within half a bit of it and reads back as the value
// itself: doz then converts exactly this value.
constexpr double exactfrom = 0x1p-960;

// A value with a fraction is below 2^52: at most 15 dozenal digits and a sign.
constexpr std::size_t wholemost = 16;

// What doz prints of a plain or exponential form: the whole digits, the point
// and at most places fraction digits (neither with a negative precision), the
// exponent suffix, and a newline.
int printline(std::string &s, int places, std::FILE *out) {
    const std::size_t point = s.find(';');
    if (point != std::string::npos) {
        const std::size_t suffix = s.find('e', point);
        const std::size_t fracend = suffix == std::string::npos ? s.size() : suffix;
        std::size_t end = point;
        if (places >= 0)
            end = point + 1 + std::min(static_cast<std::size_t>(places), fracend - point - 1);
        if (suffix != std::string::npos) {
            s.erase(end, suffix - end);
        } else {
            s.erase(end);
        }
    }
    s += '\n';
    std::fwrite(s.data(), 1, s.size(), out);
    return 0;
}

} // namespace

int printfixed(std::string &doznum, double value, int places, int expnot, std::FILE *out) {
    // 309 whole digits, the point, 308 decimals, a sign and the NUL.
    char text[1000];
    std::snprintf(text, sizeof text, "%.*f", fixedplaces, value);
    return numerals::doz(doznum, text, places, expnot, out);
}

// Only the digits that the line shows are worked out: the plain form is
// written digit after digit, so its cut is a prefix of the whole.  Values below
// one in exponential notation show digits from their first nonzero one, so
// they get the whole form.
int printvalue(std::string &doznum, double value, int places, int expnot, std::FILE *out) {
    if (!std::isfinite(value) || (value != 0 && std::fabs(value) < exactfrom))
        return printfixed(doznum, value, places, expnot, out);
    std::size_t keep = plainlen;
    if (expnot != 1 || value == 0 || std::fabs(value) >= 1)
        keep =
            places < 0 ? 0 : std::min(plainlen, wholemost + 1 + static_cast<std::size_t>(places));
    numerals::dectodoz(doznum, value, keep);
    if (expnot == 1) numerals::expnotate(doznum);
    return printline(doznum, places, out);
}

} // namespace measura
