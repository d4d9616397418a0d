#ifndef NUMERALS_DIGITS_H
#define NUMERALS_DIGITS_H

#include "numerals/doz.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The suite's own digit tables and the one fraction-digit loop: every reader
// and writer of dozenal digits takes them from here, so no two can disagree.
// The tables have internal linkage (constexpr, not inline): the installed
// library uses them and must not export them.

namespace numerals {

// Writes n dozenal fraction digits of frac (0 <= frac < 1) at out and returns
// their end, leaving in frac what is left after them.  Each digit is the whole
// part of twelve times what is left, in doubles and in this order, so that
// every writer of fractions cuts the same last digits.
// The digits are written as the twelve characters of shown.
inline char *dozfractionrest(char *out, double &frac, std::size_t n,
                             std::string_view shown = alphabet) {
    for (char *const end = out + n; out < end; ++out) {
        const double q = frac * 12;
        const int digit = static_cast<int>(q);
        *out = shown[static_cast<std::size_t>(digit)];
        frac = q - digit;
    }
    return out;
}

// The same digits, for a writer that needs only them.
inline char *dozfraction(char *out, double frac, std::size_t n, std::string_view shown = alphabet) {
    return dozfractionrest(out, frac, n, shown);
}

// Writes the dozenal digits of n so that they end just before end, and
// returns where they begin: exact for every n, and "0" for zero.
inline char *dozdigits(char *end, std::uint64_t n) {
    do {
        *--end = alphabet[n % 12];
        n /= 12;
    } while (n != 0);
    return end;
}

// 12 to the powers 0 to 17, every power that fits in 64 bits.
constexpr std::array<std::uint64_t, 18> twelvepowers = [] {
    std::array<std::uint64_t, 18> t{};
    t[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 12;
    return t;
}();

// 12 to the powers 0 to 200 as doubles: exact up to 12^33 (3^33 < 2^53), the
// rest within 200 roundings of the power.
constexpr std::array<double, 201> twelvedoubles = [] {
    std::array<double, 201> t{};
    t[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 12;
    return t;
}();

// For each bit length of a 64-bit number, the count of dozenal digits of the
// smallest number of that length, at most 17: a length spans a factor of two,
// so a number of it has that count or one more, as 12 to that count says.
constexpr std::array<std::uint8_t, 65> bitdigits = [] {
    std::array<std::uint8_t, 65> t{};
    for (std::size_t bits = 0; bits < t.size(); ++bits) {
        const std::uint64_t least = bits <= 1 ? 0 : std::uint64_t{1} << (bits - 1);
        std::uint8_t d = 1;
        while (d < 17 && least >= twelvepowers[d]) ++d;
        t[bits] = d;
    }
    return t;
}();

// The count of dozenal digits of n, 1 for zero (whose length is taken as
// one bit, so that the length needs no test for zero).
constexpr unsigned digitcount(std::uint64_t n) {
    const unsigned guess = bitdigits[static_cast<std::size_t>(std::bit_width(n | 1))];
    return guess + (n >= twelvepowers[guess] ? 1u : 0u);
}

// Two dozenal digits for every n below 144, at 2n and 2n + 1.
constexpr std::array<char, 288> digitpairs = [] {
    std::array<char, 288> t{};
    for (std::size_t n = 0; n < 144; ++n) {
        t[2 * n] = alphabet[n / 12];
        t[2 * n + 1] = alphabet[n % 12];
    }
    return t;
}();

// The value of every byte as a dozenal digit, -1 for a byte that is none:
// 0-9, and the letters of tens and elevens for ten and eleven.
constexpr std::array<signed char, 256> digitvalues(std::string_view tens,
                                                   std::string_view elevens) {
    std::array<signed char, 256> t{};
    t.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (char c : tens) t[static_cast<unsigned char>(c)] = 10;
    for (char c : elevens) t[static_cast<unsigned char>(c)] = 11;
    return t;
}

// A numeral's digits: X, x, T, t, A, a for ten and E, B, b for eleven.
constexpr std::array<signed char, 256> numeraldigits = digitvalues("XxTtAa", "EBb");

} // namespace numerals

#endif
