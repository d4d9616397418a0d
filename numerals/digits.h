#ifndef NUMERALS_DIGITS_H
#define NUMERALS_DIGITS_H

#include "numerals/doz.h"

#include <cstddef>
#include <string_view>

namespace numerals {

// Writes n dozenal fraction digits of frac (0 <= frac < 1) at out and returns
// their end.  Each digit is the whole part of twelve times what is left, in
// doubles and in this order, so that every writer of fractions cuts the same
// last digits.
// The digits are written as the twelve characters of shown.
inline char *dozfraction(char *out, double frac, std::size_t n, std::string_view shown = alphabet) {
    for (char *const end = out + n; out < end; ++out) {
        const double q = frac * 12;
        const int digit = static_cast<int>(q);
        *out = shown[static_cast<std::size_t>(digit)];
        frac = q - digit;
    }
    return out;
}

} // namespace numerals

#endif
