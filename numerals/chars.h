#ifndef NUMERALS_CHARS_H
#define NUMERALS_CHARS_H

// Character classes by plain byte value, the suite's own: no locale may make
// another letter or digit of them, and no byte costs a library call.

namespace numerals {

constexpr bool isdecimal(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isletter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace numerals

#endif
