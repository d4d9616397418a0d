#ifndef NUMERALS_NOTATION_H
#define NUMERALS_NOTATION_H

// Exponential notation of a plain form, for the printer and its tests; with
// internal linkage, so the installed archive exports none of it.

#include "numerals/doz.h"

#include <cstddef>
#include <string>

namespace numerals {
namespace {

inline void appendexp(std::string &s, int exponent) {
    std::string e;
    dectodoz(e, exponent);
    s += 'e';
    s += e;
}

// A plain form whose first digit at zenspot - 1 is not zero (or has no point).
inline void posexp(std::string &s, int zenspot) {
    const std::size_t z = static_cast<std::size_t>(zenspot);
    std::size_t point = s.find(';');
    if (point == std::string::npos) point = s.size();
    const int exponent = static_cast<int>(point - (z - 1)) - 1;
    if (point < s.size()) s.erase(point, 1);
    s.insert(z, 1, ';');
    appendexp(s, exponent);
}

// A plain form with a point right after its first digit at zenspot - 1.
inline void negexp(std::string &s, int zenspot) {
    const std::size_t z = static_cast<std::size_t>(zenspot);
    if (s[z - 1] != '0') {
        appendexp(s, 0);
        return;
    }
    const std::size_t first = s.find_first_not_of('0', z + 1);
    if (first == std::string::npos) {
        // Only zeros after the point: the value is zero after all.
        s.erase(z + 1);
        appendexp(s, 0);
        return;
    }
    const int place = static_cast<int>(first - z);
    std::string mantissa = s.substr(0, z - 1);
    mantissa += s[first];
    mantissa += ';';
    mantissa.append(s, first + 1, std::string::npos);
    s.swap(mantissa);
    appendexp(s, -place);
}

// Rewrites a plain form in place into exponential notation.
inline void expnotate(std::string &s) {
    const int zenspot = (!s.empty() && s[0] == '-') ? 2 : 1;
    const std::size_t z = static_cast<std::size_t>(zenspot);
    if (z < s.size() && s[z] == ';')
        negexp(s, zenspot);
    else
        posexp(s, zenspot);
}

} // namespace
} // namespace numerals

#endif
