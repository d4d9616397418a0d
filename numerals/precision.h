#ifndef NUMERALS_PRECISION_H
#define NUMERALS_PRECISION_H

// The precision a value asks for, for dozprecis and the calculator's k; with
// internal linkage, so the installed archive exports none of it.

#include "numerals/doz.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace numerals {
namespace {

// The whole part of x as a precision: above maxprecis it reports so and gives
// maxprecis; NaN and values below the int range give -1.
inline int precisionof(double x) {
    const double whole = std::trunc(x);
    if (whole > maxprecis) {
        std::fprintf(stderr, "doz:  requested precision too high; truncating to maximum %d\n",
                     maxprecis);
        return maxprecis;
    }
    if (std::isnan(whole) || whole < INT_MIN) return -1;
    return static_cast<int>(whole);
}

} // namespace
} // namespace numerals

#endif
