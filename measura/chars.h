#ifndef MEASURA_CHARS_H
#define MEASURA_CHARS_H

// The character classes of quantities and unit texts, by plain byte value:
// no locale may make another letter or digit of them.

#include "numerals/chars.h"
#include "numerals/conv.h"

#include <array>
#include <string_view>

namespace measura {

using numerals::isdecimal;
using numerals::isletter;

// What a unit given to -i or -o may begin with.
constexpr bool isunitstart(char c) {
    return isletter(c) || isdecimal(c) || c == '_';
}

// Equality of two short texts, without a call for each.
inline bool sametext(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace measura

#endif
