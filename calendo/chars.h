#ifndef CALENDO_CHARS_H
#define CALENDO_CHARS_H

// The character classes of the date tool, each written once.  The program
// never leaves the C locale, so these are its isdigit, isalpha, ispunct and
// isspace, without a library call per byte.

#include "numerals/chars.h"

namespace calendo {

// A decimal digit, as strftime writes them.
using numerals::isdecimal;
using numerals::isletter;

// A digit of a dozenal date field or width: 0-9, X and E, capitals only (a
// lower-case x or e in a date string is no digit).
constexpr bool isdatedigit(char c) {
    return isdecimal(c) || c == 'X' || c == 'E';
}

// The value of a date digit.
constexpr int digitvalue(char c) {
    return c == 'X' ? 10 : c == 'E' ? 11 : c - '0';
}

constexpr bool ispunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Blank, tab, newline, vertical tab, form feed and carriage return.
using numerals::isblankish;

} // namespace calendo

#endif
