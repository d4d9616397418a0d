#ifndef NUMERALS_READPLAIN_H
#define NUMERALS_READPLAIN_H

// The reader's fast path, beside its defining steps in decparts.h: most
// numerals people type have the common shape, an optional '-', digits and at
// most one ';', and are read here in one pass with the very operations of
// wholedec and fracdec.  The fuzz target readplain holds the two to the same
// double on every input.
//
// Measured (instructions, bench/gen.py's workloads): abacist on 200,000
// lines 229.1 million without it, 135.7 million with it (41% fewer);
// measura -i m -o ft on 100,000 bare numbers 53.7 million and 36.1 million
// (33% fewer).
//
// Internal linkage, as the steps: the installed library defines none of it.

#include "numerals/decparts.h"
#include "numerals/digits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numerals {

namespace {

// Fourteen dozenal digits stay below 2^53.
constexpr std::ptrdiff_t exactdigits = 14;

// The common shape, an optional '-', digits and at most one ';' with digits
// after it, read in one pass with the very operations of wholedec and
// fracdec.  False for anything else, which the defining path then reads.
inline bool readplain(std::string_view s, double &out) {
    const char *p = s.data();
    const char *const end = p + s.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    // While below 2^53 every step of value * 12 + d is exact, so the first
    // fourteen digits go faster in an integer with the same result.
    std::uint64_t exact = 0;
    const char *const fast = p + std::min<std::ptrdiff_t>(end - p, exactdigits);
    for (; p != fast; ++p) {
        const int d = numeraldigits[static_cast<unsigned char>(*p)];
        if (d < 0) break;
        exact = exact * 12 + static_cast<unsigned>(d);
    }
    double value = static_cast<double>(exact);
    if (p == fast)
        for (; p != end; ++p) {
            const int d = numeraldigits[static_cast<unsigned char>(*p)];
            if (d < 0) break;
            value = value * 12 + d;
        }
    if (p != end) {
        if (*p != ';' || static_cast<std::size_t>(end - p - 1) >= longfraction) return false;
        double numerator = 0, divisor = 1;
        for (++p; p != end; ++p) {
            const int d = numeraldigits[static_cast<unsigned char>(*p)];
            if (d < 0) return false;
            numerator = numerator * 12 + d;
            divisor *= 12;
        }
        value = value + numerator / divisor;
    }
    out = negative ? -value : value;
    return true;
}

} // namespace

} // namespace numerals

#endif
