#ifndef CALENDO_CHARS_H
#define CALENDO_CHARS_H

// The character classes of the date tool, each written once.  The program
// never leaves the C locale, so these are its isdigit, isalpha, ispunct and
// isspace, without a library call per byte.

#include "numerals/chars.h"
#include "numerals/digits.h"

#include <array>

namespace calendo {

// A decimal digit, as strftime writes them.
using numerals::isdecimal;
using numerals::isletter;

// The value of each digit of a dozenal date field or width, -1 for every
// other byte: 0-9, X and E, capitals only (a lower-case x or e in a date
// string is no digit).
inline constexpr std::array<signed char, 256> datedigits = numerals::digitvalues("X", "E");

constexpr bool isdatedigit(char c) {
    return datedigits[static_cast<unsigned char>(c)] >= 0;
}

constexpr bool ispunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Blank, tab, newline, vertical tab, form feed and carriage return.
using numerals::isblankish;

} // namespace calendo

#endif
