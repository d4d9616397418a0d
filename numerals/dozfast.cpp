// The calculator's and the converter's short path to a printed result: the
// line dozline makes, built straight into the output buffer (dozline builds
// a string and cuts it, several times slower).  The whole part is written
// eight digits at a time from pairs, and up to eight fraction digits of a
// value of 2 or more come from one multiplication, where the defining loop
// takes one dependent product, conversion and subtraction per digit.
//
// Measured against the digit-at-a-time version of this file (the loop and a
// pair per division), on 100,000 values each, best of 41 runs on a loaded
// machine: measura's metres-to-feet results 15.4 -> 9.9 ns a value, the
// calculator's sums, differences and products 11.3 -> 7.6 ns, its mix of the
// four operations 10.9 -> 9.1 ns; quotients alone, three in four below 2,
// 10.3 -> 12.7 ns (a branch on the whole part they mispredict).  Whole runs
// of the benchmark's inputs (hyperfine, 60 runs): measura -i m -o ft on
// 100,000 bare numbers 10.3 -> 8.9 ms, measura -o ft on unit words
// 13.6 -> 12.9 ms, abacist on 200,000 lines 29.4 -> 28.1 ms.
#include "numerals/digits.h"
#include "numerals/doz.h"
#include "numerals/dozparts.h"
#include "numerals/forgive.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace numerals {

namespace {

static_assert(twelvedoubles.size() > dozfastplaces);

// The pairs of digitpairs as the two bytes they are in memory.
constexpr std::array<std::uint16_t, 144> pairwords = [] {
    std::array<std::uint16_t, 144> t{};
    for (std::size_t n = 0; n < t.size(); ++n)
        t[n] = static_cast<std::uint16_t>(static_cast<unsigned char>(digitpairs[2 * n]) |
                                          static_cast<unsigned char>(digitpairs[2 * n + 1]) << 8);
    return t;
}();

// The four digits of v < 12^4, leading zeros included, as they lie in
// memory, first digit in the lowest byte.
std::uint32_t fourdigits(std::uint32_t v) {
    return static_cast<std::uint32_t>(pairwords[v / 144]) |
           static_cast<std::uint32_t>(pairwords[v % 144]) << 16;
}

// Writes the last count (1 to 8) of the digits of v < 12^8 (leading zeros
// included) at p, in one store of four or eight bytes (the room holds them),
// and gives their end.
char *lastdigits(char *p, std::uint32_t v, unsigned count) {
    if (count <= 4) {
        const std::uint32_t word = fourdigits(v) >> (8 * (4 - count));
        std::memcpy(p, &word, 4);
    } else {
        const std::uint64_t word =
            (fourdigits(v / 20736) | std::uint64_t{fourdigits(v % 20736)} << 32) >>
            (8 * (8 - count));
        std::memcpy(p, &word, 8);
    }
    return p + count;
}

// The digits of n < 2^53: the high part below 12^7 with its own count, then
// the low eight.
char *wholedigits(char *p, std::uint64_t n) {
    constexpr std::uint64_t eight = 429981696; // 12^8
    if (n < 20736) {
        const unsigned count = 1u + (n >= 12) + (n >= 144) + (n >= 1728);
        return lastdigits(p, static_cast<std::uint32_t>(n), count);
    }
    if (n < eight) return lastdigits(p, static_cast<std::uint32_t>(n), digitcount(n));
    const auto hi = static_cast<std::uint32_t>(n / eight);
    p = lastdigits(p, hi, digitcount(hi));
    return lastdigits(p, static_cast<std::uint32_t>(n % eight), 8);
}

// 3 to the powers 0 to 8, and the worth 2^(2k - 51) of a unit of the rest
// after k exact digits.
constexpr std::array<std::uint64_t, 9> threes = {1, 3, 9, 27, 81, 243, 729, 2187, 6561};
constexpr std::array<double, 9> restunits = {0x1p-51, 0x1p-49, 0x1p-47, 0x1p-45, 0x1p-43,
                                             0x1p-41, 0x1p-39, 0x1p-37, 0x1p-35};

} // namespace

// The fraction of a value of 2 or more is a whole number F of 2^-51 (the
// value's last bit is worth that or more), and the defining loop cuts such a
// fraction exactly: after k digits the rest is G·2^(2k - 51) with
// G < 2^(51 - 2k), and twelve times it, 3G·2^(2k + 2 - 51), has a significand
// 3G < 2^53, so the product is a double, not rounded; its whole part is the
// exact next digit and the rest is exact again.  So q <= 8 digits are the
// whole part of F·12^q·2^-51 = F·3^q·2^(2q - 51), with F·3^q < 2^51·3^8 <
// 2^64 in one multiplication, and the rest is what that leaves.
char *dozfast(char *p, double value, int places, int expnot) {
    // A value with a fraction is below 2^52, so below 2^53 the whole part is
    // exact in an integer; the value must also take the exact path of dozline.
    const double size = std::fabs(value);
    if (expnot == 1 || !(size < 9007199254740992.0) || places > dozfastplaces ||
        (value != 0 && size < exactfrom))
        return nullptr;
    // Below 2^53 the cut to an integer and the difference are exact: modf's parts.
    const auto n = static_cast<std::uint64_t>(size);
    double frac = size - static_cast<double>(n);
    char *const line = p;
    if (value < 0) *p++ = '-';
    char *const first = p;
    p = wholedigits(p, n);
    if (frac > 0) {
        const int q = places > 0 ? places : 0;
        if (places >= 0) *p++ = ';';
        bool exact = false;
        std::uint64_t digits = 0;
        if (q >= 1 && q <= 8 && n >= 2) {
            const auto whole51 = static_cast<std::uint64_t>(frac * 0x1p51);
            const int shift = 51 - 2 * q;
            const std::uint64_t tail = whole51 * threes[static_cast<std::size_t>(q)];
            digits = tail >> shift;
            frac = static_cast<double>(tail & ((std::uint64_t{1} << shift) - 1)) *
                   restunits[static_cast<std::size_t>(q)];
            p = lastdigits(p, static_cast<std::uint32_t>(digits), static_cast<unsigned>(q));
            exact = true;
        } else if (q > 0) {
            p = dozfractionrest(p, frac, static_cast<std::size_t>(q));
        } else {
            exact = true;
        }
        // What is left after the last digit is within q·A·2^-53 of the exact
        // rest (none with the exact digits), A being the value in units of
        // the last place; the digits can be a step short only for A below
        // 2^48 and a rest within A·2^-50 of one unit (both bounds taken wide).
        const double units = size * twelvedoubles[static_cast<std::size_t>(q)];
        if (units < 0x1p48 * (1 + 0x1p-40) &&
            frac + (q + 1) * units * 0x1p-52 + units * 0x1p-49 >= 1) {
            if (!exact) {
                p = forgive(line, p, value);
            } else if (forgiven(size, n * twelvepowers[static_cast<std::size_t>(q)] + digits, q) &&
                       carry(first, p)) {
                // Every digit was the last one: a new leading 1.
                std::memmove(first + 1, first, static_cast<std::size_t>(p - first));
                *first = '1';
                ++p;
            }
        }
    }
    *p++ = '\n';
    return p;
}

} // namespace numerals
