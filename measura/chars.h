#ifndef MEASURA_CHARS_H
#define MEASURA_CHARS_H

// The character classes of quantities and unit texts, by plain byte value:
// no locale may make another letter or digit of them.

#include "numerals/chars.h"

#include <array>
#include <string_view>

namespace measura {

using numerals::isdecimal;
using numerals::isletter;

// What a unit given to -i or -o may begin with.
constexpr bool isunitstart(char c) {
    return isletter(c) || isdecimal(c) || c == '_';
}

using numerals::sametext;

} // namespace measura

#endif
