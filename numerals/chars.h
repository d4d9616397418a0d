#ifndef NUMERALS_CHARS_H
#define NUMERALS_CHARS_H

// Character classes by plain byte value, the suite's own: no locale may make
// another letter or digit of them, and no byte costs a library call.

#include <cstddef>
#include <string_view>

namespace numerals {

constexpr bool isdecimal(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isletter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// White space as isspace has it in the C locale: blank, tab, newline,
// vertical tab, form feed and carriage return.
constexpr bool isblankish(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Equality of two short texts, compared in place without a call.
constexpr bool sametext(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace numerals

#endif
