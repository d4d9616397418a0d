#ifndef MEASURA_CHARS_H
#define MEASURA_CHARS_H

// The character classes of quantities and unit texts, by plain byte value:
// no locale may make another letter or digit of them.

namespace measura {

constexpr bool isdecimal(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isletter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What a unit given to -i or -o may begin with.
constexpr bool isunitstart(char c) {
    return isletter(c) || isdecimal(c) || c == '_';
}

} // namespace measura

#endif
