#ifndef TEXTSHIFT_QUICK_H
#define TEXTSHIFT_QUICK_H

// Quick conversions of the short numbers that most text is made of, for the
// block path of shifter: integers of up to sixteen digits and decimals of up
// to eight digits on each side of the point, eight digits at a time in one
// 64-bit word, and the dozenal digits two at a time from a table of the 144
// pairs as they are shown.  The defining way is exactconv (exact.cpp); the
// tests and the fuzz target hold these to it.  Measured with bench/run's
// texts of 50 MB (the fastest of 11 runs each): with every number through
// exactconv textshift took 80% longer on the dense text (405 ms against
// 225 ms); without the decimals' way alone, 19% longer; without the way for
// nine to sixteen digits, 11% longer on the log text (175 ms against 155 ms).

#include "numerals/digits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace textshift {

// The value of up to eight decimal digits, held in x as they stand in memory
// (the first in the lowest byte) with the bytes past them cleared: three
// multiplications combine neighbours into pairs, fours and eights.
inline std::uint32_t eightdigits(std::uint64_t x, std::size_t width) {
    x -= 0x3030303030303030;
    x <<= 8 * (8 - width); // the digits end in the top byte; leading zeros below
    x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FF;
    x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFF;
    x = (x * 10000 + (x >> 32)) & 0xFFFFFFFF;
    return static_cast<std::uint32_t>(x);
}

inline constexpr std::uint64_t tenpowers[] = {1,      10,      100,      1000,     10000,
                                              100000, 1000000, 10000000, 100000000};

// The quick ways, with the digits and the fill as they are shown.
class quickconv {
  public:
    // shown: each character of a result as it is written; pad: the fill.
    quickconv(const std::array<char, 256> &shown, char pad) {
        for (std::size_t d = 0; d < 144; ++d) {
            const auto first = static_cast<unsigned char>(
                shown[static_cast<unsigned char>(numerals::digitpairs[2 * d])]);
            const auto second = static_cast<unsigned char>(
                shown[static_cast<unsigned char>(numerals::digitpairs[2 * d + 1])]);
            pairs_[d] = static_cast<std::uint16_t>(first | second << 8);
        }
        padword_ = 0x0101010101010101ULL *
                   static_cast<unsigned char>(shown[static_cast<unsigned char>(pad)]);
    }

    // An integer of 1 to 8 digits at run, rewritten in place; with whole8
    // the eight bytes from run may be read.
    void integer(char *run, std::size_t width, bool whole8) const;
    // An integer of 9 to 16 digits at run, rewritten in place.
    void longinteger(char *run, std::size_t width) const;
    // A decimal of width up to 16 at run with its first point at point (1
    // to 8), places (0 to 8) digits after it up to a second point or the end,
    // rewritten in place; the nine bytes after the point may be read.
    void decimal(char *run, std::size_t width, std::size_t point, std::size_t places) const;

  private:
    std::uint64_t places8(std::uint32_t v) const;
    unsigned dozenal8(std::uint32_t v, char *to) const;

    std::array<std::uint16_t, 144> pairs_{}; // two dozenal digits as they are shown
    std::uint64_t padword_ = 0;              // eight fill characters
};

// The eight places of v < 12^8 as shown, leading zeros included.
inline std::uint64_t quickconv::places8(std::uint32_t v) const {
    const std::uint32_t hi = v / 20736, lo = v % 20736;
    return static_cast<std::uint64_t>(pairs_[hi / 144]) |
           static_cast<std::uint64_t>(pairs_[hi % 144]) << 16 |
           static_cast<std::uint64_t>(pairs_[lo / 144]) << 32 |
           static_cast<std::uint64_t>(pairs_[lo % 144]) << 48;
}

// The eight places of v < 12^8 as shown, the places before its first digit
// that counts (the last always counts) filled; the count of digits.
inline unsigned quickconv::dozenal8(std::uint32_t v, char *to) const {
    const unsigned digits = numerals::digitcount(v);
    const std::uint64_t fillmask = (std::uint64_t{1} << (8 * (8 - digits))) - 1;
    const std::uint64_t shown = (places8(v) & ~fillmask) | (padword_ & fillmask);
    std::memcpy(to, &shown, 8);
    return digits;
}

// A decimal of up to eight digits on each side of its point (and any more
// points and digits up to a width of 16, which only count in the width): the
// whole part W and the fraction F / 10^places, exactly.  W has at most eight
// dozenal digits, which fill the rest of the width unless there is no
// fraction; the fraction's next eight digits are always the whole part of
// F * 12^8 / 10^places, an exact integer division.
inline void quickconv::decimal(char *run, std::size_t width, std::size_t point,
                               std::size_t places) const {
    std::uint64_t before, after;
    std::memcpy(&before, run, 8);
    std::memcpy(&after, run + point + 1, 8);
    const std::uint32_t whole = eightdigits(before, point);
    std::uint64_t frac = eightdigits(after, places);
    char text[40];
    std::memcpy(text, &padword_, 8);
    const unsigned digits = dozenal8(whole, text + 8);
    const char *from = text + 16 - digits;
    if (frac != 0) {
        text[16] = ';';
        const std::uint64_t scale = tenpowers[places];
        for (char *q = text + 17, *end = text + 17 + (width - digits - 1); q < end; q += 8) {
            frac *= numerals::twelvepowers[8]; // below 10^8 * 12^8 < 2^56
            const std::uint64_t group = places8(static_cast<std::uint32_t>(frac / scale));
            frac %= scale;
            std::memcpy(q, &group, 8);
        }
    } else {
        from = text + 16 - width;
    }
    if (width >= 8) {
        std::memcpy(run, from, 8);
        std::memcpy(run + width - 8, from + width - 8, 8);
    } else {
        std::memcpy(run, from, width);
    }
}

// An integer of up to eight digits, rewritten without a branch on its
// digits: below 10^8 < 12^8 it has at most eight dozenal digits, made two at
// a time from a table of the 144 pairs as they are shown; the places before
// the first digit that counts (the last always counts) take the fill.
inline void quickconv::integer(char *run, std::size_t width, bool whole8) const {
    std::uint64_t stored = 0;
    if (whole8)
        std::memcpy(&stored, run, 8);
    else
        std::memcpy(&stored, run, width);
    char text[8];
    dozenal8(eightdigits(stored, width), text);
    std::memcpy(run, text + 8 - width, width);
}

// An integer of nine to sixteen digits: its two parts of up to eight digits
// make m < 10^16 < 12^15, whose dozenal digits are the eight places of
// m mod 12^8 after the digits of m / 12^8, or after the fill when that is 0.
inline void quickconv::longinteger(char *run, std::size_t width) const {
    std::uint64_t first, last;
    std::memcpy(&first, run, 8);
    std::memcpy(&last, run + width - 8, 8);
    const std::uint64_t m =
        std::uint64_t{eightdigits(first, width - 8)} * 100000000 + eightdigits(last, 8);
    const auto top = static_cast<std::uint32_t>(m / numerals::twelvepowers[8]);
    const auto bottom = static_cast<std::uint32_t>(m % numerals::twelvepowers[8]);
    char text[16];
    if (top == 0) {
        std::memcpy(text, &padword_, 8);
        dozenal8(bottom, text + 8);
    } else {
        dozenal8(top, text);
        const std::uint64_t places = places8(bottom);
        std::memcpy(text + 8, &places, 8);
    }
    std::memcpy(run, text + 16 - width, 8);
    std::memcpy(run + width - 8, text + 8, 8);
}

} // namespace textshift

#endif
