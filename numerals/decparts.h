#ifndef NUMERALS_DECPARTS_H
#define NUMERALS_DECPARTS_H

// The defining steps of doztodec, the suite's own and not installed.  They are
// defined here with internal linkage: the reader, the suite's fast paths and
// the tests each compile their own copy, so the installed library defines
// none of them and shows only its interface.

#include "numerals/dec.h"
#include "numerals/digits.h"
#include "numerals/error.h"
#include "numerals/word.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace numerals {

namespace {

constexpr int maxexp = 308;

// From this many fraction characters on, 12 to their count overflows, so such
// a fraction is summed from its last digit back instead.
constexpr std::size_t longfraction = 286;

// A character's digit value; the other characters that reach evaluation, a
// '-' after the first character, count as zero.
inline int decmify(char c) {
    const int v = numeraldigits[static_cast<unsigned char>(c)];
    return v < 0 ? 0 : v;
}

// Empty when s is a valid numeral text, else the message for its first fault.
inline std::string errorclear(std::string_view s) {
    const std::size_t e = s.find('e');
    if (e != std::string_view::npos) {
        if (s.find(';') == std::string_view::npos)
            return "dec:  exponential notation requires a zenimal point, ';', and at least one "
                   "trailing digit\n";
        if (s.find('e', e + 1) != std::string_view::npos)
            return "dec:  'e' cannot be used as a dozenal digit\n";
    }
    for (char c : s) {
        if (!isdozdig(c)) {
            std::string m = "dec:  ";
            m += s;
            m += " contains ";
            m += c;
            m += ", which is not a valid dozenal character\n";
            return m;
        }
    }
    return {};
}

// The value of the digits before the first ';' or the end.
inline double wholedec(std::string_view s) {
    double value = 0;
    for (char c : s) {
        if (c == ';') break;
        value = value * 12 + decmify(c);
    }
    return value;
}

// A fraction's digits over 12 to the count of all its characters.
inline double fracdec(std::string_view s) {
    if (s.size() < longfraction) {
        double divisor = 1;
        for (std::size_t i = 0; i < s.size(); ++i) divisor *= 12;
        return wholedec(s) / divisor;
    }
    // The digits stop at a second ';' while every character counts towards the
    // divisor, so the digits sit at the end of the places the text spans.  The
    // wider type keeps the hundreds of rounded divisions, and values below the
    // smallest double, from costing more than the last bit.
    std::size_t digits = s.find(';');
    if (digits == std::string_view::npos) digits = s.size();
    long double value = 0;
    for (std::size_t i = digits; i-- > 0;) value = (value + decmify(s[i])) / 12;
    for (std::size_t i = digits; i < s.size() && value != 0; ++i) value /= 12;
    return static_cast<double>(value);
}

// Works the exponent whose 'e' stands at expspot into the digits of s.
// The exponent is itself a numeral.  In the mantissa the first ';' is the
// point and any later ';' is dropped; a mantissa without a ';' (the only one
// stood after the 'e') has its point at its end.
inline int expkill(std::string &s, std::size_t expspot) {
    double exponent = std::trunc(doztodec(std::string_view(s).substr(expspot + 1)));
    if (exponent > maxexp || exponent < -maxexp) {
        std::fprintf(stderr, "dec:  exponent too high, reducing to maximum %d\n", maxexp);
        exponent = exponent > 0 ? maxexp : -maxexp;
    }
    const long shift = static_cast<long>(exponent);

    std::string digits;
    digits.reserve(expspot + 2 * maxexp + 2);
    long point = -1;
    for (std::size_t i = 0; i < expspot; ++i) {
        if (s[i] == ';') {
            if (point < 0) point = static_cast<long>(digits.size());
        } else {
            digits += s[i];
        }
    }
    if (point < 0) point = static_cast<long>(digits.size());

    const long size = static_cast<long>(digits.size());
    const long p = point + shift;
    if (shift > 0 && p >= size) {
        digits.append(static_cast<std::size_t>(p - size), '0');
    } else if (p >= 1 || (shift == 0 && p >= 0)) {
        if (p < size) digits.insert(static_cast<std::size_t>(p), 1, ';');
    } else {
        digits.insert(0, static_cast<std::size_t>(-p), '0');
        digits.insert(0, "0;");
    }
    s.swap(digits);
    return 0;
}

// doztodec by its defining steps alone: validation, the exponent worked into
// the digits, then the whole and the fraction part.  readplain (readplain.h)
// gives the same double for every text it takes.
inline double definingread(std::string_view s) {
    std::string fault = errorclear(s);
    if (!fault.empty()) throw fatal(std::move(fault), 1);

    const bool negative = !s.empty() && s[0] == '-';
    std::string_view text = negative ? s.substr(1) : s;

    std::string scratch;
    const std::size_t e = text.find('e');
    if (e != std::string_view::npos) {
        scratch.assign(text);
        expkill(scratch, e);
        text = scratch;
    }

    double fraction = 0;
    const std::size_t point = text.find(';');
    if (point != std::string_view::npos) {
        fraction = fracdec(text.substr(point + 1));
        text = text.substr(0, point);
    }
    const double value = wholedec(text) + fraction;
    return negative ? -value : value;
}

} // namespace

} // namespace numerals

#endif
